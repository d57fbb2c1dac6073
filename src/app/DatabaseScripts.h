#pragma once

#include <QString>
#include <QStringList>

namespace vta::ado {
class Connection;
}

namespace vta::app {

// Runs a script of db/ (T-SQL in batches closed by GO lines) on an open connection.
// Throws vta::RuntimeError with the first failure, naming the file.
void runScriptFile(ado::Connection &connection, const QString &path);

// Creates `database` on `server` (a name of the alias table) and runs the scripts in it,
// in order. Throws vta::RuntimeError when the database exists or a script fails.
void createDatabaseFromScripts(const QString &server, const QString &database, const QStringList &scripts);

// The demo company's server alias, its database and the user it is tried with (the
// others are listed at the top of db/demo.sql).
inline constexpr char kServidorDemo[] = "DEMO";
inline constexpr char kBaseDemo[] = "DEMO";
inline constexpr char kUsuarioDemo[] = "demo";
inline constexpr char kClaveDemo[] = "demo";

// The demo's company database DEMO (schema.sql, demo.sql) and statistics database
// (schema_estadisticas.sql, demo_estadisticas.sql) on `server`, from the scripts of
// `scriptsFolder` (db/). Throws vta::RuntimeError as createDatabaseFromScripts does.
void createDemoCompanyDatabases(const QString &server, const QString &scriptsFolder);

// The demo company, in a folder of its own: the INI file with the alias
// "DEMO=sqlite:<folder>/datos" and the databases of createDemoCompanyDatabases there. The
// folder becomes the application folder. False with the reason on failure.
bool crearEmpresaDemo(const QString &folder, const QString &scriptsFolder, QString *why);

// The databases the demo company replicates its master rows to, on the demo's server: the
// two point-of-sale terminals of V_TA_TPV and the company group's database of
// TA_CONFIGURACION (GRP_Base). Each is created empty with the company's schema
// (schema.sql). The application folder must already be the demo's. False with the reason
// on failure.
inline constexpr const char *kBasesReplicacionDemo[] = {"DEMO_PV1", "DEMO_PV2", "DEMO_GRUPO"};
bool crearBasesReplicacionDemo(const QString &scriptsFolder, QString *why);
// The same on `server`; throws vta::RuntimeError as createDatabaseFromScripts does.
void createDemoReplicationDatabases(const QString &server, const QString &scriptsFolder);

} // namespace vta::app
