/*
 * Builds databases from SQL script files. runScriptFile splits a file at its GO lines and executes
 * each batch; createDatabaseFromScripts creates a database and runs its scripts in list order on
 * one connection. The demo functions chain these for the demo company, its statistics database and
 * the replication databases. The bool-returning entry points turn a thrown vta::RuntimeError into
 * a false result with the reason in `why`.
 */
#include "app/DatabaseScripts.h"

#include "app/StatisticsSession.h"
#include "data/ConnectionStrings.h"
#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/support/AppFolder.h"
#include "platform/support/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vta::app {

void runScriptFile(ado::Connection &connection, const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vta::RuntimeError(53, QStringLiteral("No se encontró el archivo %1").arg(path));
    // GO must stand alone on its line, in any case, with only blanks around it; MultilineOption
    // makes ^ and $ match at every line. A line such as "GO;" is not a separator. The pattern is
    // static, so it is compiled once.
    static const QRegularExpression go(QStringLiteral(R"(^\s*GO\s*$)"),
                                       QRegularExpression::MultilineOption |
                                           QRegularExpression::CaseInsensitiveOption);
    const QString script = QString::fromUtf8(file.readAll());
    // split drops the GO lines themselves. For example, "A\nGO\nB" gives the batches "A\n" and
    // "\nB".
    for (const QString &batch : script.split(go)) {
        // Blank batches, such as the text after a trailing GO, are skipped, so Execute never gets
        // empty text.
        if (batch.trimmed().isEmpty())
            continue;
        try {
            connection.Execute(batch);
        } catch (const vta::RuntimeError &error) {
            // The error is rethrown with its number and source kept and the file name put in
            // front, for example "schema.sql: <description>".
            throw vta::RuntimeError(
                error.number(), QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error.description()),
                error.source());
        }
    }
}

void createDatabaseFromScripts(const QString &server, const QString &database, const QStringList &scripts) {
    ado::createDatabase(server, database);
    ado::Connection connection;
    connection.Open(data::serverConnectionString(server, database, database, database, {}));
    for (const QString &script : scripts)
        runScriptFile(connection, script);
    connection.Close();
}

void createDemoCompanyDatabases(const QString &server, const QString &scriptsFolder) {
    const QDir scripts(scriptsFolder);
    // The company database is built before the statistics one; if it throws, the statistics
    // database is not attempted.
    createDatabaseFromScripts(
        server, QLatin1String(kBaseDemo),
        {scripts.filePath(QStringLiteral("schema.sql")), scripts.filePath(QStringLiteral("demo.sql"))});
    createDatabaseFromScripts(server, QLatin1String(kBaseEstadisticas),
                              {scripts.filePath(QStringLiteral("schema_estadisticas.sql")),
                               scripts.filePath(QStringLiteral("demo_estadisticas.sql"))});
}

bool crearEmpresaDemo(const QString &folder, const QString &scriptsFolder, QString *why) {
    // The path is made absolute so the alias written to the INI file does not depend on the
    // current directory.
    const QString root = QDir(folder).absolutePath();
    const QString data = root + QStringLiteral("/datos");
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(data)) {
        *why = QStringLiteral("No se pudo crear la carpeta %1").arg(data);
        return false;
    }
    // The application folder stays switched to the demo's folder even when a later step fails.
    support::setApplicationFolder(root);
    // The alias's value is "sqlite:" plus the data folder. A folder "/x" gives
    // "DEMO=sqlite:/x/datos".
    if (!support::writeIni(QLatin1String(support::kIniFileName), QLatin1String(ado::kServerAliasSection),
                           QLatin1String(kServidorDemo), QStringLiteral("sqlite:") + data)) {
        *why = QStringLiteral("No se pudo escribir %1")
                   .arg(support::iniFilePath(QLatin1String(support::kIniFileName)));
        return false;
    }
    try {
        createDemoCompanyDatabases(QLatin1String(kServidorDemo), scriptsFolder);
    } catch (const vta::RuntimeError &error) {
        *why = error.description();
        return false;
    }
    return true;
}

void createDemoReplicationDatabases(const QString &server, const QString &scriptsFolder) {
    const QString schema = QDir(scriptsFolder).filePath(QStringLiteral("schema.sql"));
    // Each replication database gets only schema.sql. A failure stops the loop, and databases
    // created before it remain.
    for (const char *database : kBasesReplicacionDemo)
        createDatabaseFromScripts(server, QLatin1String(database), {schema});
}

bool crearBasesReplicacionDemo(const QString &scriptsFolder, QString *why) {
    try {
        createDemoReplicationDatabases(QLatin1String(kServidorDemo), scriptsFolder);
    } catch (const vta::RuntimeError &error) {
        *why = error.description();
        return false;
    }
    return true;
}

} // namespace vta::app
