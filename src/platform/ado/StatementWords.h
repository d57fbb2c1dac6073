#pragma once

#include <QString>

// What an adapted statement does, told by its first word, for the engines' bookkeeping
// (rows changed, cached schema knowledge to forget). The words of every engine are
// listed together: a word another engine never sees at the head of a statement is harmless.
namespace vta::ado {

bool changesRows(const QString &statement);   // INSERT, UPDATE, DELETE, MERGE, REPLACE
bool changesSchema(const QString &statement); // CREATE, ALTER, DROP, COMMENT

} // namespace vta::ado
