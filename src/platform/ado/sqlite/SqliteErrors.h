#pragma once

#include "platform/ado/Error.h"

struct sqlite3;

namespace vta::ado {

inline constexpr char kSqliteSource[] = "VTA SQLite";

// Turns what SQLite reported for a statement into the entries SQL Server would have
// sent: its native number and text, and after an error that ends the statement the
// entry 3621 "The statement has been terminated.".
QList<Error> sqliteErrors(int extendedCode, const QString &message, const QString &statement,
                          const QString &database);

// The same, from the connection's last error.
QList<Error> sqliteErrors(sqlite3 *db, const QString &statement, const QString &database);

// SQL Server's 4060 for a database that cannot be opened; detail says why, when known.
Error cannotOpenDatabase(const QString &database, const QString &detail = {});

// True for the errors SQL Server finds when it compiles a batch (syntax, unknown
// function): then no statement of the batch runs.
bool isCompileError(const QList<Error> &errors);

} // namespace vta::ado
