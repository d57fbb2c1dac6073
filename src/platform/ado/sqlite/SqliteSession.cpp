#include "platform/ado/sqlite/SqliteSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/sqlite/SqliteDatabaseFiles.h"
#include "platform/ado/sqlite/SqliteErrors.h"
#include "platform/ado/sqlite/SqliteFunctions.h"
#include "platform/ado/sqlite/SqliteValues.h"

#include <sqlite3.h>

#include <climits>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kSqliteSource);
constexpr int kStatementCacheSize = 128;
constexpr int kAdaptedBatchCacheSize = 256;
constexpr int kMasterBusyMs = 5000;

QString firstWord(const QString &text) {
    qsizetype begin = 0;
    while (begin < text.size() && (text.at(begin).isSpace() || text.at(begin) == u'('))
        ++begin;
    qsizetype end = begin;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    return text.mid(begin, end - begin).toUpper();
}

bool changesRows(const QString &text) {
    const QString word = firstWord(text);
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") ||
           word == QLatin1String("DELETE") || word == QLatin1String("REPLACE");
}

bool changesSchema(const QString &text) {
    const QString word = firstWord(text);
    return word == QLatin1String("CREATE") || word == QLatin1String("ALTER") || word == QLatin1String("DROP");
}

QString quoted(const QString &identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// The type of an expression column, decided from the values it returned.
void typeFromValues(ResultSet &result, int column) {
    ColumnInfo &info = result.columns[column];
    qsizetype longest = 1;
    bool allDates = true;
    bool sawText = false;
    Variant::Type kind = Variant::Type::Null;
    bool wide = false;
    for (const Row &row : result.rows) {
        const Variant &v = row.at(column);
        if (v.isNull())
            continue;
        if (kind == Variant::Type::Null)
            kind = v.type();
        if (v.type() == Variant::Type::String) {
            const QString text = v.toString();
            sawText = true;
            longest = std::max(longest, text.size());
            allDates = allDates && text.size() >= 19 && parseIsoDateTime(text).isValid();
        } else if (v.type() == Variant::Type::Integer) {
            wide = wide || v.toLongLong() > INT_MAX || v.toLongLong() < INT_MIN;
        } else if (v.type() == Variant::Type::Binary) {
            longest = std::max<qsizetype>(longest, v.toByteArray().size());
        }
    }
    switch (kind) {
    case Variant::Type::Null:
    case Variant::Type::Integer:
        info.adoType = wide ? adotype::BigInt : adotype::Integer;
        info.definedSize = wide ? 8 : 4;
        return;
    case Variant::Type::Double:
        info.adoType = adotype::Double;
        info.definedSize = 8;
        return;
    case Variant::Type::Binary:
        info.adoType = adotype::VarBinary;
        info.definedSize = longest;
        return;
    default:
        break;
    }
    if (sawText && allDates) {
        info.adoType = adotype::DBTimeStamp;
        info.definedSize = 16;
        for (Row &row : result.rows) {
            if (!row.at(column).isNull())
                row[column] = Variant(parseIsoDateTime(row.at(column).toString()));
        }
        return;
    }
    info.adoType = adotype::VarChar;
    info.definedSize = longest;
}

} // namespace

sqlite3 *SqliteSession::openConfigured(const QString &filePath, const QString &databaseName) {
    sqlite3 *db = nullptr;
    const QByteArray path = filePath.isEmpty() ? QByteArrayLiteral(":memory:") : filePath.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kMasterBusyMs);
        rc = registerSqlServerSemantics(db);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !filePath.isEmpty())
        rc =
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sin memoria");
        sqlite3_close_v2(db);
        throw ProviderFailure(cannotOpenDatabase(
            databaseName, QStringLiteral("(El archivo %1 no se pudo abrir como base de datos: %2.)")
                              .arg(filePath, reason)));
    }
    return db;
}

SqliteSession::SqliteSession(const QString &folder, const QString &filePath)
    : m_db(openConfigured(filePath,
                          filePath.isEmpty() ? QStringLiteral("master") : databaseNameOfFile(filePath)))
    , m_folder(folder)
    , m_database(filePath.isEmpty() ? QStringLiteral("master") : databaseNameOfFile(filePath)) {
    sqlite3_progress_handler(m_db, 4096, &SqliteSession::progress, this);
    m_clock.start();
    applySettings(m_settings);
}

