#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The program writes every statement in T-SQL, as the suite's SQL Server expects it.
// adaptBatch turns such a batch into the statements another engine runs, one by one,
// with the same meaning. It works on tokens and never changes the content of a string
// literal, except that a literal holding exactly a day/month/year date (the suite's
// Spanish servers read dates that way) is written as an ISO date, for engines that
// store dates as ISO text, where SQL Server would read it as a date: given to a date
// column or compared with one, a bound of BETWEEN or an item of IN beside one, an
// argument of a date function, converted to a date type, compared with getdate().
// Anywhere else it is text and stays as written.
//
// What the engines provide themselves, so the adapter leaves it alone:
//  - the functions getdate(), len(), charindex(), isnull(), substring(), left(), right(),
//    upper(), lower() under their T-SQL names;
//  - LIKE without regard to case (accented letters too);
//  - the collation named by kCaseInsensitiveCollation: without regard to case,
//    trailing blanks ignored, which the adapter puts on every text column it creates;
//  - the mapping of a failed CHECK whose name starts with kLengthCheckPrefix to the
//    truncation error, since the adapter enforces declared text sizes with such checks.
//
// Good to know when reading what comes out (SQLite):
//  - isnull, left and right are keywords of SQLite's grammar, so their calls are written
//    with the name quoted ("left"(x, 2)); a function registered as left is still found;
//  - "+" becomes "||" when an operand is visibly text (a string literal, a text function,
//    a CAST or CONVERT to a text type ...); two text columns added with nothing else in
//    the chain cannot be told from numbers and stay "+";
//  - an IDENTITY column is declared INTEGER (SQLite's auto-increment key needs exactly
//    that type), whatever integer type the T-SQL named;
//  - the date rule knows a column's type through AdaptOptions::tableColumns, or from a
//    table defined earlier in the same batch; a column it cannot find is taken for text;
//  - IF ... and BEGIN ... END blocks come back whole, as one statement the engine refuses,
//    never as their body alone.
namespace vta::sql {

enum class Dialect { SqlServer, Sqlite, Postgres };

enum class StatementKind {
    Other,               // anything that may modify or define: INSERT, UPDATE, DELETE, CREATE ...
    Query,               // returns rows: SELECT (also WITH ... SELECT)
    BeginTransaction,    // BEGIN TRAN[SACTION]
    CommitTransaction,   // COMMIT [TRAN[SACTION]]
    RollbackTransaction, // ROLLBACK [TRAN[SACTION]]
    Ignored,             // session settings with no meaning on the target (SET NOCOUNT ON ...)
};

struct Statement {
    QString text; // ready for the target engine; empty for Ignored
    StatementKind kind = StatementKind::Other;
    // Runs only when the statement before it succeeded (the notes of a table definition).
    bool dependsOnPrevious = false;
};

// What a column holds, as far as the literals written for it are concerned.
enum class ColumnKind {
    Other,
    DateTime, // datetime, smalldatetime, datetime2
    Date,     // date: no time of day
};

struct ColumnOfTable {
    QString name;
    ColumnKind kind = ColumnKind::Other;
};

// The columns of a table in their order; empty when the engine knows no such table.
using TableColumnsLookup = std::function<QList<ColumnOfTable>(const QString &table)>;

struct AdaptOptions {
    QString currentDatabase; // the connection's database: its own qualifier is dropped
    // Tells the date rule which columns hold dates. The adaptation depends on it: an
    // engine that keeps adapted batches forgets them when its tables change.
    TableColumnsLookup tableColumns = {};
};

struct AdaptedBatch {
    QList<Statement> statements;
    // Other databases of the same server the batch names ([db].dbo.table), lower-cased,
    // each once. The engine makes them reachable (SQLite attaches the file) before running.
    QStringList otherDatabases;
};

inline constexpr char kCaseInsensitiveCollation[] = "VTA_CI";
inline constexpr char kLengthCheckPrefix[] = "vta_len_";

// Splits a batch into statements (";" or line breaks before a new statement, as SQL
// Server accepts them) and adapts each to the dialect. For SqlServer the batch comes back
// as one statement, unchanged, because the server takes it as it is.
AdaptedBatch adaptBatch(const QString &tsql, Dialect dialect, const AdaptOptions &options = {});

} // namespace vta::sql
