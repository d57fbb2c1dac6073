#pragma once

#include "platform/sqldialect/DialectRules.h"
#include "platform/sqldialect/SqlDialect.h"
#include "platform/sqldialect/SqlLexer.h"

#include <QHash>

// The token rewrites that turn one T-SQL statement into the target's form. Each works
// on the tokens of one statement and leaves string literals alone unless it says so.
namespace vta::sql {

// A table the batch defines (CREATE TABLE) or widens (ALTER TABLE ... ADD) before a
// later statement of it writes there.
struct DefinedTable {
    QList<ColumnOfTable> columns;
    bool replacesKnown = false; // created in the batch: what the engine knew of it is gone
};

struct RewriteContext {
    const DialectRules &rules;
    QString currentDatabase;
    QStringList otherDatabases; // lower case, each once, in order of appearance
    TableColumnsLookup tableColumns;
    QHash<QString, DefinedTable> definedTables; // by lower-case name
};

// WITH (NOLOCK), (nolock) and the other table hints: SQL Server's locking advice.
void removeTableHints(Tokens &tokens);

// dbo. owners dropped; [db].dbo.t reached through the target's qualifier (the current
// database's own dropped); [bracketed] and "quoted" names in the target's quoting.
void rewriteNames(Tokens &tokens, RewriteContext &context);

// N'text' loses its prefix.
void rewriteLiterals(Tokens &tokens);

// A day/month/year literal becomes ISO text where the rules ask for it and the literal
// meets a date; notes the columns of tables the statement defines, for the rest of the batch.
void rewriteDateLiterals(Tokens &tokens, RewriteContext &context);

// @@IDENTITY and SCOPE_IDENTITY(), functions the target spells otherwise, and SQL Server
// collation names.
void rewriteFunctions(Tokens &tokens, const DialectRules &rules);

// DELETE t WHERE ... gets its FROM.
void addFromToDelete(Tokens &tokens);

// SELECT TOP n [PERCENT] becomes a LIMIT at the end of that same SELECT.
void rewriteTop(Tokens &tokens);

// "+" between texts becomes "||".
void rewriteConcatenation(Tokens &tokens);

// Comparisons of text (=, <>, <, >, IN, BETWEEN, CASE x WHEN, and where the rules ask
// for it ORDER BY, GROUP BY, DISTINCT, MIN and MAX) without regard to case and with
// trailing blanks ignored, also where no column lends its collation.
void rewriteComparisons(Tokens &tokens, const DialectRules &rules);

// LIKE with T-SQL's patterns where the target's own LIKE reads them otherwise
// (a [NOT] LIKE b [ESCAPE c]).
void rewriteLike(Tokens &tokens, const DialectRules &rules);

// WITH RECURSIVE where the rules ask for it.
void rewriteRecursiveWith(Tokens &tokens, const DialectRules &rules);

// CREATE TABLE, ALTER TABLE ... ADD, CREATE INDEX and CREATE SYNONYM in the target's
// terms. May give several statements (one per added column); other statements come
// back as they are.
QList<Tokens> rewriteDefinitions(const Tokens &tokens, const DialectRules &rules);

} // namespace vta::sql