SqliteSession::~SqliteSession() {
    clearStatementCache();
    if (m_transactionCount > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void SqliteSession::useDatabase(const QString &name) {
    if (name.compare(m_database, Qt::CaseInsensitive) == 0)
        return;
    if (m_transactionCount > 0)
        throw ProviderFailure(
            Error(errnum::Unspecified, 0, QStringLiteral("25000"),
                  QStringLiteral("No se puede cambiar a la base de datos %1 con una transacción "
                                 "abierta.")
                      .arg(name),
                  kSource));
    const QString path = findDatabaseFile(m_folder, name);
    if (path.isEmpty())
        throw ProviderFailure(cannotOpenDatabase(name));
    sqlite3 *db = openConfigured(path, name);
    clearStatementCache();
    sqlite3_close_v2(m_db);
    m_db = db;
    m_database = databaseNameOfFile(path);
    m_tables.clear();
    m_attached.clear();
    m_adaptedBatches.clear();
    sqlite3_progress_handler(m_db, 4096, &SqliteSession::progress, this);
    applySettings(m_settings);
}

void SqliteSession::applySettings(const SessionSettings &settings) {
    m_settings = settings;
    // Waiting for another workstation's lock counts against the command's time; a
    // command without limit waits as long as it takes.
    const qint64 busyMs =
        settings.commandTimeoutSeconds > 0 ? qint64(settings.commandTimeoutSeconds) * 1000 : INT_MAX;
    sqlite3_busy_timeout(m_db, int(std::min<qint64>(busyMs, INT_MAX)));
}

const sql::AdaptedBatch &SqliteSession::adapted(const QString &tsql) {
    auto found = m_adaptedBatches.constFind(tsql);
    if (found != m_adaptedBatches.constEnd())
        return *found;
    if (m_adaptedBatches.size() >= kAdaptedBatchCacheSize)
        m_adaptedBatches.clear();
    sql::AdaptOptions options;
    options.currentDatabase = m_database;
    return *m_adaptedBatches.insert(tsql, sql::adaptBatch(tsql, sql::Dialect::Sqlite, options));
}

BatchResult SqliteSession::executeBatch(const QString &tsql) {
    BatchResult result;
    if (tsql.contains(QChar(0))) {
        result.errors.append(
            serverError(native::SyntaxError,
                        QStringLiteral("Incorrect syntax: the statement holds a NUL character "
                                       "(code 0), which cannot travel in a statement's text."),
                        kSource));
        return result;
    }
    const sql::AdaptedBatch *batch = nullptr;
    try {
        batch = &adapted(tsql);
    } catch (const std::exception &e) {
        result.errors.append(serverError(native::SyntaxError, QString::fromUtf8(e.what()), kSource));
        return result;
    }
    attachOtherDatabases(batch->otherDatabases);

    // As SQL Server compiles a whole batch first, a syntax error anywhere means that no
    // statement of it runs. Unknown tables are found only when each statement runs,
    // since an earlier statement of the batch may create them.
    for (const sql::Statement &statement : batch->statements) {
        if (statement.kind != sql::StatementKind::Other && statement.kind != sql::StatementKind::Query)
            continue;
        QList<Error> errors;
        if (!prepared(statement.text, &errors) && isCompileError(errors)) {
            result.errors = errors;
            return result;
        }
    }
    for (const sql::Statement &statement : batch->statements) {
        if (!runStatement(statement, result))
            break;
    }
    return result;
}

bool SqliteSession::runStatement(const sql::Statement &statement, BatchResult &result) {
    try {
        switch (statement.kind) {
        case sql::StatementKind::Ignored:
            return true;
        case sql::StatementKind::BeginTransaction:
            beginTransaction();
            return true;
        case sql::StatementKind::CommitTransaction:
            commitTransaction();
            return true;
        case sql::StatementKind::RollbackTransaction:
            rollbackTransaction();
            return true;
        case sql::StatementKind::Other:
        case sql::StatementKind::Query:
            return runSql(statement.text, statement.kind, result);
        }
    } catch (const ProviderFailure &failure) {
        result.errors.append(failure.errors());
        // A BEGIN that could not start must not let the rest run outside a transaction.
        return statement.kind != sql::StatementKind::BeginTransaction;
    }
    return true;
}

bool SqliteSession::runSql(const QString &text, sql::StatementKind, BatchResult &result) {
    QList<Error> errors;
    sqlite3_stmt *statement = prepared(text, &errors);
    if (!statement) {
        result.errors.append(errors);
        return true;
    }
    startClock();
    int rc = SQLITE_DONE;
    if (sqlite3_column_count(statement) > 0 && !result.firstResult) {
        ResultSet rows = readResult(statement, &rc);
        if (rc == SQLITE_DONE)
            result.firstResult = std::move(rows);
    } else {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
    }
    stopClock();
    if (rc == SQLITE_DONE) {
        if (changesRows(text))
            result.recordsAffected = std::max<qint64>(result.recordsAffected, 0) + sqlite3_changes64(m_db);
        if (changesSchema(text))
            m_tables.clear();
        sqlite3_reset(statement);
        return true;
    }
    result.errors.append(sqliteErrors(m_db, text, m_database));
    sqlite3_reset(statement);
    // SQLite ends the whole transaction after some failures (a full disk ...).
    if (m_transactionCount > 0 && sqlite3_get_autocommit(m_db))
        m_transactionCount = 0;
    return (rc & 0xff) != SQLITE_INTERRUPT; // a timeout cancels the rest of the batch
}

sqlite3_stmt *SqliteSession::prepared(const QString &text, QList<Error> *errors) {
    if (sqlite3_stmt *cached = m_statements.value(text))
        return cached;
    sqlite3_stmt *statement = nullptr;
    const void *tail = nullptr;
    const int rc = sqlite3_prepare16_v3(m_db, text.utf16(), int(text.size() * 2), SQLITE_PREPARE_PERSISTENT,
                                        &statement, &tail);
    if (rc != SQLITE_OK) {
        *errors = sqliteErrors(m_db, text, m_database);
        return nullptr;
    }
    if (!statement)
        return nullptr; // nothing but blanks or comments
    const qsizetype used =
        (static_cast<const char16_t *>(tail) - reinterpret_cast<const char16_t *>(text.utf16()));
    const QString rest = text.mid(used).trimmed();
    if (!rest.isEmpty() && rest != QLatin1String(";")) {
        sqlite3_finalize(statement);
        *errors = {serverError(native::SyntaxError,
                               QStringLiteral("Incorrect syntax near '%1'.").arg(rest.left(30)), kSource)};
        return nullptr;
    }
    if (m_statements.size() >= kStatementCacheSize)
        clearStatementCache();
    m_statements.insert(text, statement);
    return statement;
}

void SqliteSession::clearStatementCache() {
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

void SqliteSession::attachOtherDatabases(const QStringList &names) {
    for (const QString &name : names) {
        if (name.compare(m_database, Qt::CaseInsensitive) == 0 || m_attached.contains(name.toLower()))
            continue;
        // SQLite attaches only outside a transaction; inside one the statements that
        // name the database fail as invalid objects.
        if (!sqlite3_get_autocommit(m_db))
            continue;
        const QString path = findDatabaseFile(m_folder, name);
        if (path.isEmpty())
            continue;
        sqlite3_stmt *attach = nullptr;
        const QString sql = QStringLiteral("ATTACH DATABASE ? AS ") + quoted(name.toLower());
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &attach, nullptr) == SQLITE_OK) {
            const QByteArray file = path.toUtf8();
            sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(attach) == SQLITE_DONE)
                m_attached.insert(name.toLower());
        }
        sqlite3_finalize(attach);
    }
}

