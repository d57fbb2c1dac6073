#include "DataEngineFixture.h"

#include "platform/odbc/PgTestServer.h"

#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/sqldialect/TextLiteral.h"

namespace {

// The private PostgreSQL server of the test run, reached with the program's test login
// "sa"; databases are made through the engine's administrator login. The unreachable
// server is a closed port on the loopback address, which refuses at once.
class PostgresDataFixture final : public DataEngineFixture {
public:
    ~PostgresDataFixture() override { vta::ado::setOdbcSettingsOverride(nullptr); }

    QString engineName() const override { return QStringLiteral("postgresql"); }
    QString password() const override { return QStringLiteral("clave"); }

    int endServerSessions(const QString &applicationName) override {
        return int(m_server
                       .query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                             "WHERE application_name = %1")
                                  .arg(vta::sql::textLiteral(applicationName)))
                       .count(QStringLiteral("t")));
    }

protected:
    bool prepare(QString *why) override {
        if (!m_server.load(why) || !m_server.ensureTestLogin(why))
            return false;
        // databases an earlier run against the same server left behind
        for (const QString &name :
             m_server.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'vtadata%'")))
            m_server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name));
        m_settings.adminUser = m_server.superuser();
        m_settings.adminPassword = m_server.password();
        m_settings.loginTimeoutSeconds = 3;
        vta::ado::setOdbcSettingsOverride(&m_settings);
        return true;
    }
    QString aliasTarget() const override { return m_server.alias(); }
    QString unreachableTarget() const override { return QStringLiteral("postgresql:127.0.0.1:1"); }

private:
    PgTestServer m_server;
    vta::ado::OdbcSettings m_settings;
};

} // namespace

std::unique_ptr<DataEngineFixture> makeDataEngineFixture() {
    return std::make_unique<PostgresDataFixture>();
}
