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

// The demo company, in a folder of its own: the INI file with the alias
// "DEMO=sqlite:<folder>/datos", the company database DEMO (schema.sql, demo.sql), the
// statistics database (schema_estadisticas.sql, demo_estadisticas.sql) and the
// connection in BASES.TXT's form. `scriptsFolder` is db/. False with the reason on failure.
inline constexpr char kServidorDemo[] = "DEMO";
inline constexpr char kBaseDemo[] = "DEMO";
bool crearEmpresaDemo(const QString &folder, const QString &scriptsFolder, QString *why);

// The databases the demo company replicates its master rows to, on the demo's server: the
// two point-of-sale terminals of V_TA_TPV and the company group's database of
// TA_CONFIGURACION (GRP_Base). Each is created empty with the company's schema
// (schema.sql). The application folder must already be the demo's. False with the reason
// on failure.
inline constexpr const char *kBasesReplicacionDemo[] = {"DEMO_PV1", "DEMO_PV2", "DEMO_GRUPO"};
bool crearBasesReplicacionDemo(const QString &scriptsFolder, QString *why);

} // namespace vta::app
