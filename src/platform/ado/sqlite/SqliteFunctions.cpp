/*
 * Supplies the SQLite side of the SQL Server behaviour: a UTF-8 collation callback that defers to
 * compareCollated, T-SQL string and date functions that work on QString copies of their arguments,
 * and an override of LIKE. registerSqlServerSemantics installs the collation and then each entry
 * of kFunctions on one connection. reindexForCollation then rebuilds indexes when the file's
 * user_version shows an older collation order. Most functions return NULL as soon as any argument
 * is NULL, and a length below zero ends the statement with SQL Server's error text.
 */
#include "platform/ado/sqlite/SqliteFunctions.h"

#include "platform/ado/TextCollation.h"
#include "platform/ado/sqlite/LikePattern.h"
#include "platform/ado/sqlite/SqliteApi.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QDateTime>
#include <QString>

namespace vta::ado {

namespace {

// Asks for the UTF-16 text before its size, then halves the byte count to get UTF-16 code units; a
// NULL value gives a null QString.
QString textOf(sqlite3_value *value) {
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(value));
    const int bytes = sqlite3_value_bytes16(value);
    return data ? QString::fromUtf16(data, bytes / 2) : QString();
}

// SQLITE_TRANSIENT makes SQLite copy the text, since the QString passed in may be a temporary that
// is gone once the function returns.
void resultText(sqlite3_context *context, const QString &text) {
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// Drops only spaces at the end, as LEN does: 'ab  ' counts 2, while leading spaces and trailing
// tabs are kept.
QString withoutTrailingBlanks(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

// SQL Server's message for a negative length, which the error mapping reads as 537.
void invalidLength(sqlite3_context *context, const char *function) {
    const QByteArray message = QByteArrayLiteral("Invalid length parameter passed to the ") + function +
                               QByteArrayLiteral(" function.");
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

// Registered for SQLITE_UTF8, so both sides arrive as UTF-8 bytes with explicit lengths, not as
// terminated strings.
int collate(void *, int aLength, const void *a, int bLength, const void *b) {
    return compareCollated(static_cast<const char *>(a), aLength, static_cast<const char *>(b), bLength);
}

// Local time with milliseconds, as text; kFunctions marks it not deterministic, so SQLite does not
// treat its value as constant.
void getdateFunction(sqlite3_context *context, int, sqlite3_value **) {
    resultText(context, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

void lenFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, withoutTrailingBlanks(textOf(argv[0])).size());
}

// The search ignores case and positions are 1-based; a start below 1 counts as 1. charindex('B',
// 'abc') finds index 1 and returns 2; a miss gives -1 + 1 = 0, and an empty needle or a start past
// the end gives 0 without searching.
void charindexFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const QString needle = textOf(argv[0]);
    const QString haystack = textOf(argv[1]);
    const qint64 start = argc > 2 ? std::max<qint64>(1, sqlite3_value_int64(argv[2])) : 1;
    if (needle.isEmpty() || start > haystack.size())
        return sqlite3_result_int64(context, 0);
    sqlite3_result_int64(context, haystack.indexOf(needle, start - 1, Qt::CaseInsensitive) + 1);
}

// Hands back the SQLite value itself, keeping its type; only the first argument is tested for
// NULL.
void isnullFunction(sqlite3_context *context, int, sqlite3_value **argv) {
    sqlite3_result_value(context, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// The exclusive end is start + length, cut at one past the text: substring('abc', 2, 5) runs from
// 2 to min(7, 4) = 4 and gives 'bc'; when nothing lies between them the result is an empty text,
// not NULL.
void substringFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const qint64 length = sqlite3_value_int64(argv[2]);
    if (length < 0)
        return invalidLength(context, "substring");
    const QString text = textOf(argv[0]);
    // Positions before 1 count towards the length, as on SQL Server: substring('abc', 0, 2) is 'a'.
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 from = std::max<qint64>(start, 1);
    const qint64 to = std::min<qint64>(start + length, text.size() + 1); // exclusive
    resultText(context, to > from ? text.mid(from - 1, to - from) : QString());
}

void leftFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const qint64 count = sqlite3_value_int64(argv[1]);
    if (count < 0)
        return invalidLength(context, "left");
    resultText(context, textOf(argv[0]).left(count));
}

void rightFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const qint64 count = sqlite3_value_int64(argv[1]);
    if (count < 0)
        return invalidLength(context, "right");
    resultText(context, textOf(argv[0]).right(count));
}

// Case mapping is Qt's, so accented letters change too, unlike SQLite's built-in upper and lower.
void upperFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, textOf(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    resultText(context, textOf(argv[0]).toLower());
}

// like(pattern, text [, escape]): SQLite calls it for "text LIKE pattern".
void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    QChar escape;
    if (argc > 2) {
        const QString e = textOf(argv[2]);
        // An escape text of any other length, an empty one included, fails the statement.
        if (e.size() != 1) {
            sqlite3_result_error(context, "The invalid escape character was specified in a LIKE predicate.",
                                 -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(context, likeMatches(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

// One registration each: SQLite tells functions apart by name and argument count, so charindex and
// like appear once per arity.
struct FunctionEntry {
    const char *name;
    int arguments;
    bool deterministic;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

constexpr FunctionEntry kFunctions[] = {
    {"getdate", 0, false, getdateFunction},    {"len", 1, true, lenFunction},
    {"charindex", 2, true, charindexFunction}, {"charindex", 3, true, charindexFunction},
    {"isnull", 2, true, isnullFunction},       {"substring", 3, true, substringFunction},
    {"left", 2, true, leftFunction},           {"right", 2, true, rightFunction},
    {"upper", 1, true, upperFunction},         {"lower", 1, true, lowerFunction},
    {"like", 2, true, likeFunction},           {"like", 3, true, likeFunction},
};

} // namespace

// A function named like replaces the LIKE operator on this connection. The first failure returns
// at once, and whatever was registered before it stays in place.
int registerSqlServerSemantics(sqlite3 *db) {
    int rc = sqlite3_create_collation_v2(db, sql::kCaseInsensitiveCollation, SQLITE_UTF8, nullptr, collate,
                                         nullptr);
    if (rc != SQLITE_OK)
        return rc;
    for (const FunctionEntry &f : kFunctions) {
        // SQLITE_DETERMINISTIC lets SQLite use the function in indexes and evaluate it once for
        // constant arguments; only getdate lacks it.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        rc = sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.function, nullptr, nullptr,
                                        nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void reindexForCollation(sqlite3 *db) {
    // 1: letters first, accents as a tie-break (before it: case-folded code points)
    constexpr int kCollationVersion = 1;
    sqlite3_stmt *statement = nullptr;
    // Stays -1 when user_version cannot be read, and such a file is left as it is.
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    // A new file reads 0, so it too is brought to version 1; an equal version means the indexes
    // already follow this order.
    if (version == kCollationVersion || version < 0)
        return;
    // One IMMEDIATE transaction, so the rebuilt indexes and the new version number are written
    // together or not at all.
    const QByteArray reindex = QByteArrayLiteral("BEGIN IMMEDIATE; REINDEX ") +
                               sql::kCaseInsensitiveCollation +
                               QByteArrayLiteral("; PRAGMA user_version = ") +
                               QByteArray::number(kCollationVersion) + QByteArrayLiteral("; COMMIT");
    // sqlite3_exec stops at the first failing statement; if BEGIN had succeeded the connection is
    // still inside the transaction, which is rolled back. A failing BEGIN leaves nothing open.
    if (sqlite3_exec(db, reindex.constData(), nullptr, nullptr, nullptr) != SQLITE_OK &&
        !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace vta::ado
