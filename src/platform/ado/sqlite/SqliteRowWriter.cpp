/*
 * Writes single recordset rows to a table through the session. insertRow and updateRow look the
 * table up with tableInfo, take each named column's type from it, build the statement text from
 * quoted names, and get it prepared from the session's statement cache through preparedWrite.
 * bindAll converts and binds the values in order, and CachedWrite hands the statement back reset
 * and unbound however the write ends. insertRow then reads the new row back by rowid; failures
 * leave as ProviderFailure carrying SQL Server-style errors.
 */
#include "platform/ado/sqlite/SqliteSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/sqlite/SqliteErrors.h"
#include "platform/ado/sqlite/SqliteIdentifiers.h"
#include "platform/ado/sqlite/SqliteValues.h"

#include <sqlite3.h>

// Writing recordset rows back: values are bound, never pasted into the statement.
namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kSqliteSource);

// A statement of the session's cache, handed back unbound and ready when the write is
// done, whichever way it ends.
class CachedWrite {
public:
    // Holds a statement the cache still owns; it is never finalized here.
    explicit CachedWrite(sqlite3_stmt *statement)
        : m_statement(statement) {}
    // Also runs when a bind throws or the step fails, so the cached statement is not left mid-run
    // or holding the previous row's values for its next use.
    ~CachedWrite() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    CachedWrite(const CachedWrite &) = delete;
    CachedWrite &operator=(const CachedWrite &) = delete;
    sqlite3_stmt *get() const { return m_statement; }

private:
    sqlite3_stmt *m_statement;
};

// Binds values for the named columns of a table, converting each to its column's type.
void bindAll(sqlite3_stmt *statement, int firstIndex, const Row &values, const QList<int> &types) {
    // SQLite parameter numbers start at firstIndex, counting from 1; a missing type reads as 0.
    // Any value bindSqliteValue refuses is reported as SQL Server's date conversion failure.
    for (int i = 0; i < values.size(); ++i) {
        if (!bindSqliteValue(statement, firstIndex + i, values.at(i), types.value(i))) {
            throw ProviderFailure(
                serverError(native::DateConversionFailed,
                            QStringLiteral("Conversion failed when converting date and/or time from "
                                           "character string."),
                            kSource));
        }
    }
}

// First column whose name matches without regard to case; a name the table lacks gives 0.
int columnTypeIn(const QStringList &columns, const QList<ColumnType> &types, const QString &name) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return types.at(i).adoType;
    }
    return 0;
}

} // namespace

Row SqliteSession::insertRow(const QString &table, const QStringList &columnNames, const Row &values,
                             const QList<ColumnInfo> &resultColumns) {
    // An unknown table is reported with SQL Server's invalid object error.
    const TableInfo *info = tableInfo(table);
    if (!info)
        throw ProviderFailure(serverError(native::InvalidObject,
                                          QStringLiteral("Invalid object name '%1'.").arg(table), kSource));
    QStringList quotedNames;
    QList<int> types;
    for (const QString &name : columnNames) {
        quotedNames.append(quotedIdentifier(name));
        types.append(columnTypeIn(info->columns, info->types, name));
    }
    // Names use info->name, the table's stored spelling. Columns A and B give INSERT INTO "T"
    // ("A","B") VALUES (?,?); with no columns every column takes its default.
    const QString sql =
        columnNames.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(info->name))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedIdentifier(info->name), quotedNames.join(u','),
                       QStringList(columnNames.size(), QStringLiteral("?")).join(u','));
    {
        // The enclosing block ends the CachedWrite, resetting the insert before the read-back
        // statement is prepared.
        const CachedWrite insert(preparedWrite(sql));
        bindAll(insert.get(), 1, values, types);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw ProviderFailure(sqliteErrors(m_db, sql, m_database));
    }

    // Read the row back, so identity and defaults show as the table holds them.
    const qint64 rowid = sqlite3_last_insert_rowid(m_db);
    // A result column with no base column is selected as NULL, so positions still line up with
    // resultColumns.
    QStringList selected;
    for (const ColumnInfo &column : resultColumns)
        selected.append(column.baseColumn.isEmpty() ? QStringLiteral("NULL")
                                                    : quotedIdentifier(column.baseColumn));
    const QString query = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                              .arg(selected.join(u','), quotedIdentifier(info->name));
    Row stored;
    sqlite3_stmt *statement = nullptr;
    // Prepared afresh each time and finalized below, not kept in the cache.
    if (sqlite3_prepare16_v2(m_db, query.utf16(), int(query.size() * 2), &statement, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, query, m_database));
    sqlite3_bind_int64(statement, 1, rowid);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < resultColumns.size(); ++i)
            stored.append(readSqliteValue(statement, i, resultColumns.at(i).adoType,
                                          resultColumns.at(i).scale, resultColumns.at(i).definedSize));
    } else {
        // With no row found each result column still gets a null, so both branches return
        // resultColumns.size() values.
        for (int i = 0; i < resultColumns.size(); ++i)
            stored.append(Variant::null());
    }
    sqlite3_finalize(statement);
    return stored;
}

qint64 SqliteSession::updateRow(const QString &table, const QStringList &columnNames, const Row &values,
                                const QStringList &keyColumns, const Row &keyValues) {
    const TableInfo *info = tableInfo(table);
    if (!info)
        throw ProviderFailure(serverError(native::InvalidObject,
                                          QStringLiteral("Invalid object name '%1'.").arg(table), kSource));
    auto typeOf = [info](const QString &name) { return columnTypeIn(info->columns, info->types, name); };
    QStringList assignments;
    QList<int> types;
    for (const QString &name : columnNames) {
        assignments.append(quotedIdentifier(name) + QStringLiteral(" = ?"));
        types.append(typeOf(name));
    }
    QStringList conditions;
    QList<int> keyTypes;
    // IS rather than = so a key value of NULL finds a row whose column is NULL.
    for (const QString &name : keyColumns) {
        const int type = typeOf(name);
        // Dates compare as instants, whatever text form they were stored in.
        const bool date = type == adotype::DBTimeStamp || type == adotype::DBDate;
        conditions.append(date ? QStringLiteral("julianday(%1) IS julianday(?)").arg(quotedIdentifier(name))
                               : quotedIdentifier(name) + QStringLiteral(" IS ?"));
        keyTypes.append(type);
    }
    // One row at most, even when the table has no key and two rows read alike.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 LIMIT 1)")
            .arg(quotedIdentifier(info->name), assignments.join(QStringLiteral(", ")),
                 conditions.join(QStringLiteral(" AND ")));
    // Values take parameters 1 to n and key values follow: with two assignments the first key
    // binds at 3.
    const CachedWrite update(preparedWrite(sql));
    bindAll(update.get(), 1, values, types);
    bindAll(update.get(), int(values.size()) + 1, keyValues, keyTypes);
    if (sqlite3_step(update.get()) != SQLITE_DONE)
        throw ProviderFailure(sqliteErrors(m_db, QStringLiteral("UPDATE"), m_database));
    // Rows changed by this statement: 0 when no row matched the keys, otherwise 1 because of the
    // LIMIT.
    return sqlite3_changes64(m_db);
}

// A row written back takes the same statement each time for the same table and columns:
// it is prepared once and kept with the session's other statements.
sqlite3_stmt *SqliteSession::preparedWrite(const QString &sql) {
    QList<Error> errors;
    // On failure the errors the cache collected are thrown as they are.
    sqlite3_stmt *statement = prepared(sql, &errors, true);
    if (!statement)
        throw ProviderFailure(errors);
    return statement;
}

} // namespace vta::ado
