#pragma once

#include <QString>

namespace vta::data {

inline constexpr char kProveedorSql[] = "SQLOLEDB";
inline constexpr char kProveedorOracle[] = "OraOLEDB.Oracle.1";
inline constexpr char kProveedorJet40[] = "Microsoft.Jet.OLEDB.4.0";
inline constexpr char kProveedorJet351[] = "Microsoft.Jet.OLEDB.3.51";

// A "#" anywhere in the server name marks an Oracle server.
bool isOracleServer(const QString &servidor);

// The string OpenServerADODB opens with when it is not given one. Oracle: as
// oracleConnectionString (no extension). SQL Server:
// "PROVIDER=SQLOLEDB;Server=s;Database =db;UId=u;Pwd=p;" + extended, always with the SQL
// Server provider whatever provider the session names. Values that need it are quoted
// (ado::connectionStringValue).
QString serverConnectionString(const QString &servidor, const QString &dbName, const QString &usuario,
                               const QString &password, const QString &extended);

// "Provider=OraOLEDB.Oracle.1;Data Source=db;User Id=u;Password=p;".
QString oracleConnectionString(const QString &dataSource, const QString &usuario, const QString &password);

// The string OpenLocalADODB opens a database file with; `idKeyword` and `pwdKeyword`
// name the user and password keywords. A `database` names the database inside the data
// source (the embedded engine's folder), right after it.
QString localConnectionString(const QString &proveedor, const QString &dbName, const QString &idKeyword,
                              const QString &pwdKeyword, const QString &usuario, const QString &password,
                              const QString &extended, const QString &database = {});

// AddField's statement: "ALTER TABLE dbo.T ADD C type Null " or " Not Null ", and with a
// default " CONSTRAINT DF_T_C DEFAULT (value)".
QString addFieldSql(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                    const QString *ValorDefault);

} // namespace vta::data
