#include "platform/ado/sqlite/SqliteSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/BaseColumns.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/StatementWords.h"
#include "platform/ado/sqlite/SqliteDatabaseFiles.h"
#include "platform/ado/sqlite/SqliteErrors.h"
#include "platform/ado/sqlite/SqliteIdentifiers.h"
#include "platform/ado/sqlite/SqliteValues.h"
#include "platform/sqldialect/BatchShapes.h"

#include <QScopeGuard>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <climits>

// Running T-SQL batches: adapting, compiling, running statement by statement, reading rows.
namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kSqliteSource);
constexpr int kStatementCacheSize = 128;
constexpr int kAdaptedBatchCacheSize = 256;
constexpr int kRecentTextCount = 512;

void typeFromValues(ResultSet &result, int column) {
    ColumnInfo &info = result.columns[column];
    qsizetype longest = 1;
    bool allDates = true;
    bool sawText = false;
    Variant::Type kind = Variant::Type::Null;
    bool wide = false;
    for (qsizetype r = 0; r < result.rows.size(); ++r) {
        const Variant v = result.rows.value(r, column);
        if (v.isNull())
            continue;
        if (kind == Variant::Type::Null)
            kind = v.type();
        if (v.type() == Variant::Type::String) {
            const QString text = v.toString();
            sawText = true;
            longest = std::max(longest, text.size());
            allDates = allDates && text.size() >= 19 && !parseIsoDateTime(text).isEmpty();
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
        for (qsizetype r = 0; r < result.rows.size(); ++r) {
            const Variant v = result.rows.value(r, column);
            if (!v.isNull())
                result.rows.setValue(r, column, parseIsoDateTime(v.toString()));
        }
        return;
    }
    info.adoType = adotype::VarChar;
    info.definedSize = longest;
}

} // namespace

bool SqliteSession::seenBefore(QSet<size_t> &recent, const QString &text) {
    const size_t hash = qHash(text);
    if (recent.contains(hash))
        return true;
    if (recent.size() >= kRecentTextCount)
        recent.clear();
    recent.insert(hash);
    return false;
}

// A copy (the texts are shared, not copied): a statement that changes the schema empties the
// cache of adapted batches while the batch runs.
SqliteSession::PreparedBatch SqliteSession::adapted(const QString &tsql) {
    auto found = m_adaptedBatches.constFind(tsql);
    if (found != m_adaptedBatches.constEnd())
        return *found;
    // A batch that only shares its shape with others is filled again each time: cheaper
    // than keeping every lookup's text.
    std::optional<PreparedBatch> ready = adaptedByShape(tsql);
    const bool byShape = ready.has_value();
    if (!byShape)
        ready = PreparedBatch{
            sql::adaptBatch(tsql, sql::Dialect::Sqlite, adaptOptions()), queriedTable(tsql), {}};
    if (!byShape || seenBefore(m_recentBatches, tsql)) {
        if (m_adaptedBatches.size() >= kAdaptedBatchCacheSize)
            m_adaptedBatches.clear();
        m_adaptedBatches.insert(tsql, *ready);
    }
    return std::move(*ready);
}

sql::AdaptOptions SqliteSession::adaptOptions() {
    sql::AdaptOptions options;
    options.currentDatabase = m_database;
    options.tableColumns = [this](const QString &table) { return columnKinds(table); };
    return options;
}

