#pragma once

#include "platform/ado/Error.h"
#include "platform/ado/odbc/OdbcHandles.h"

// What the drivers report, as SQL Server's own entries: FreeTDS passes SQL Server's native
// numbers through; psqlodbc's native number is always 1, so its entries are read by their
// SQLSTATE. Errors that end a statement are followed by 3621, as SQL Server sends it.
namespace vta::ado {

enum class OdbcServerKind { SqlServer, Postgres };

inline constexpr char kOdbcSource[] = "VTA ODBC";

// The entries of a statement's diagnostics; informational records are left out.
QList<Error> statementErrors(OdbcServerKind kind, const QList<OdbcDiagnostic> &diagnostics);

// True when the diagnostics say the link to the server is gone (native 11 follows).
bool isConnectionLost(OdbcServerKind kind, const QList<OdbcDiagnostic> &diagnostics);

// The entry for an open that failed, naming the server and the cause: 18456 for a login
// refused, 4060 for a missing database, 17 when the server cannot be reached.
Error connectFailure(OdbcServerKind kind, const QString &serverName, const QString &database,
                     const QString &user, const QList<OdbcDiagnostic> &diagnostics);

} // namespace vta::ado
