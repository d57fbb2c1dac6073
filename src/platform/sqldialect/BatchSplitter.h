#pragma once

#include "platform/sqldialect/SqlLexer.h"

// Cuts a T-SQL batch into its statements, the way SQL Server reads a batch: a ";" at the
// top level ends one, and so does a keyword that can only begin a new statement
// (statements separated by nothing but line breaks are the program's habit).
namespace vta::sql {

struct StatementTokens {
    Tokens tokens;             // without the ";" that ended it; comments and spaces kept
    bool unterminated = false; // holds a string, name or comment that never closes
};

QList<StatementTokens> splitBatch(const Tokens &batch);

} // namespace vta::sql
