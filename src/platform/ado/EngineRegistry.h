#pragma once

#include "platform/ado/Engine.h"

#include <functional>
#include <memory>

// Server names resolve through the alias table of the INI file, section "Servidores":
//   DEMO=sqlite:/path/to/folder
//   PG=postgresql:127.0.0.1:5433
//   SRV=sqlserver:host:1433   (also host,port or host\instance)
// A server may also be named directly in that form. A name no alias lists is a SQL Server
// reached through ODBC.
namespace vta::ado {

inline constexpr char kServerAliasSection[] = "Servidores";

// Returns the alias text for a server name, or an empty text when none is listed.
using ServerAliasLookup = std::function<QString(const QString &serverName)>;

// Replaces the lookup (the program wires the INI file; tests give their own table).
// An empty function restores the default, which reads the INI file.
void setServerAliasLookup(ServerAliasLookup lookup);

// Throws ProviderFailure when the alias has a form no engine knows.
ServerAddress resolveServer(const QString &serverName);

// The engine of that name, or nullptr when this build has none.
std::shared_ptr<Engine> findEngine(const QString &name);
void registerEngine(std::shared_ptr<Engine> engine);

// Resolves the server and opens a session on the database; throws ProviderFailure.
std::unique_ptr<SessionBackend> connectSession(const QString &serverName, const QString &database,
                                               const QString &user, const QString &password,
                                               const QString &applicationName = {});

// For the tool that loads db/schema.sql and db/demo.sql. Throw vta::RuntimeError with
// the first provider entry (1801 when the database exists, 4060 when it does not).
void createDatabase(const QString &serverName, const QString &database);
void dropDatabase(const QString &serverName, const QString &database);

} // namespace vta::ado
