#pragma once

#include <QString>
#include <QStringList>

// What differs between the engines that receive adapted T-SQL. The rewrites ask these
// rules instead of testing which engine it is, so a further engine is one more table.
namespace vta::sql {

struct DialectRules {
    // A name that was written [bracketed] or "quoted", ready for the target.
    QString (*quoteName)(const QString &name) = nullptr;
    // A database of the same server named in front of a table ([db].dbo.t): the
    // qualifier the target reaches it by.
    QString (*databaseQualifier)(const QString &database) = nullptr;

    // The identity of the last insert (@@IDENTITY, SCOPE_IDENTITY()).
    QString lastIdentity;
    // T-SQL function names that the target only accepts under another spelling,
    // as pairs: T-SQL name (lower case), target spelling of the call's name.
    QList<QPair<QString, QString>> renamedFunctions;

    // Day/month/year date literals written as ISO text (the target stores dates as text).
    bool isoDateLiterals = false;

    // Column definitions. An IDENTITY column is written with this type and these
    // constraints; when identityIsPrimaryKey, another PRIMARY KEY of the table turns
    // into UNIQUE because the identity column takes that role.
    QString identityType;       // empty: keep the declared type
    QString identityConstraint; // e.g. "PRIMARY KEY AUTOINCREMENT"
    bool identityIsPrimaryKey = false;
    // Declared types the target does not know, as pairs: T-SQL type (lower case), target type.
    QList<QPair<QString, QString>> renamedTypes;
    // Collation put on text columns, and on COLLATE clauses naming a SQL Server
    // collation that ignores case; empty leaves columns as declared.
    QString textCollation;
    // A CHECK that enforces char/varchar(n) sizes, which the target does not do itself.
    bool lengthChecks = false;
    // ALTER TABLE ... ADD needs the word COLUMN.
    bool addColumnKeyword = false;

    // The collation a COLLATE clause naming a case-sensitive SQL Server collation becomes.
    QString binaryCollation = QStringLiteral("BINARY");
    // Comparisons of text that no column lends its collation (a function's result, two
    // literals) are given this one; empty: none.
    QString expressionCollation;
    // The target refuses a collation on numbers and dates: only an operand that is visibly
    // text gets it.
    bool collateTextOnly = false;
    // Expressions in ORDER BY, GROUP BY, DISTINCT, MIN and MAX get the collation too (a
    // target whose function results carry none).
    bool collateSortKeys = false;
    // The target's collation counts trailing blanks: literals lose theirs, a column
    // compared with a literal is matched over the range of values SQL Server calls equal,
    // and text expressions are right-trimmed.
    bool padComparisons = false;
    // A trimmed column compared with a literal also gets the ranges of the column that
    // hold its matches, for the column's index (the target compares text by collation).
    bool rangesForTrimmedColumns = false;

    // Non-empty: LIKE becomes a case-insensitive regular expression match under this
    // deterministic collation, for a target whose case-insensitive text collation refuses
    // patterns and whose own patterns are not T-SQL's.
    QString likeCollation;
    // The target's function that turns a T-SQL pattern (and escape character) into that
    // regular expression.
    QString likeRegexFunction;
    // WITH becomes WITH RECURSIVE: T-SQL has no such word, and a target that needs it for a
    // common table expression naming itself accepts it on any.
    bool recursiveWith = false;
    // Table definitions are followed by notes (comments on the table and its columns) that
    // keep the names and T-SQL types as written, for a target that folds names and has
    // no nvarchar, bit, tinyint or money of its own.
    bool declaredNotes = false;
};

const DialectRules &sqliteRules();
const DialectRules &postgresRules();

} // namespace vta::sql
