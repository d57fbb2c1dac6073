#include "platform/ado/odbc/OdbcSettings.h"

#include "platform/ado/ConnectionString.h"

#include "platform/support/IniFile.h"

#include <climits>

namespace vta::ado {

namespace {

const OdbcSettings *&settingsOverride() {
    static const OdbcSettings *settings = nullptr;
    return settings;
}

QString iniValue(const support::IniDocument &ini, const char *key, const QString &defaultValue) {
    const QString value =
        ini.value(QString::fromLatin1(kOdbcSection), QString::fromLatin1(key)).value_or(QString());
    return value.isEmpty() ? defaultValue : value;
}

} // namespace

OdbcSettings readOdbcSettings() {
    if (const OdbcSettings *given = settingsOverride())
        return *given;
    // One read of the file for all of them: a replication connects twice per terminal.
    const support::IniDocument ini = support::readIniDocument(QString::fromLatin1(support::kIniFileName));
    OdbcSettings settings;
    settings.sqlServerDriver = iniValue(ini, "DriverSQLServer", settings.sqlServerDriver);
    settings.tdsVersion = iniValue(ini, "TDS_Version", settings.tdsVersion);
    settings.clientCharset = iniValue(ini, "ClientCharset", settings.clientCharset);
    settings.postgresDriver = iniValue(ini, "DriverPostgreSQL", settings.postgresDriver);
    settings.adminUser = iniValue(ini, "AdminUser", settings.adminUser);
    settings.adminPassword = iniValue(ini, "AdminPassword", settings.adminPassword);
    bool ok = false;
    const int timeout = iniValue(ini, "LoginTimeout", QString()).toInt(&ok);
    if (ok && timeout > 0)
        settings.loginTimeoutSeconds = timeout;
    return settings;
}

void setOdbcSettingsOverride(const OdbcSettings *settings) {
    settingsOverride() = settings;
}

ServerLocation parseServerLocation(const QString &location) {
    ServerLocation server;
    QString text = location.trimmed();
    if (const qsizetype slash = text.indexOf(u'\\'); slash >= 0) {
        server.instance = text.mid(slash + 1).trimmed();
        text = text.left(slash);
    }
    // host:port as the alias table writes it, host,port as SQL Server's own tools do
    qsizetype split = text.lastIndexOf(u',');
    if (split < 0 && text.count(u':') == 1)
        split = text.indexOf(u':');
    if (split >= 0) {
        server.port = text.mid(split + 1).trimmed();
        text = text.left(split);
    }
    server.host = text.trimmed();
    return server;
}

QString odbcValue(const QString &value) {
    return connectionStringValue(value);
}

QString sqlServerConnectionString(const ServerLocation &server, const OdbcLogin &login,
                                  const OdbcSettings &settings) {
    ConnectionStringBuilder text;
    text.add(QStringLiteral("Driver"), settings.sqlServerDriver);
    // FreeTDS finds a named instance through the server's browser service.
    text.add(QStringLiteral("Server"),
             server.instance.isEmpty() ? server.host : server.host + u'\\' + server.instance);
    if (!server.port.isEmpty())
        text.add(QStringLiteral("Port"), server.port);
    if (!login.database.isEmpty())
        text.add(QStringLiteral("Database"), login.database);
    text.add(QStringLiteral("UID"), login.user);
    text.add(QStringLiteral("PWD"), login.password);
    text.add(QStringLiteral("TDS_Version"), settings.tdsVersion);
    text.add(QStringLiteral("ClientCharset"), settings.clientCharset);
    if (!login.applicationName.isEmpty())
        text.add(QStringLiteral("APP"), login.applicationName);
    return text.text();
}

qint64 postgresTimeoutMilliseconds(int seconds) {
    return qBound(qint64(0), qint64(seconds) * 1000, qint64(INT_MAX));
}

QString postgresConnectionString(const ServerLocation &server, const OdbcLogin &login,
                                 const OdbcSettings &settings) {
    ConnectionStringBuilder text;
    text.add(QStringLiteral("Driver"), settings.postgresDriver);
    text.add(QStringLiteral("Server"), server.host);
    text.add(QStringLiteral("Port"), server.port.isEmpty() ? QStringLiteral("5432") : server.port);
    text.add(QStringLiteral("Database"),
             login.database.isEmpty() ? QStringLiteral("postgres") : login.database);
    text.add(QStringLiteral("UID"), login.user);
    text.add(QStringLiteral("PWD"), login.password);
    // Statement-level rollback: a failing statement inside a transaction undoes itself
    // only, as on SQL Server. No communication log (the driver's file logs cost time).
    text.addText(QStringLiteral("Protocol=7.4-2;CommLog=0;Debug=0;UseServerSidePrepare=0;"));
    // Integers stay integers (the program compares bit columns with 0 and 1).
    text.addText(QStringLiteral("BoolsAsChar=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;"));
    // The suite's servers read dates day/month/year. The statements' time limit goes
    // with the login, so that no statement pays a round trip to set it.
    QString libpqOptions = QStringLiteral("options='-c DateStyle=ISO,DMY -c statement_timeout=%1'")
                               .arg(postgresTimeoutMilliseconds(login.statementTimeoutSeconds));
    if (!login.applicationName.isEmpty())
        libpqOptions += QStringLiteral(" application_name='%1'")
                            .arg(QString(login.applicationName)
                                     .replace(QLatin1String("\\"), QLatin1String("\\\\"))
                                     .replace(QLatin1String("'"), QLatin1String("\\'")));
    text.add(QStringLiteral("pqopt"), libpqOptions);
    return text.text();
}

} // namespace vta::ado