ResultSet SqliteSession::readResult(sqlite3_stmt *statement, int *rc) {
    ResultSet result;
    const int count = sqlite3_column_count(statement);
    result.columns.resize(count);
    QList<bool> typedByValues(count, false);
    const char *lastTable = nullptr;
    const TableInfo *lastInfo = nullptr; // valid until the next tableInfo call
    for (int i = 0; i < count; ++i) {
        ColumnInfo &column = result.columns[i];
        column.name = QString::fromUtf8(sqlite3_column_name(statement, i));
        const ColumnType &type = declaredType(sqlite3_column_decltype(statement, i));
        typedByValues[i] = !type.known;
        column.adoType = type.adoType;
        column.definedSize = type.definedSize;
        column.precision = type.precision;
        column.scale = type.scale;
        const char *table = sqlite3_column_table_name(statement, i);
        const char *origin = sqlite3_column_origin_name(statement, i);
        const char *database = sqlite3_column_database_name(statement, i);
        if (table && origin && database && qstrcmp(database, "main") == 0) {
            column.baseColumn = QString::fromUtf8(origin);
            // Columns of one table come one after the other: look the table up once.
            if (!lastTable || qstrcmp(lastTable, table) != 0) {
                lastTable = table;
                lastInfo = tableInfo(QString::fromUtf8(table));
            }
            column.baseTable = lastInfo ? lastInfo->name : QString::fromUtf8(table);
            column.isKey = lastInfo && lastInfo->primaryKey.contains(column.baseColumn, Qt::CaseInsensitive);
        }
    }
    while ((*rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            const ColumnInfo &column = result.columns.at(i);
            row.append(readSqliteValue(statement, i, typedByValues.at(i) ? 0 : column.adoType, column.scale,
                                       column.definedSize));
        }
        result.rows.append(std::move(row));
    }
    for (int i = 0; i < count; ++i) {
        if (typedByValues.at(i))
            typeFromValues(result, i);
    }
    return result;
}

