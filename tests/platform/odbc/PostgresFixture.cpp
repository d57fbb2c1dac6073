#include "../ado/EngineFixture.h"
#include "PgTestServer.h"

#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"

namespace {

// The private server of the test run, reached through the alias "PRUEBAS" with the
// program's test login; databases are made through the engine's administrator login.
class PostgresFixture final : public EngineFixture {
public:
    QString engineName() const override { return QStringLiteral("postgresql"); }

    bool setUp(QString *why) override {
        if (!m_server.load(why) || !m_server.serveProgramAs(serverName(), m_settings, why))
            return false;
        // databases this fixture left behind in an earlier run against the same server
        for (const QString &name :
             m_server.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'vtatest%'")))
            m_server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name));
        return true;
    }

    QString serverName() const override { return QStringLiteral("PRUEBAS"); }

    bool databaseExists(const QString &name) const override { return m_server.databaseExists(name); }
    bool ignoresTrailingBlanks() const override { return false; }

private:
    PgTestServer m_server;
    vta::ado::OdbcSettings m_settings;
};

} // namespace

std::unique_ptr<EngineFixture> makeEngineFixture() {
    return std::make_unique<PostgresFixture>();
}
