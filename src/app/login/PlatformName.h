#pragma once

#include <QString>

namespace vta::app {

// What the login dialog's "Plataforma" says for a server name: "SQLite", "PostgreSQL" or
// "SQL Server", as the alias table of the INI file resolves the name. A name no alias
// lists, or one that cannot be resolved, is a SQL Server, as the data layer takes it.
QString enginePlatformName(const QString &server);

} // namespace vta::app