const SqliteSession::TableInfo *SqliteSession::tableInfo(const QString &table) {
    const QString key = table.toLower();
    auto found = m_tables.constFind(key);
    if (found != m_tables.constEnd())
        return &*found;
    TableInfo info;
    sqlite3_stmt *statement = nullptr;
    static const char16_t kNameQuery[] =
        u"SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND lower(name) = lower(?)";
    if (sqlite3_prepare16_v2(m_db, kNameQuery, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text16(statement, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            info.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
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
            if (const int part = sqlite3_column_int(statement, 2); part > 0)
                keyParts.append({part, name});
        }
    }
    sqlite3_finalize(statement);
    std::sort(keyParts.begin(), keyParts.end());
    for (const auto &part : keyParts)
        info.primaryKey.append(part.second);
    return &*m_tables.insert(key, info);
}

const ColumnType &SqliteSession::declaredType(const char *declared) {
    static const ColumnType unknown;
    if (!declared || !*declared)
        return unknown;
    // Looked up without copying the text; only a new declaration is stored.
    auto found = m_declaredTypes.constFind(QByteArray::fromRawData(declared, qstrlen(declared)));
    if (found != m_declaredTypes.constEnd())
        return *found;
    const QByteArray key(declared);
    return *m_declaredTypes.insert(key, columnTypeFromDeclaration(QString::fromUtf8(key)));
}

void SqliteSession::execOrThrow(const char *sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, QString::fromLatin1(sql), m_database));
}

void SqliteSession::startClock() {
    m_deadlineMs = m_settings.commandTimeoutSeconds > 0
                       ? m_clock.elapsed() + qint64(m_settings.commandTimeoutSeconds) * 1000
                       : -1;
}

void SqliteSession::stopClock() {
    m_deadlineMs = -1;
}

int SqliteSession::progress(void *session) {
    auto *self = static_cast<SqliteSession *>(session);
    return self->m_deadlineMs >= 0 && self->m_clock.elapsed() > self->m_deadlineMs ? 1 : 0;
}

int SqliteSession::beginTransaction() {
    // IMMEDIATE takes the write lock at once (waiting for another workstation as long as
    // the busy time allows), so a transaction never fails half-way for a lock upgrade.
    if (m_transactionCount == 0)
        execOrThrow("BEGIN IMMEDIATE");
    return ++m_transactionCount;
}

int SqliteSession::commitTransaction() {
    if (m_transactionCount == 0)
        throw ProviderFailure(
            serverError(native::CommitWithoutBegin,
                        QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN "
                                       "TRANSACTION."),
                        kSource));
    if (m_transactionCount == 1)
        execOrThrow("COMMIT");
    return --m_transactionCount;
}

int SqliteSession::rollbackTransaction() {
    if (m_transactionCount == 0)
        throw ProviderFailure(
            serverError(native::RollbackWithoutBegin,
                        QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN "
                                       "TRANSACTION."),
                        kSource));
    m_transactionCount = 0;
    if (!sqlite3_get_autocommit(m_db))
        execOrThrow("ROLLBACK");
    return 0;
}

