#pragma once

#include "platform/ado/Engine.h"

// How the ODBC engine reaches its servers. The workstation may change each value in the
// INI file, section "ODBC":
//   DriverSQLServer=FreeTDS          the unixODBC driver for SQL Server (a name or a path)
//   TDS_Version=7.4                  FreeTDS's protocol version
//   ClientCharset=UTF-8              FreeTDS's client character set
//   DriverPostgreSQL=PostgreSQL Unicode
//   LoginTimeout=5                   seconds an unreachable server is waited for
//   AdminUser=, AdminPassword=       the login that creates and drops databases (the
//                                    demo tool); a connect uses the program's own login
namespace vta::ado {

inline constexpr char kOdbcSection[] = "ODBC";

struct OdbcSettings {
    QString sqlServerDriver = QStringLiteral("FreeTDS");
    QString tdsVersion = QStringLiteral("7.4");
    QString clientCharset = QStringLiteral("UTF-8");
    QString postgresDriver = QStringLiteral("PostgreSQL Unicode");
    int loginTimeoutSeconds = 5;
    QString adminUser;
    QString adminPassword;
};

// The settings of the INI file, each missing or unreadable value at its default.
OdbcSettings readOdbcSettings();

// Replaces what readOdbcSettings returns (tests); nullptr restores the INI file.
void setOdbcSettingsOverride(const OdbcSettings *settings);

// Where a server is: "host", "host:port", "host,port" or "host\instance".
struct ServerLocation {
    QString host;
    QString port;     // empty: the driver's default
    QString instance; // SQL Server named instance
};
ServerLocation parseServerLocation(const QString &location);

// A value for an ODBC connection string: connectionStringValue, the one quoting of the
// program's connection strings.
QString odbcValue(const QString &value);

struct OdbcLogin {
    QString database;
    QString user;
    QString password;
    QString applicationName;
    // The time limit of each statement of the session, where the server keeps one per
    // session and takes it at the login (PostgreSQL); 0 waits without limit.
    int statementTimeoutSeconds = 0;
};

// PostgreSQL's statement_timeout for a limit in seconds (0 none), within what it takes.
qint64 postgresTimeoutMilliseconds(int seconds);

// The connection strings handed to SQLDriverConnect.
QString sqlServerConnectionString(const ServerLocation &server, const OdbcLogin &login,
                                  const OdbcSettings &settings);
QString postgresConnectionString(const ServerLocation &server, const OdbcLogin &login,
                                 const OdbcSettings &settings);

} // namespace vta::ado
