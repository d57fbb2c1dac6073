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
        if (!m_server.load(why) || !m_server.ensureTestLogin(why))
            return false;
        // databases this fixture left behind in an earlier run against the same server
        for (const QString &name :
             m_server.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'vtatest%'")))
            m_server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name));
        m_settings.adminUser = m_server.superuser();
        m_settings.adminPassword = m_server.password();
        vta::ado::setOdbcSettingsOverride(&m_settings);
        const QString alias = m_server.alias();
        vta::ado::setServerAliasLookup([alias](const QString &server) {
            return server.compare(QLatin1String("PRUEBAS"), Qt::CaseInsensitive) == 0 ? alias : QString();
        });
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
