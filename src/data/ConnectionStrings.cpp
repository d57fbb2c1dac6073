#include "data/ConnectionStrings.h"

namespace vta::data {

bool isOracleServer(const QString &servidor) {
    return servidor.contains(QLatin1Char('#'));
}

QString serverConnectionString(const QString &servidor, const QString &dbName, const QString &usuario,
                               const QString &password, const QString &extended) {
    if (isOracleServer(servidor))
        return QStringLiteral("Provider=%1;Data Source=%2;User Id=%3;Password=%4;")
            .arg(QLatin1String(kProveedorOracle), dbName, usuario, password);
    return QStringLiteral("PROVIDER=") + QLatin1String(kProveedorSql) + QStringLiteral(";Server=") +
           servidor + QStringLiteral(";Database =") + dbName + QStringLiteral(";UId=") + usuario +
           QStringLiteral(";Pwd=") + password + QLatin1Char(';') + extended;
}

QString localConnectionString(const QString &proveedor, const QString &dbName, const QString &idKeyword,
                              const QString &pwdKeyword, const QString &usuario, const QString &password,
                              const QString &extended) {
    return QStringLiteral("PROVIDER=") + proveedor + QStringLiteral(";Data Source =") + dbName +
           QLatin1Char(';') + idKeyword + QLatin1Char('=') + usuario + QLatin1Char(';') + pwdKeyword +
           QLatin1Char('=') + password + QLatin1Char(';') + extended;
}

QString addFieldSql(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                    const QString *ValorDefault) {
    QString sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                  QLatin1Char(' ') + Tipo +
                  (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
    if (ValorDefault)
        sql += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QLatin1Char('_') + Campo.trimmed() +
               QStringLiteral(" DEFAULT (") + *ValorDefault + QLatin1Char(')');
    return sql;
}

} // namespace vta::data