// A batch that differs from an earlier one only in its literals reuses that one's adaptation.
// The table a batch reads does not depend on its literals either: read from the shape.
std::optional<SqliteSession::PreparedBatch> SqliteSession::adaptedByShape(const QString &tsql) {
    const std::optional<sql::BatchShape> shape = sql::batchShape(tsql);
    if (!shape)
        return std::nullopt;
    auto found = m_shapedBatches.constFind(shape->text);
    if (found == m_shapedBatches.constEnd()) {
        if (m_shapedBatches.size() >= kAdaptedBatchCacheSize)
            m_shapedBatches.clear();
        try {
            ShapedBatch shaped{sql::adaptBatch(shape->text, sql::Dialect::Sqlite, adaptOptions()),
                               std::nullopt, queriedTable(shape->text)};
            shaped.parameterized = sql::parameterizedShape(shaped.batch, shape->literals.size());
            found = m_shapedBatches.insert(shape->text, std::move(shaped));
        } catch (const std::exception &) {
            return std::nullopt; // the batch itself says what is wrong
        }
    }
    if (found->parameterized) {
        sql::AdaptedBatch batch;
        batch.statements.append(*found->parameterized);
        return PreparedBatch{std::move(batch), found->source, std::move(shape->literals)};
    }
    std::optional<sql::AdaptedBatch> filled = sql::filledShape(found->batch, shape->literals);
    if (!filled)
        return std::nullopt;
    return PreparedBatch{std::move(*filled), found->source, {}};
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
    PreparedBatch ready;
    try {
        ready = adapted(tsql);
    } catch (const std::exception &e) {
        result.errors.append(serverError(native::SyntaxError, QString::fromUtf8(e.what()), kSource));
        return result;
    }
    const sql::AdaptedBatch &batch = ready.batch;
    attachOtherDatabases(batch.otherDatabases);
    const auto finalizeAtEnd = qScopeGuard([this] { finalizeBatchStatements(); });

    // As SQL Server compiles a whole batch first, a syntax error anywhere means that no
    // statement of it runs. Unknown tables are found only when each statement runs,
    // since an earlier statement of the batch may create them.
    for (const sql::Statement &statement : std::as_const(batch.statements)) {
        if (statement.kind != sql::StatementKind::Other && statement.kind != sql::StatementKind::Query)
            continue;
        QList<Error> errors;
        if (!prepared(statement.text, &errors) && isCompileError(errors)) {
            result.errors = errors;
            return result;
        }
    }
    // the statement's table stands for the batch's first query only
    const QueriedTable *source = ready.source ? &*ready.source : nullptr;
    for (const sql::Statement &statement : std::as_const(batch.statements)) {
        const bool firstQuery = statement.kind == sql::StatementKind::Query && source;
        // Only a batch of one bound query carries parameters.
        if (!runStatement(statement, firstQuery ? source : nullptr, ready.parameters, result))
            break;
        if (firstQuery)
            source = nullptr;
    }
    return result;
}

bool SqliteSession::runStatement(const sql::Statement &statement, const QueriedTable *source,
                                 const QStringList &parameters, BatchResult &result) {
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
            return runSql(statement.text, source, parameters, result);
        }
    } catch (const ProviderFailure &failure) {
        result.errors.append(failure.errors());
        // A BEGIN that could not start must not let the rest run outside a transaction.
        return statement.kind != sql::StatementKind::BeginTransaction;
    }
    return true;
}

bool SqliteSession::runSql(const QString &text, const QueriedTable *source, const QStringList &parameters,
                           BatchResult &result) {
    QList<Error> errors;
    sqlite3_stmt *statement = prepared(text, &errors);
    if (!statement) {
        result.errors.append(errors);
        return true;
    }
    // A kept statement must not hold on to this batch's texts, bound without a copy.
    const auto unbind = qScopeGuard([&] {
        if (!parameters.isEmpty())
            sqlite3_clear_bindings(statement);
    });
    QVarLengthArray<QString, 2> unescaped;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        QStringView content = QStringView(parameters.at(i)).sliced(1, parameters.at(i).size() - 2);
        if (content.contains(u'\'')) {
            unescaped.append(sql::literalContent(parameters.at(i)));
            content = unescaped.back();
        }
        if (sqlite3_bind_text16(statement, int(i + 1), content.utf16(), int(content.size() * 2),
                                SQLITE_STATIC) != SQLITE_OK) {
            result.errors.append(sqliteErrors(m_db, text, m_database));
            return true;
        }
    }
    startClock();
    int rc = SQLITE_DONE;
    if (sqlite3_column_count(statement) > 0 && !result.firstResult) {
        ResultSet rows = readResult(statement, source, &rc);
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
            forgetSchema();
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

sqlite3_stmt *SqliteSession::prepared(const QString &text, QList<Error> *errors, bool keep) {
    if (sqlite3_stmt *cached = m_statements.value(text))
        return cached;
    // The run asks for the statements in the order they were compiled: the search starts
    // after the one found last, so a long script does not search from the start each time.
    const qsizetype count = m_batchStatements.size();
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype at = (m_batchCursor + step) % count;
        if (m_batchStatements.at(at).first == text) {
            m_batchCursor = at + 1;
            return m_batchStatements.at(at).second;
        }
    }
    // A statement kept is compiled outside SQLite's small-block pool, which a statement
    // used once and finalized at once leaves to the next one.
    keep = keep || seenBefore(m_recentStatements, text);
    sqlite3_stmt *statement = nullptr;
    const void *tail = nullptr;
    const int rc = sqlite3_prepare16_v3(m_db, text.utf16(), int(text.size() * 2),
                                        keep ? SQLITE_PREPARE_PERSISTENT : 0, &statement, &tail);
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
    if (!keep) {
        m_batchStatements.append({text, statement});
        return statement;
    }
    if (m_statements.size() >= kStatementCacheSize)
        clearStatementCache();
    m_statements.insert(text, statement);
    return statement;
}

