/*
 * Answers schema questions for the session from SQLite's catalog. tableInfo resolves a table or
 * view name without regard to case and caches its stored name, column names, column types and
 * primary key in m_tables; the row writers, columnKinds and primaryKey all work from that entry.
 * tables and columns read the catalog afresh on each call. declaredType and nameText cache
 * converted strings keyed by their UTF-8 bytes, and forgetSchema drops the table cache together
 * with the batch caches so later statements see a changed schema.
 */
#include "platform/ado/sqlite/SqliteSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/sqlite/SqliteErrors.h"

#include <sqlite3.h>

// What the session knows of its tables: names, declared types, primary keys.
namespace vta::ado {

const SqliteSession::TableInfo *SqliteSession::tableInfo(const QString &table) {
    // Lower-cased key, so 'Clientes' and 'CLIENTES' share one entry.
    const QString key = table.toLower();
    auto found = m_tables.constFind(key);
    if (found != m_tables.constEnd())
        return &*found;
    TableInfo info;
    sqlite3_stmt *statement = nullptr;
    // SQLite's lower() folds ASCII letters only, so the case-insensitive match covers those.
    static const char16_t kNameQuery[] = u"SELECT name, type = 'view' FROM sqlite_schema WHERE type IN "
                                         u"('table','view') AND lower(name) = lower(?)";
    if (sqlite3_prepare16_v2(m_db, kNameQuery, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text16(statement, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            info.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            info.isView = sqlite3_column_int(statement, 1) != 0;
        }
    }
    sqlite3_finalize(statement);
    // A missing table, or a query that would not prepare, is not cached: the next lookup asks the
    // catalog again.
    if (info.name.isEmpty())
        return nullptr;

    statement = nullptr;
    QList<QPair<int, QString>> keyParts;
    static const char16_t kColumnsQuery[] = u"SELECT name, type, pk FROM pragma_table_info(?)";
    if (sqlite3_prepare16_v2(m_db, kColumnsQuery, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text16(statement, 1, info.name.utf16(), int(info.name.size() * 2), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            info.columns.append(name);
            info.types.append(
                declaredType(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1))));
            // pk is the column's place in the primary key counting from 1, and 0 for columns
            // outside it.
            if (const int part = sqlite3_column_int(statement, 2); part > 0)
                keyParts.append({part, name});
        }
    }
    sqlite3_finalize(statement);
    // Sorts by that place: pk 2 for B and 1 for A gives the key [A, B].
    std::sort(keyParts.begin(), keyParts.end());
    for (const auto &part : keyParts)
        info.primaryKey.append(part.second);
    // The returned pointer is into m_tables, which forgetSchema and useDatabase empty.
    return &*m_tables.insert(key, info);
}

QList<sql::ColumnOfTable> SqliteSession::columnKinds(const QString &table) {
    QList<sql::ColumnOfTable> columns;
    const TableInfo *info = tableInfo(table);
    if (!info)
        return columns;
    for (qsizetype i = 0; i < info->columns.size(); ++i) {
        const int adoType = info->types.at(i).adoType;
        // DBDate maps to Date; DBTimeStamp and Date both map to DateTime; every other type,
        // unknown ones included, is Other.
        const sql::ColumnKind kind = adoType == adotype::DBDate ? sql::ColumnKind::Date
                                     : adoType == adotype::DBTimeStamp || adoType == adotype::Date
                                         ? sql::ColumnKind::DateTime
                                         : sql::ColumnKind::Other;
        columns.append({info->columns.at(i), kind});
    }
    return columns;
}

void SqliteSession::forgetSchema() {
    m_tables.clear();
    m_adaptedBatches.clear();
    m_shapedBatches.clear();
}

const ColumnType &SqliteSession::declaredType(const char *declared) {
    static const ColumnType unknown;
    if (!declared || !*declared)
        return unknown;
    // Looked up without copying the text; only a new declaration is stored.
    auto found = m_declaredTypes.constFind(QByteArray::fromRawData(declared, qstrlen(declared)));
    if (found != m_declaredTypes.constEnd())
        return *found;
    // Copied here because the lookup key points at SQLite's column text, which SQLite may replace
    // on the next step.
    const QByteArray key(declared);
    return *m_declaredTypes.insert(key, columnTypeFromDeclaration(QString::fromUtf8(key)));
}

const QString &SqliteSession::nameText(const char *utf8) {
    static const QString none;
    if (!utf8)
        return none;
    // Looked up without copying the text; the same few names come back with every result.
    auto found = m_names.constFind(QByteArray::fromRawData(utf8, qstrlen(utf8)));
    if (found != m_names.constEnd())
        return *found;
    // Once kNameCacheSize names are held the whole cache is dropped rather than trimmed, which
    // bounds its size.
    if (m_names.size() >= kNameCacheSize)
        m_names.clear();
    const QByteArray key(utf8);
    return *m_names.insert(key, QString::fromUtf8(key));
}

QList<SchemaTable> SqliteSession::tables() {
    QList<SchemaTable> result;
    sqlite3_stmt *statement = nullptr;
    // Names beginning with sqlite_ are SQLite's own tables and are left out; unlike tableInfo, a
    // failure to prepare throws.
    static const char kQuery[] = "SELECT name, type FROM sqlite_schema WHERE type IN ('table','view') "
                                 "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name";
    if (sqlite3_prepare_v2(m_db, kQuery, -1, &statement, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, QString::fromLatin1(kQuery), m_database));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        SchemaTable table;
        table.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        table.isView =
            qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)), "view") == 0;
        result.append(table);
    }
    sqlite3_finalize(statement);
    return result;
}

QList<SchemaColumn> SqliteSession::columns(const QString &tableName) {
    QList<SchemaColumn> result;
    QStringList names;
    // An empty name lists the columns of every table and view; an unknown name gives an empty
    // list.
    if (tableName.isEmpty()) {
        for (const SchemaTable &table : tables())
            names.append(table.name);
    } else if (const TableInfo *info = tableInfo(tableName)) {
        names.append(info->name);
    }
    static const char16_t kQuery[] =
        u"SELECT cid, name, type, \"notnull\", dflt_value FROM pragma_table_info(?)";
    for (const QString &name : names) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare16_v2(m_db, kQuery, -1, &statement, nullptr) != SQLITE_OK)
            throw ProviderFailure(sqliteErrors(m_db, QString::fromUtf16(kQuery), m_database));
        sqlite3_bind_text16(statement, 1, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            SchemaColumn column;
            column.tableName = name;
            // cid counts from 0, ordinals from 1.
            column.ordinal = sqlite3_column_int(statement, 0) + 1;
            column.columnName =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
            const ColumnType type =
                declaredType(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)));
            // A declaration columnTypeFromDeclaration does not know is reported as VarChar of size
            // 8000.
            column.adoType = type.known ? type.adoType : adotype::VarChar;
            column.definedSize = type.known ? type.definedSize : 8000;
            column.precision = type.precision;
            column.scale = type.scale;
            column.nullable = sqlite3_column_int(statement, 3) == 0;
            // dflt_value is the default's SQL text as written in the table definition, and NULL
            // when the column has none.
            column.hasDefault = sqlite3_column_type(statement, 4) != SQLITE_NULL;
            if (column.hasDefault)
                column.defaultText =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 4)));
            result.append(column);
        }
        sqlite3_finalize(statement);
    }
    return result;
}

QStringList SqliteSession::primaryKey(const QString &table) {
    const TableInfo *info = tableInfo(table);
    // Empty for an unknown table and for one without a declared primary key.
    return info ? info->primaryKey : QStringList();
}

} // namespace vta::ado
