#pragma once

#include <QString>
#include <QStringList>

namespace vta::ado {
struct OdbcSettings;
}

// The private PostgreSQL server the test run started (tools/pg-test-server), reached from
// outside the data layer through psql as its superuser: what a test needs to set a server
// up, look at it, or break it.
class PgTestServer {
public:
    // Reads the given file, else the one VTA_PGTEST_ENV names, else claims for this process
    // a server of the run's pool (the folder VTA_PGTEST_POOL names, one server for each
    // test running at once; tools/pg-test-server start-pool); false with the reason when
    // there is none.
    bool load(QString *why, const QString &envFile = {});

    QString host() const { return m_host; }
    QString port() const { return m_port; }
    QString superuser() const { return m_superuser; }
    QString password() const { return m_password; }
    QString pgbin() const { return m_pgbin; }
    // "postgresql:host:port", as the alias table writes it.
    QString alias() const;

    // Runs SQL through psql on a database; returns the rows as text (fields split by "|"),
    // or sets *error.
    QStringList query(const QString &sql, const QString &database = QStringLiteral("postgres"),
                      QString *error = nullptr) const;

    // A login allowed everything (as SQL Server's sa), created when missing.
    bool ensureLogin(const QString &name, const QString &password, QString *why) const;
    // The program's test login: "sa" with password "clave".
    bool ensureTestLogin(QString *why) const {
        return ensureLogin(QStringLiteral("sa"), QStringLiteral("clave"), why);
    }
    bool databaseExists(const QString &name) const;

    // Points the program's engine at this server: `serverName` resolves to it, and
    // `settings` (kept alive by the caller) give the superuser as the administrator login
    // that creates databases. Makes sure the test login exists.
    bool serveProgramAs(const QString &serverName, vta::ado::OdbcSettings &settings, QString *why) const;

private:
    QString m_host;
    QString m_port;
    QString m_superuser;
    QString m_password;
    QString m_pgbin;
};
