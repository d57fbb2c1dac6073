/*
 * Translates SQLite result codes and messages into lists of Error values worded like SQL Server's,
 * with its native numbers and texts. sqliteErrors dispatches on the primary code: constraint
 * failures go to constraintErrors, which takes the table and column from the message and the verb
 * from the statement, and generic errors go to statementErrors, which matches known message
 * shapes. Constraint errors are followed by a statement-terminated entry built from them.
 * isCompileError lets callers tell from the first entry whether a statement failed to compile.
 */
#include "platform/ado/sqlite/SqliteErrors.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kSqliteSource);

// The verb SQL Server names in constraint messages.
QString verbOf(const QString &statement) {
    // Only the first whitespace-separated word counts, uppercased; any other first word, including
    // SELECT or WITH, is reported as INSERT.
    const QString head =
        statement.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
    if (head == QLatin1String("UPDATE") || head == QLatin1String("DELETE") || head == QLatin1String("MERGE"))
        return head;
    return QStringLiteral("INSERT");
}

// "UNIQUE constraint failed: T.a, T.b" gives "T" and "a".
void tableAndColumn(const QString &message, QString *table, QString *column) {
    // Everything after the first colon is kept, then only the first listed column; a detail
    // without a dot gives the whole detail as the table and an empty column.
    const QString detail = message.section(u':', 1).trimmed().section(u',', 0, 0).trimmed();
    *table = detail.section(u'.', 0, 0);
    *column = detail.section(u'.', 1);
}

QString captured(const QString &message, const char *pattern) {
    const QRegularExpression re(QString::fromLatin1(pattern));
    const auto match = re.match(message);
    // An empty capture is indistinguishable from no match, and callers treat both alike.
    return match.hasMatch() ? match.captured(1) : QString();
}

QList<Error> terminated(const Error &error) {
    // The original error comes first, then the termination entry derived from it.
    return {error, statementTerminated(error)};
}

QList<Error> constraintErrors(int extendedCode, const QString &message, const QString &statement,
                              const QString &database) {
    QString table;
    QString column;
    tableAndColumn(message, &table, &column);
    const QString verb = verbOf(statement);
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        // The PRIMARY KEY text uses only the table, naming the constraint PK_<table>.
        return terminated(
            serverError(native::DuplicateKey,
                        QStringLiteral("Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert "
                                       "duplicate key in object 'dbo.%1'.")
                            .arg(table),
                        kSource));
    case SQLITE_CONSTRAINT_UNIQUE:
        return terminated(
            serverError(native::DuplicateKey,
                        QStringLiteral("Violation of UNIQUE KEY constraint on column '%2'. Cannot "
                                       "insert duplicate key in object 'dbo.%1'.")
                            .arg(table, column),
                        kSource));
    case SQLITE_CONSTRAINT_NOTNULL:
        // The arguments fill column, database, table and verb, so column a of T in Db on an UPDATE
        // reads "column 'a', table 'Db.dbo.T'; ... UPDATE fails."
        return terminated(serverError(native::NullNotAllowed,
                                      QStringLiteral("Cannot insert the value NULL into column '%1', table "
                                                     "'%2.dbo.%3'; column does not allow nulls. %4 fails.")
                                          .arg(column, database, table, verb),
                                      kSource));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return terminated(serverError(
            native::ConstraintConflict,
            verb == QLatin1String("DELETE")
                ? QStringLiteral(
                      "The DELETE statement conflicted with the REFERENCE constraint. The conflict "
                      "occurred in database \"%1\".")
                      .arg(database)
                : QStringLiteral(
                      "The %1 statement conflicted with the FOREIGN KEY constraint. The conflict occurred "
                      "in database \"%2\".")
                      .arg(verb, database),
            kSource));
    case SQLITE_CONSTRAINT_CHECK: {
        // For CHECK failures the text after the colon is the constraint name; a name starting with
        // the dialect's length-check prefix, in any case, becomes a truncation error instead of a
        // constraint conflict.
        const QString name = message.section(u':', 1).trimmed();
        if (name.startsWith(QLatin1String(sql::kLengthCheckPrefix), Qt::CaseInsensitive))
            return terminated(serverError(
                native::Truncation, QStringLiteral("String or binary data would be truncated."), kSource));
        return terminated(
            serverError(native::ConstraintConflict,
                        QStringLiteral("The %1 statement conflicted with the CHECK constraint \"%2\". "
                                       "The conflict occurred in database \"%3\".")
                            .arg(verb, name, database),
                        kSource));
    }
    default:
        // Other constraint kinds keep SQLite's own message inside the text.
        return terminated(serverError(
            native::ConstraintConflict,
            QStringLiteral("The %1 statement conflicted with a constraint: %2.").arg(verb, message),
            kSource));
    }
}

