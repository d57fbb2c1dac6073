/*
 * Builds the connection strings the data layer opens with, and one schema statement. The strings
 * go through ado::ConnectionStringBuilder, which joins each keyword with its value and quotes
 * values as needed. serverConnectionString picks the Oracle or SQL Server form from the server
 * name.
 */
#include "data/ConnectionStrings.h"

#include "platform/ado/ConnectionString.h"

namespace vta::data {

// Any "#" at any position counts, wherever it appears in the name.
bool isOracleServer(const QString &servidor) {
    return servidor.contains(QLatin1Char('#'));
}

QString serverConnectionString(const QString &servidor, const QString &dbName, const QString &usuario,
                               const QString &password, const QString &extended) {
    // The Oracle form uses the database name as its data source and drops both the server name and
    // `extended`.
    if (isOracleServer(servidor))
        return oracleConnectionString(dbName, usuario, password);
    return ado::ConnectionStringBuilder()
        .add(QStringLiteral("PROVIDER"), QLatin1String(kProveedorSql))
        .add(QStringLiteral("Server"), servidor)
        .add(QStringLiteral("Database "), dbName)
        .add(QStringLiteral("UId"), usuario)
        .add(QStringLiteral("Pwd"), password)
        .addText(extended)
        .text();
}

QString oracleConnectionString(const QString &dataSource, const QString &usuario, const QString &password) {
    return ado::ConnectionStringBuilder()
        .add(QStringLiteral("Provider"), QLatin1String(kProveedorOracle))
        .add(QStringLiteral("Data Source"), dataSource)
        .add(QStringLiteral("User Id"), usuario)
        .add(QStringLiteral("Password"), password)
        .text();
}

QString localConnectionString(const QString &proveedor, const QString &dbName, const QString &idKeyword,
                              const QString &pwdKeyword, const QString &usuario, const QString &password,
                              const QString &extended, const QString &database) {
    ado::ConnectionStringBuilder text;
    text.add(QStringLiteral("PROVIDER"), proveedor).add(QStringLiteral("Data Source "), dbName);
    if (!database.isEmpty())
        text.add(QStringLiteral("Database"), database);
    // The caller's keywords name the login, and `extended` is appended as raw text after
    // everything else.
    return text.add(idKeyword, usuario).add(pwdKeyword, password).addText(extended).text();
}

QString addFieldSql(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                    const QString *ValorDefault) {
    QString sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                  QLatin1Char(' ') + Tipo +
                  (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
    // A null ValorDefault adds no constraint. For example, Tabla "T ", Campo "C" and a default of
    // 0 give "DF_T_C DEFAULT (0)": the trimmed names are used only in the constraint name.
    if (ValorDefault)
        sql += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QLatin1Char('_') + Campo.trimmed() +
               QStringLiteral(" DEFAULT (") + *ValorDefault + QLatin1Char(')');
    return sql;
}

} // namespace vta::data
