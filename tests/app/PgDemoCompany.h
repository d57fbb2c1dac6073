#pragma once

#include <QString>

class PgTestServer;

// The demo company on the private PostgreSQL server of the test run, with `folder` as the
// program's folder: its INI file names the server "DEMO" (the alias table) and the
// login that creates databases; the logins "DEMO" and "QX_ESTADISTICAS" (the suite's
// login is the database's name, as is its password); the company database DEMO and the
// statistics database, made anew through the program's script loader from db/. False
// with the reason on failure.
bool crearEmpresaDemoPostgres(const PgTestServer &server, const QString &folder, const QString &scriptsFolder,
                              QString *why);

// The demo's replication targets (its terminals and the group database) on the test server,
// made anew through the program's demo builder, each with its login. The demo company's
// settings must already be in the application folder. False with the reason on failure.
bool crearBasesReplicacionPostgres(const QString &scriptsFolder, QString *why);