void SqliteSession::finalizeBatchStatements() {
    for (const auto &compiled : std::as_const(m_batchStatements))
        sqlite3_finalize(compiled.second);
    m_batchStatements.clear();
    m_batchCursor = 0;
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
        const QString sql = QStringLiteral("ATTACH DATABASE ? AS ") + quotedIdentifier(name.toLower());
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &attach, nullptr) == SQLITE_OK) {
            const QByteArray file = path.toUtf8();
            sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(attach) == SQLITE_DONE)
                m_attached.insert(name.toLower());
        }
        sqlite3_finalize(attach);
    }
}

ResultSet SqliteSession::readResult(sqlite3_stmt *statement, const QueriedTable *source, int *rc) {
    ResultSet result;
    // The columns are described after the first step: a statement kept from an earlier batch
    // is compiled anew there when a table changed since (on this connection or another), and
    // only then does it name the columns the table has now.
    *rc = sqlite3_step(statement);
    // A failed first step leaves its message on the connection, for the caller to read:
    // describing the columns below may run statements of its own, which would replace it.
    if (*rc != SQLITE_ROW && *rc != SQLITE_DONE)
        return result;
    const int count = sqlite3_column_count(statement);
    result.columns.resize(count);
    QList<bool> typedByValues(count, false);
    // How each column is read, settled once for the whole result rather than per value.
    struct ColumnReading {
        int adoType;
        int scale;
        qint64 definedSize;
        bool textAsStored; // a text is kept as SQLite's bytes
    };
    QVarLengthArray<ColumnReading, 32> readings(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo &column = result.columns[i];
        column.name = nameText(sqlite3_column_name(statement, i));
        const ColumnType &type = declaredType(sqlite3_column_decltype(statement, i));
        typedByValues[i] = !type.known;
        column.adoType = type.adoType;
        column.definedSize = type.definedSize;
        column.precision = type.precision;
        column.scale = type.scale;
        const int adoType = type.known ? type.adoType : 0;
        readings[i] = {adoType, type.scale, type.definedSize, readsTextAsStored(adoType)};
    }
    if (source)
        resolveBaseColumns(statement, *source, result.columns);
    for (; *rc == SQLITE_ROW; *rc = sqlite3_step(statement)) {
        StoredCell *cells = result.rows.appendRow(count);
        for (int i = 0; i < count; ++i) {
            const ColumnReading &reading = readings[i];
            const int storage = sqlite3_column_type(statement, i);
            if (storage == SQLITE_TEXT && reading.textAsStored) {
                const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                result.rows.keepText(cells[i], data, data ? sqlite3_column_bytes(statement, i) : 0);
                continue;
            }
            cells[i].value =
                readSqliteValue(statement, i, storage, reading.adoType, reading.scale, reading.definedSize);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (typedByValues.at(i))
            typeFromValues(result, i);
    }
    return result;
}

// Writing rows back takes the table from the statement, as on every engine, never from
// where SQLite says a column comes from (that would make a join's rows writable here and
// read-only on the servers). A table of another database stays read-only. SQLite writes
// no view: one whose columns all come from one table is written through to that table.
void SqliteSession::resolveBaseColumns(sqlite3_stmt *statement, const QueriedTable &source,
                                       QList<ColumnInfo> &columns) {
    if (!source.database.isEmpty() && source.database.compare(m_database, Qt::CaseInsensitive) != 0)
        return;
    const TableInfo *info = tableInfo(source.table);
    if (!info)
        return; // the statement reports the missing table itself
    const QList<qsizetype> positions = markBaseColumns(
        source, CatalogTable{info->name, info->columns, info->columns, info->primaryKey}, columns);
    if (!info->isView)
        return;
    QString viewed;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (positions.at(i) < 0)
            continue;
        const char *table = sqlite3_column_table_name(statement, int(i));
        const char *origin = sqlite3_column_origin_name(statement, int(i));
        const char *database = sqlite3_column_database_name(statement, int(i));
        const bool sameTable = viewed.isEmpty() || (table && viewed.compare(nameText(table)) == 0);
        if (!table || !origin || qstrcmp(database, "main") != 0 || !sameTable) {
            viewed.clear();
            break;
        }
        viewed = nameText(table);
        columns[i].baseColumn = nameText(origin);
    }
    const TableInfo *base = viewed.isEmpty() ? nullptr : tableInfo(viewed);
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (positions.at(i) < 0)
            continue;
        ColumnInfo &column = columns[i];
        column.baseTable = base ? base->name : QString();
        column.isKey = base && base->primaryKey.contains(column.baseColumn, Qt::CaseInsensitive);
        if (!base)
            column.baseColumn.clear();
    }
}

} // namespace vta::ado