Variant SqliteSession::lastIdentity() const {
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    return id == 0 ? Variant::null() : Variant(id);
}

QList<SchemaTable> SqliteSession::tables() {
    QList<SchemaTable> result;
    sqlite3_stmt *statement = nullptr;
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
            column.ordinal = sqlite3_column_int(statement, 0) + 1;
            column.columnName =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
            const ColumnType type =
                declaredType(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)));
            column.adoType = type.known ? type.adoType : adotype::VarChar;
            column.definedSize = type.known ? type.definedSize : 8000;
            column.precision = type.precision;
            column.scale = type.scale;
            column.nullable = sqlite3_column_int(statement, 3) == 0;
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
    return info ? info->primaryKey : QStringList();
}

namespace {

// Binds values for the named columns of a table, converting each to its column's type.
void bindAll(sqlite3_stmt *statement, int firstIndex, const Row &values, const QList<int> &types) {
    for (int i = 0; i < values.size(); ++i) {
        if (!bindSqliteValue(statement, firstIndex + i, values.at(i), types.value(i))) {
            sqlite3_finalize(statement);
            throw ProviderFailure(
                serverError(native::DateConversionFailed,
                            QStringLiteral("Conversion failed when converting date and/or time from "
                                           "character string."),
                            kSource));
        }
    }
}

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
    const TableInfo *info = tableInfo(table);
    if (!info)
        throw ProviderFailure(serverError(native::InvalidObject,
                                          QStringLiteral("Invalid object name '%1'.").arg(table), kSource));
    QStringList quotedNames;
    QList<int> types;
    for (const QString &name : columnNames) {
        quotedNames.append(quoted(name));
        types.append(columnTypeIn(info->columns, info->types, name));
    }
    const QString sql = columnNames.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(info->name))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(info->name), quotedNames.join(u','),
                                       QStringList(columnNames.size(), QStringLiteral("?")).join(u','));
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &statement, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, sql, m_database));
    bindAll(statement, 1, values, types);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        const QList<Error> errors = sqliteErrors(m_db, sql, m_database);
        sqlite3_finalize(statement);
        throw ProviderFailure(errors);
    }
    sqlite3_finalize(statement);

    // Read the row back, so identity and defaults show as the table holds them.
    const qint64 rowid = sqlite3_last_insert_rowid(m_db);
    QStringList selected;
    for (const ColumnInfo &column : resultColumns)
        selected.append(column.baseColumn.isEmpty() ? QStringLiteral("NULL") : quoted(column.baseColumn));
    const QString query =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selected.join(u','), quoted(info->name));
    Row stored;
    if (sqlite3_prepare16_v2(m_db, query.utf16(), int(query.size() * 2), &statement, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, query, m_database));
    sqlite3_bind_int64(statement, 1, rowid);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < resultColumns.size(); ++i)
            stored.append(readSqliteValue(statement, i, resultColumns.at(i).adoType,
                                          resultColumns.at(i).scale, resultColumns.at(i).definedSize));
    } else {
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
        assignments.append(quoted(name) + QStringLiteral(" = ?"));
        types.append(typeOf(name));
    }
    QStringList conditions;
    QList<int> keyTypes;
    for (const QString &name : keyColumns) {
        const int type = typeOf(name);
        // Dates compare as instants, whatever text form they were stored in.
        const bool date = type == adotype::DBTimeStamp || type == adotype::DBDate;
        conditions.append(date ? QStringLiteral("julianday(%1) IS julianday(?)").arg(quoted(name))
                               : quoted(name) + QStringLiteral(" IS ?"));
        keyTypes.append(type);
    }
    // One row at most, even when the table has no key and two rows read alike.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 LIMIT 1)")
            .arg(quoted(info->name), assignments.join(QStringLiteral(", ")),
                 conditions.join(QStringLiteral(" AND ")));
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &statement, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, sql, m_database));
    bindAll(statement, 1, values, types);
    bindAll(statement, int(values.size()) + 1, keyValues, keyTypes);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        const QList<Error> errors = sqliteErrors(m_db, QStringLiteral("UPDATE"), m_database);
        sqlite3_finalize(statement);
        throw ProviderFailure(errors);
    }
    sqlite3_finalize(statement);
    return sqlite3_changes64(m_db);
}

} // namespace vta::ado