QList<Error> statementErrors(const QString &message) {
    QString name;
    // The patterns are tried in this order and the first match wins; anything unmatched keeps
    // SQLite's text with native number 0.
    if (!(name = captured(message, "^no such table: (.+)$")).isEmpty())
        return {serverError(native::InvalidObject, QStringLiteral("Invalid object name '%1'.").arg(name),
                            kSource)};
    if (!(name = captured(message, "^no such column: (.+)$")).isEmpty())
        return {serverError(native::InvalidColumn, QStringLiteral("Invalid column name '%1'.").arg(name),
                            kSource)};
    if (!(name = captured(message, "^ambiguous column name: (.+)$")).isEmpty())
        return {serverError(native::AmbiguousColumn, QStringLiteral("Ambiguous column name '%1'.").arg(name),
                            kSource)};
    // A message like near "": syntax error captures an empty token, so the endsWith test catches
    // it and the text becomes "Incorrect syntax near ''".
    if (!(name = captured(message, "^near \"(.*)\": syntax error$")).isEmpty() ||
        message.endsWith(QLatin1String("syntax error")))
        return {serverError(native::SyntaxError, QStringLiteral("Incorrect syntax near '%1'.").arg(name),
                            kSource)};
    if (message == QLatin1String("incomplete input"))
        return {serverError(native::SyntaxError,
                            QStringLiteral("Incorrect syntax near the end of the statement."), kSource)};
    if (!(name = captured(message, "^unrecognized token: \"(.*)\"$")).isEmpty()) {
        // A token starting with a single quote is an unclosed string; the quote is dropped, so
        // 'abc gives "after the character string 'abc'".
        if (name.startsWith(u'\''))
            return {serverError(
                native::UnclosedQuote,
                QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(name.mid(1)),
                kSource)};
        return {serverError(native::SyntaxError, QStringLiteral("Incorrect syntax near '%1'.").arg(name),
                            kSource)};
    }
    if (!(name = captured(message, "^no such function: (.+)$")).isEmpty())
        return {serverError(native::UnknownFunction,
                            QStringLiteral("'%1' is not a recognized built-in function name.").arg(name),
                            kSource)};
    if (!(name = captured(message, "^wrong number of arguments to function (.+)\\(\\)$")).isEmpty())
        return {serverError(
            native::WrongArgumentCount,
            QStringLiteral("The %1 function requires a different number of arguments.").arg(name), kSource)};
    // The object kind is matched but not reported; only the name goes into the message.
    if (!(name = captured(message, "^(?:table|index|view|trigger) (.+) already exists$")).isEmpty())
        return {serverError(
            native::ObjectExists,
            QStringLiteral("There is already an object named '%1' in the database.").arg(name), kSource)};
    if (message.startsWith(QLatin1String("Invalid length parameter passed to the")))
        return {serverError(native::InvalidLength, message, kSource)};
    if (message == QLatin1String("datatype mismatch"))
        return {serverError(
            native::ConversionFailed,
            QStringLiteral("Conversion failed when converting a value to the column's data type."), kSource)};
    return {serverError(0, message, kSource)};
}

} // namespace

QList<Error> sqliteErrors(int extendedCode, const QString &message, const QString &statement,
                          const QString &database) {
    // Masking with 0xff keeps the primary code, so SQLITE_CONSTRAINT_UNIQUE (2067) dispatches as
    // SQLITE_CONSTRAINT (19) while constraintErrors still receives the full extended code.
    switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
        return constraintErrors(extendedCode, message, statement, database);
    // Busy and locked databases are both reported as a lock timeout.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {serverError(native::LockTimeout, QStringLiteral("Lock request time out period exceeded."),
                            kSource)};
    case SQLITE_INTERRUPT:
        // An interrupted statement is reported as a command timeout.
        return {commandTimeout(kSource)};
    case SQLITE_READONLY:
        return {
            serverError(native::ReadOnlyDatabase,
                        QStringLiteral("Failed to update database \"%1\" because the database is read-only.")
                            .arg(database),
                        kSource)};
    case SQLITE_FULL:
        return {
            serverError(native::DatabaseFull,
                        QStringLiteral("Could not allocate space in database '%1' because the disk is full.")
                            .arg(database),
                        kSource)};
    case SQLITE_ERROR:
        return statementErrors(message);
    default:
        // Remaining codes keep SQLite's message with native number 0, prefixed with the database
        // name.
        return {serverError(
            0, QStringLiteral("Error del motor SQLite en la base de datos %1: %2").arg(database, message),
            kSource)};
    }
}

QList<Error> sqliteErrors(sqlite3 *db, const QString &statement, const QString &database) {
    // The code and message are those of the handle's most recent failure, so this must run before
    // any other call on the same handle replaces them.
    return sqliteErrors(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), statement,
                        database);
}

Error cannotOpenDatabase(const QString &database, const QString &detail) {
    QString description =
        QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.").arg(database);
    // Any extra detail is appended after a single space.
    if (!detail.isEmpty())
        description += QLatin1Char(' ') + detail;
    return serverError(native::CannotOpenDatabase, description, kSource);
}

bool isCompileError(const QList<Error> &errors) {
    if (errors.isEmpty())
        return false;
    // Only the first entry is examined, and constraint errors never count as compile errors.
    switch (errors.first().NativeError()) {
    case native::SyntaxError:
    case native::UnclosedQuote:
    case native::UnknownFunction:
    case native::WrongArgumentCount:
        return true;
    default:
        return false;
    }
}

} // namespace vta::ado
