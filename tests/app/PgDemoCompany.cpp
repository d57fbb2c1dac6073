#include "PgDemoCompany.h"

#include "platform/odbc/PgTestServer.h"

#include "app/DatabaseScripts.h"
#include "app/StatisticsSession.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/core/RuntimeError.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"

#include <QDir>

using namespace vta;

namespace {

bool writeSettings(const PgTestServer &server, QString *why) {
    const QString ini = QLatin1String(support::kIniFileName);
    const QString odbc = QLatin1String(ado::kOdbcSection);
    if (support::writeIni(ini, QLatin1String(ado::kServerAliasSection), QLatin1String(app::kServidorDemo),
                          server.alias()) &&
        support::writeIni(ini, odbc, QStringLiteral("AdminUser"), server.superuser()) &&
        support::writeIni(ini, odbc, QStringLiteral("AdminPassword"), server.password()) &&
        support::writeIni(ini, odbc, QStringLiteral("LoginTimeout"), QStringLiteral("3")))
        return true;
    *why = QStringLiteral("No se pudo escribir %1").arg(support::iniFilePath(ini));
    return false;
}

// A company database of an earlier test of the same run goes first: names are server-wide.
bool freshDatabase(const PgTestServer &server, const QString &name, const QStringList &scripts,
                   QString *why) {
    if (!server.ensureLogin(name, name, why))
        return false;
    if (server.databaseExists(name))
        server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name.toLower()),
                     QStringLiteral("postgres"), why);
    try {
        app::createDatabaseFromScripts(QLatin1String(app::kServidorDemo), name, scripts);
    } catch (const RuntimeError &error) {
        *why = error.description();
        return false;
    }
    return true;
}

} // namespace

bool crearEmpresaDemoPostgres(const PgTestServer &server, const QString &folder, const QString &scriptsFolder,
                              QString *why) {
    const QDir scripts(scriptsFolder);
    support::setApplicationFolder(QDir(folder).absolutePath());
    return writeSettings(server, why) &&
           freshDatabase(
               server, QLatin1String(app::kBaseDemo),
               {scripts.filePath(QStringLiteral("schema.sql")), scripts.filePath(QStringLiteral("demo.sql"))},
               why) &&
           freshDatabase(server, QLatin1String(app::kBaseEstadisticas),
                         {scripts.filePath(QStringLiteral("schema_estadisticas.sql")),
                          scripts.filePath(QStringLiteral("demo_estadisticas.sql"))},
                         why);
}

bool crearBasesReplicacionPostgres(const QString &scriptsFolder, QString *why) {
    PgTestServer server;
    if (!server.load(why))
        return false;
    for (const char *database : app::kBasesReplicacionDemo) {
        const QString name = QLatin1String(database);
        if (!server.ensureLogin(name, name, why))
            return false;
        if (server.databaseExists(name))
            server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name.toLower()),
                         QStringLiteral("postgres"), why);
    }
    return app::crearBasesReplicacionDemo(scriptsFolder, why);
}
