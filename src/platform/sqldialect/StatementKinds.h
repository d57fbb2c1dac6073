#pragma once

#include "platform/sqldialect/SqlDialect.h"
#include "platform/sqldialect/SqlLexer.h"

namespace vta::sql {

// What a statement is, read from its leading keywords: a query, a transaction
// statement, a session setting without meaning elsewhere, or anything else.
StatementKind classifyStatement(const Tokens &tokens);

} // namespace vta::sql
