#pragma once

#include "platform/ado/Error.h"
#include "platform/ado/odbc/OdbcHandles.h"

// What the drivers report, as SQL Server's own entries. Each server's reading of its
// driver's diagnostics is one of its quirks (OdbcServer); what they share is here.
namespace vta::ado {

enum class OdbcServerKind { SqlServer, Postgres };

inline constexpr char kOdbcSource[] = "VTA ODBC";

// The server's own text of a driver message: psqlodbc writes "ERROR: text;\nError while
// executing the query".
QString serverText(const QString &message);

// The statement ran out of its time (either driver's SQLSTATE for it).
bool isTimeout(const OdbcDiagnostic &diagnostic);

// The entry for an open that failed, naming the server and the cause: 18456 for a login
// refused, 4060 for a missing database, 17 when the server cannot be reached.
Error connectFailure(const QString &serverName, const QString &database, const QString &user,
                     const QList<OdbcDiagnostic> &diagnostics);

} // namespace vta::ado
