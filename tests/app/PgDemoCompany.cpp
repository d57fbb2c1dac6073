#include "PgDemoCompany.h"

#include "platform/odbc/PgTestServer.h"

#include "app/DatabaseScripts.h"
#include "app/StatisticsSession.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/ado/odbc/PostgresSetup.h"
#include "platform/core/RuntimeError.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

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

QString quotedName(const QString &name) {
    return QLatin1Char('"') + QString(name).replace(u'"', QLatin1String("\"\"")) + QLatin1Char('"');
}

bool dropIfExists(const PgTestServer &server, const QString &name, QString *why) {
    if (!server.databaseExists(name))
        return true;
    QString error;
    server.query(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quotedName(name.toLower())),
                 QStringLiteral("postgres"), &error);
    if (error.isEmpty())
        return true;
    *why = error;
    return false;
}

// The name of the finished copy of `name` as `scripts` and the engine's own set-up make it:
// a script or set-up that changes gets a new one, so a server kept between runs never hands
// out a company made from older scripts.
QString templateName(const QString &name, const QStringList &scripts) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(name.toUtf8());
    for (const QString &statement : ado::postgresDatabaseSetup(name.toLower()))
        hash.addData(statement.toUtf8());
    for (const QString &script : scripts) {
        QFile file(script);
        hash.addData(script.toUtf8());
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return QStringLiteral("vta_template_%1_%2")
        .arg(name.toLower(), QString::fromLatin1(hash.result().toHex().left(12)));
}

// Makes the template the first time: the database is made under its own name through the
// program's script loader (its login owns what the scripts create), then renamed and closed
// to connections, so that copying it never finds anybody connected.
bool makeTemplate(const PgTestServer &server, const QString &name, const QStringList &scripts,
                  const QString &templ, QString *why) {
    try {
        app::createDatabaseFromScripts(QLatin1String(app::kServidorDemo), name, scripts);
    } catch (const RuntimeError &error) {
        *why = error.description();
        return false;
    }
    QString error;
    server.query(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quotedName(name.toLower()), quotedName(templ)),
                 QStringLiteral("postgres"), &error);
    // a test running beside this one made the same template first: its copy serves
    if (!error.isEmpty() && server.databaseExists(templ))
        return dropIfExists(server, name, why);
    if (error.isEmpty())
        server.query(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false")
                         .arg(quotedName(templ)),
                     QStringLiteral("postgres"), &error);
    if (error.isEmpty())
        return true;
    *why = error;
    return false;
}

// The copy takes the template's tables, rows, functions and owners; the database's own
// settings (datestyle) are not part of a copy and are set again.
bool copyTemplate(const PgTestServer &server, const QString &name, const QString &templ, QString *why) {
    const QString database = name.toLower();
    QString error;
    server.query(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quotedName(database), quotedName(templ)),
                 QStringLiteral("postgres"), &error);
    if (error.isEmpty())
        server.query(QStringLiteral("DO $vta$ DECLARE setting text; BEGIN "
                                    "FOR setting IN SELECT unnest(s.setconfig) FROM pg_db_role_setting s "
                                    "JOIN pg_database d ON d.oid = s.setdatabase "
                                    "WHERE d.datname = %1 AND s.setrole = 0 LOOP "
                                    "EXECUTE format('ALTER DATABASE %I SET %I TO %L', %2, "
                                    "split_part(setting, '=', 1), substr(setting, strpos(setting, '=') + 1)); "
                                    "END LOOP; END $vta$")
                         .arg(sql::textLiteral(templ), sql::textLiteral(database)),
                     QStringLiteral("postgres"), &error);
    if (error.isEmpty())
        return true;
    *why = error;
    return false;
}

// A company database of an earlier test of the same run goes first: names are server-wide.
// Running the scripts takes seconds; a copy of the template made from them the first time
// takes a fraction of that.
bool freshDatabase(const PgTestServer &server, const QString &name, const QStringList &scripts,
                   QString *why) {
    if (!server.ensureLogin(name, name, why) || !dropIfExists(server, name, why))
        return false;
    const QString templ = templateName(name, scripts);
    if (!server.databaseExists(templ) && !makeTemplate(server, name, scripts, templ, why))
        return false;
    return copyTemplate(server, name, templ, why);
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
    const QStringList schema = {QDir(scriptsFolder).filePath(QStringLiteral("schema.sql"))};
    for (const char *database : app::kBasesReplicacionDemo) {
        if (!freshDatabase(server, QLatin1String(database), schema, why))
            return false;
    }
    return true;
}
