// The session's view of tables: the driver's catalog functions (SQLTables, SQLColumns,
// SQLPrimaryKeys), and the write-back of recordsets through bound parameters.

#include "platform/ado/odbc/OdbcSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/odbc/OdbcValues.h"
#include "platform/sqldialect/DeclaredNotes.h"
#include "platform/sqldialect/TextLiteral.h"

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

// Catalog text is names and notes, never a stored value.
QString textColumn(SQLHSTMT statement, SQLUSMALLINT column) {
    Variant value;
    readOdbcValue(TextConventions(), statement, column, 0, &value);
    return value.isNull() ? QString() : value.toString();
}

qint64 numberColumn(SQLHSTMT statement, SQLUSMALLINT column, bool *isNull = nullptr) {
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    SQLGetData(statement, column, SQL_C_SBIGINT, &value, 0, &indicator);
    if (isNull)
        *isNull = indicator == SQL_NULL_DATA;
    return indicator == SQL_NULL_DATA ? 0 : qint64(value);
}

// SQLWCHAR pointer and length for a catalog argument; an empty text is "any".
struct CatalogArgument {
    explicit CatalogArgument(const QString &text)
        : value(text) {}
    SQLWCHAR *data() const { return value.isNull() ? nullptr : sqlText(value); }
    SQLSMALLINT length() const { return value.isNull() ? 0 : SQLSMALLINT(value.size()); }
    QString value;
};

// Two text columns of a query, as a map (first column lower case); empty for no query.
QHash<QString, QString> pairs(SQLHDBC connection, int timeout, const QString &sql) {
    QHash<QString, QString> result;
    if (sql.isEmpty())
        return result;
    OdbcStatementHandle query(connection, timeout);
    if (!SQL_SUCCEEDED(SQLExecDirectW(query.get(), sqlText(sql), SQLINTEGER(sql.size()))))
        return result;
    while (SQL_SUCCEEDED(SQLFetch(query.get())))
        result.insert(textColumn(query.get(), 1).toLower(), textColumn(query.get(), 2));
    return result;
}

[[noreturn]] void invalidColumn(const QString &name) {
    throw ProviderFailure(
        serverError(native::InvalidColumn, QStringLiteral("Invalid column name '%1'.").arg(name), kSource));
}

[[noreturn]] void invalidObject(const QString &table) {
    throw ProviderFailure(
        serverError(native::InvalidObject, QStringLiteral("Invalid object name '%1'.").arg(table), kSource));
}

} // namespace

const OdbcSession::ColumnMeta *OdbcSession::TableInfo::column(const QString &name) const {
    for (const ColumnMeta &meta : columns) {
        if (meta.storedName.compare(name, Qt::CaseInsensitive) == 0 ||
            meta.declaredName.compare(name, Qt::CaseInsensitive) == 0)
            return &meta;
    }
    return nullptr;
}

const OdbcSession::ColumnMeta &OdbcSession::TableInfo::require(const QString &name) const {
    const ColumnMeta *meta = column(name);
    if (!meta)
        invalidColumn(name);
    return *meta;
}

// The catalogs read, kept for the next session of the same database: the program opens
// and closes connections to the same terminals over and over. Few databases at once.
constexpr int kKeptCatalogs = 64;

QHash<QString, std::shared_ptr<OdbcSession::Catalog>> &OdbcSession::keptCatalogs() {
    thread_local QHash<QString, std::shared_ptr<Catalog>> kept;
    return kept;
}

// What the kept catalog of a database holds: its tables, under the name they were asked
// by and the one they are stored under, the names asked for in the list of tables alone
// (found or not), in a steady order, and whether the whole list of tables. What the next
// session's version must cover to take them over.
OdbcSession::CatalogScope OdbcSession::keptScope(const QString &database) {
    const std::shared_ptr<Catalog> known = keptCatalogs().value(database);
    if (!known)
        return {};
    CatalogScope scope;
    for (auto table = known->tables.cbegin(); table != known->tables.cend(); ++table)
        scope.tables << table.key() << table->storedName;
    for (const NamedTables &named : std::as_const(known->namedTables))
        scope.tables << named.spellings;
    scope.tables.sort();
    scope.tables.removeDuplicates();
    scope.tableList = known->tableList.has_value();
    return scope;
}

// The kept catalog when its version was taken over what it holds now and has not
// changed; otherwise a new one, kept from now on. The kept catalog may hold tables read
// after its version was taken: its scope then differs from the one the version covers,
// and a session starts anew, after which the sessions that read the same tables share it
// again.
std::shared_ptr<OdbcSession::Catalog> OdbcSession::sharedCatalog(const QString &database,
                                                                 const QString &schema,
                                                                 const QString &version,
                                                                 const CatalogScope &versionOf) {
    auto fresh = std::make_shared<Catalog>();
    fresh->schema = schema;
    fresh->version = version;
    fresh->versionOf = versionOf;
    if (version.isEmpty())
        return fresh;
    auto &kept = keptCatalogs();
    const auto found = kept.constFind(database);
    if (found != kept.constEnd() && (*found)->version == version && (*found)->schema == schema &&
        (*found)->versionOf == versionOf)
        return *found;
    if (kept.size() >= kKeptCatalogs)
        kept.clear();
    kept.insert(database, fresh);
    return fresh;
}

// The database as the server found it: two names may differ only by case.
QString OdbcSession::catalogKey() const {
    const QChar separator(0x1f);
    return QStringList{m_server.engineName(),   m_target.location.host.toLower(),
                       m_target.location.port,  m_target.location.instance.toLower(),
                       m_target.login.database, m_target.login.user}
        .join(separator);
}

// Read at the session's first need: the schema its names resolve in, and the version of
// the catalog of the tables an earlier session read, which tells whether what it read
// still holds.
OdbcSession::Catalog &OdbcSession::catalog() {
    requireLive();
    if (m_catalog)
        return *m_catalog;
    const QString key = catalogKey();
    const CatalogScope scope = keptScope(key);
    QString schema;
    QString version;
    const QString sql = m_server.catalogStateQuery(scope.tables, scope.tableList);
    if (!sql.isEmpty()) {
        OdbcStatementHandle query(m_connection->get(), statementLimit());
        if (SQL_SUCCEEDED(SQLExecDirectW(query.get(), sqlText(sql), SQLINTEGER(sql.size()))) &&
            SQL_SUCCEEDED(SQLFetch(query.get()))) {
            schema = textColumn(query.get(), 1);
            version = textColumn(query.get(), 2);
        }
        if (schema.isEmpty())
            schema = QStringLiteral("public");
    }
    m_catalog = sharedCatalog(key, schema, version, scope);
    return *m_catalog;
}

void OdbcSession::leaveCatalog() {
    m_catalog.reset();
    m_descriptions.clear();
    m_catalogChangedInTransaction = false;
}

void OdbcSession::forgetCatalog() {
    if (m_catalog) {
        // the sessions that share it read the tables again, and no later one takes it
        m_catalog->version.clear();
        m_catalog->tables.clear();
        m_catalog->tableList.reset();
        m_catalog->namedTables.clear();
        m_catalog->descriptions.clear();
    }
    leaveCatalog();
}

QString OdbcSession::quoted(const QString &name) const {
    return m_server.quoteName(name);
}

const OdbcSession::TableInfo *OdbcSession::tableInfo(const QString &table) {
    Catalog &known = catalog();
    const QString key = table.toLower();
    if (auto found = known.tables.constFind(key); found != known.tables.constEnd())
        return &*found;
    const QString schema = known.schema;
    TableInfo info;
    QStringList declaredTypes; // per column: the T-SQL type the program wrote
    // a server that folds plain names to lower case keeps the case of a name created quoted
    const QStringList candidates =
        m_server.foldsNames() && key != table ? QStringList{key, table} : QStringList{table};
    for (const QString &candidate : candidates) {
        OdbcStatementHandle query(m_connection->get(), statementLimit());
        const CatalogArgument schemaArgument(schema.isEmpty() ? QString() : schema);
        const CatalogArgument tableArgument(candidate);
        const SQLRETURN rc =
            SQLColumnsW(query.get(), nullptr, 0, schemaArgument.data(), schemaArgument.length(),
                        tableArgument.data(), tableArgument.length(), nullptr, 0);
        if (!SQL_SUCCEEDED(rc))
            failWith(readDiagnostics(SQL_HANDLE_STMT, query.get()));
        while (SQL_SUCCEEDED(SQLFetch(query.get()))) {
            ColumnMeta meta;
            info.storedName = textColumn(query.get(), 3);
            meta.storedName = textColumn(query.get(), 4);
            meta.declaredName = meta.storedName;
            meta.sqlType = SQLSMALLINT(numberColumn(query.get(), 5));
            const QString typeName = textColumn(query.get(), 6);
            meta.columnSize = SQLULEN(numberColumn(query.get(), 7));
            meta.decimals = SQLSMALLINT(numberColumn(query.get(), 9));
            meta.nullable = numberColumn(query.get(), 11) != SQL_NO_NULLS;
            meta.defaultText = textColumn(query.get(), 13);
            meta.hasDefault = !meta.defaultText.isEmpty();
            meta.type =
                columnTypeFromOdbc(m_server.textConventions(), meta.sqlType, meta.columnSize, meta.decimals);
            // what the program declared: the server's own type name, or the note the
            // adapter left on the column (read below)
            const QString declared =
                m_server.declaredTypes() == DeclaredTypes::TypeName ? typeName : QString();
            info.columns.append(meta);
            declaredTypes.append(declared);
        }
        if (!info.columns.isEmpty())
            break;
    }
    if (info.columns.isEmpty())
        return nullptr;
    info.declaredName = info.storedName;
    if (m_server.declaredTypes() == DeclaredTypes::ProgramsNotes) {
        const QHash<QString, QString> notes =
            pairs(m_connection->get(), statementLimit(), m_server.columnNotesQuery(schema, info.storedName));
        // the table's own note: its name as the program wrote it
        if (notes.value(QString()).compare(info.storedName, Qt::CaseInsensitive) == 0)
            info.declaredName = notes.value(QString());
        for (qsizetype i = 0; i < info.columns.size(); ++i) {
            ColumnMeta &meta = info.columns[i];
            const QString note = notes.value(meta.storedName.toLower());
            const qsizetype separator = note.indexOf(QLatin1Char(sql::kNoteSeparator));
            if (separator > 0 && note.left(separator).compare(meta.storedName, Qt::CaseInsensitive) == 0) {
                meta.declaredName = note.left(separator);
                declaredTypes[i] = note.mid(separator + 1);
            }
        }
    }
    for (qsizetype i = 0; i < info.columns.size(); ++i) {
        ColumnMeta &meta = info.columns[i];
        const ColumnType named = columnTypeFromDeclaration(declaredTypes.at(i));
        if (named.known) {
            const qint64 size = meta.type.definedSize;
            meta.type.adoType = named.adoType;
            meta.type.definedSize = isTextType(named.adoType) && size > 0 ? size : named.definedSize;
            if (named.adoType == adotype::LongVarChar || named.adoType == adotype::LongVarWChar)
                meta.type.definedSize = named.definedSize;
            if (named.adoType == adotype::Currency) {
                meta.type.precision = 0;
                meta.type.scale = 0;
            }
        }
    }
    {
        OdbcStatementHandle query(m_connection->get(), statementLimit());
        const CatalogArgument schemaArgument(schema.isEmpty() ? QString() : schema);
        const CatalogArgument tableArgument(info.storedName);
        QList<QPair<qint64, QString>> parts;
        if (SQL_SUCCEEDED(SQLPrimaryKeysW(query.get(), nullptr, 0, schemaArgument.data(),
                                          schemaArgument.length(), tableArgument.data(),
                                          tableArgument.length()))) {
            while (SQL_SUCCEEDED(SQLFetch(query.get()))) {
                const QString column = textColumn(query.get(), 4);
                parts.append({numberColumn(query.get(), 5), column});
            }
        }
        std::sort(parts.begin(), parts.end());
        for (const auto &part : parts)
            info.primaryKey.append(part.second);
    }
    return &*known.tables.insert(key, info);
}

QHash<QString, QString> OdbcSession::tableNotes() {
    return pairs(m_connection->get(), statementLimit(), m_server.tableNotesQuery(catalog().schema));
}

QList<SchemaTable> OdbcSession::listedTables(const QString &pattern, const QHash<QString, QString> &notes,
                                             QStringList *storedNames) {
    const QString schema = catalog().schema;
    QList<SchemaTable> result;
    OdbcStatementHandle query(m_connection->get(), statementLimit());
    const CatalogArgument schemaArgument(schema.isEmpty() ? QString() : schema);
    const CatalogArgument tableArgument(pattern.isEmpty() ? QString() : pattern);
    const QString types = QStringLiteral("TABLE,VIEW");
    if (!SQL_SUCCEEDED(SQLTablesW(query.get(), nullptr, 0, schemaArgument.data(), schemaArgument.length(),
                                  tableArgument.data(), tableArgument.length(), sqlText(types),
                                  SQLSMALLINT(types.size()))))
        failWith(readDiagnostics(SQL_HANDLE_STMT, query.get()));
    while (SQL_SUCCEEDED(SQLFetch(query.get()))) {
        SchemaTable table;
        table.name = textColumn(query.get(), 3);
        table.isView = textColumn(query.get(), 4).compare(QLatin1String("VIEW"), Qt::CaseInsensitive) == 0;
        if (m_server.isSystemSchema(textColumn(query.get(), 2)))
            continue;
        if (storedNames)
            storedNames->append(table.name);
        const QString note = notes.value(table.name.toLower());
        if (note.compare(table.name, Qt::CaseInsensitive) == 0)
            table.name = note;
        result.append(table);
    }
    return result;
}

QList<SchemaTable> OdbcSession::tables() {
    Catalog &known = catalog();
    if (!known.tableList)
        known.tableList = listedTables(QString(), tableNotes());
    return *known.tableList;
}

// The administrator check asks whether one table exists, every session: the answer is
// kept under the name, so that the version of the catalog covers that name alone and not
// every relation of the schema. A server that folds names is asked for the folded
// spelling and the written one, as tableInfo looks them up.
QList<SchemaTable> OdbcSession::tablesNamed(const QString &name) {
    Catalog &known = catalog();
    if (known.tableList)
        return SessionBackend::tablesNamed(name);
    if (const auto found = known.namedTables.constFind(name); found != known.namedTables.constEnd())
        return found->tables;
    NamedTables named;
    const QString folded = name.toLower();
    named.spellings = m_server.foldsNames() && folded != name ? QStringList{folded, name} : QStringList{name};
    const QHash<QString, QString> notes = tableNotes();
    QStringList seen;
    for (const QString &spelling : std::as_const(named.spellings)) {
        // the name is a pattern to the driver: only the tables of that very name count
        QStringList stored;
        const QList<SchemaTable> found = listedTables(spelling, notes, &stored);
        for (qsizetype i = 0; i < found.size(); ++i) {
            if (stored.at(i).compare(name, Qt::CaseInsensitive) != 0 || seen.contains(stored.at(i)))
                continue;
            seen.append(stored.at(i));
            named.tables.append(found.at(i));
        }
    }
    for (const QString &stored : std::as_const(seen))
        if (!named.spellings.contains(stored))
            named.spellings.append(stored);
    return known.namedTables.insert(name, named)->tables;
}

QList<SchemaColumn> OdbcSession::columns(const QString &tableName) {
    QStringList names;
    if (tableName.isEmpty()) {
        for (const SchemaTable &table : tables())
            names.append(table.name);
    } else {
        names.append(tableName);
    }
    QList<SchemaColumn> result;
    for (const QString &name : names) {
        const TableInfo *info = tableInfo(name);
        if (!info)
            continue;
        int ordinal = 0;
        for (const ColumnMeta &meta : info->columns) {
            SchemaColumn column;
            column.tableName = info->declaredName;
            column.columnName = meta.declaredName;
            column.ordinal = ++ordinal;
            column.defaultText = meta.defaultText;
            column.hasDefault = meta.hasDefault;
            column.nullable = meta.nullable;
            column.adoType = meta.type.adoType;
            column.definedSize = meta.type.definedSize;
            column.precision = meta.type.precision;
            column.scale = meta.type.scale;
            result.append(column);
        }
    }
    return result;
}

QStringList OdbcSession::primaryKey(const QString &table) {
    const TableInfo *info = tableInfo(table);
    if (!info)
        return {};
    QStringList key;
    for (const QString &stored : info->primaryKey) {
        const ColumnMeta *meta = info->column(stored);
        key.append(meta ? meta->declaredName : stored);
    }
    return key;
}

void OdbcSession::bindValue(const ColumnMeta &meta, const Variant &value, QList<OdbcParameter> &parameters) {
    OdbcParameter parameter;
    if (!makeParameter(m_server.textConventions(), value,
                       {meta.sqlType, meta.columnSize, meta.decimals, meta.type.adoType}, &parameter))
        throw ProviderFailure(serverError(
            native::DateConversionFailed,
            QStringLiteral("Conversion failed when converting date and/or time from character string."),
            kSource));
    parameters.append(parameter);
}

// "k1 = ? AND k2 IS NULL ...": a Null key matches Null.
QString OdbcSession::keyCondition(const TableInfo &info, const QStringList &keyColumns, const Row &keyValues,
                                  QList<OdbcParameter> &parameters) {
    QStringList conditions;
    for (qsizetype i = 0; i < keyColumns.size(); ++i) {
        const ColumnMeta &meta = info.require(keyColumns.at(i));
        const Variant value = keyValues.value(i);
        if (value.isNull() || value.isEmpty()) {
            conditions.append(quoted(meta.storedName) + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(quoted(meta.storedName) + QStringLiteral(" = ?"));
            bindValue(meta, value, parameters);
        }
    }
    return conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
}

// Runs a statement with its parameters on the session's statement; the caller reads
// what it returns and resets the statement.
SQLHSTMT OdbcSession::runBound(const QString &sql, QList<OdbcParameter> &parameters) {
    keepSessionTimeout();
    m_statement->reset();
    SQLHSTMT statement = m_statement->get();
    if (!SQL_SUCCEEDED(bindParameters(statement, parameters)) ||
        SQLExecDirectW(statement, sqlText(sql), SQLINTEGER(sql.size())) == SQL_ERROR) {
        const QList<OdbcDiagnostic> records = readDiagnostics(SQL_HANDLE_STMT, statement);
        m_statement->reset();
        failWith(records);
    }
    return statement;
}

// The row as the table holds it now, found by its key, in the order of the result
// columns (Null for an expression); a row of Nulls when it cannot be found.
Row OdbcSession::storedRow(const TableInfo &info, const QStringList &keyColumns, const Row &keyValues,
                           const QList<ColumnInfo> &resultColumns) {
    QStringList selected;
    for (const ColumnInfo &column : resultColumns) {
        const ColumnMeta *meta = column.baseColumn.isEmpty() ? nullptr : info.column(column.baseColumn);
        selected.append(meta ? quoted(meta->storedName) : QStringLiteral("NULL"));
    }
    if (selected.isEmpty())
        selected.append(QStringLiteral("NULL"));
    QList<OdbcParameter> parameters;
    const QString where = keyCondition(info, keyColumns, keyValues, parameters);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(selected.join(u','), quoted(info.storedName), where);
    SQLHSTMT statement = runBound(sql, parameters);
    Row stored;
    const bool found = SQL_SUCCEEDED(SQLFetch(statement));
    for (qsizetype i = 0; i < resultColumns.size(); ++i) {
        Variant value = Variant::null();
        if (found)
            readOdbcValue(m_server.textConventions(), statement, SQLUSMALLINT(i + 1),
                          resultColumns.at(i).adoType, &value);
        stored.append(value);
    }
    m_statement->reset();
    return stored;
}

// Inserts the row, then reads it back by its key as the table now holds it (defaults,
// and whatever the table's triggers changed). A key column the insert leaves to the
// server is its identity, which the server's own insert statement gives.
Row OdbcSession::insertRow(const QString &table, const QStringList &columnNames, const Row &values,
                           const QList<ColumnInfo> &resultColumns) {
    const TableInfo *found = tableInfo(table);
    if (!found)
        invalidObject(table);
    const TableInfo info = *found; // later catalog reads may move the cached entry
    QStringList names;
    QList<OdbcParameter> parameters;
    for (qsizetype i = 0; i < columnNames.size(); ++i) {
        const ColumnMeta &meta = info.require(columnNames.at(i));
        names.append(quoted(meta.storedName));
        bindValue(meta, values.value(i), parameters);
    }
    // The new row's key: the values given, and at most one column the server fills.
    Row keyValues;
    QString generated;
    bool keyKnown = !info.primaryKey.isEmpty();
    for (const QString &key : info.primaryKey) {
        qsizetype given = -1;
        for (qsizetype i = 0; i < columnNames.size() && given < 0; ++i) {
            if (info.require(columnNames.at(i)).storedName == key)
                given = i;
        }
        if (given >= 0) {
            keyValues.append(values.value(given));
        } else {
            keyKnown = keyKnown && generated.isEmpty();
            generated = key;
            keyValues.append(Variant::null());
        }
    }
    const QString target = quoted(info.storedName);
    const QString insert =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(target, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
    QString sql = insert;
    if (keyKnown && !generated.isEmpty())
        sql = m_server.insertGivingKey(insert, quoted(generated));
    SQLHSTMT statement = runBound(sql, parameters);
    if (keyKnown && !generated.isEmpty()) {
        // the insert's own count may come first
        SQLSMALLINT columns = 0;
        while (SQL_SUCCEEDED(SQLNumResultCols(statement, &columns)) && columns == 0 &&
               SQL_SUCCEEDED(SQLMoreResults(statement))) {
        }
        Variant value = Variant::null();
        if (columns > 0 && SQL_SUCCEEDED(SQLFetch(statement)))
            readOdbcValue(m_server.textConventions(), statement, 1, info.require(generated).type.adoType,
                          &value);
        keyValues[info.primaryKey.indexOf(generated)] = value;
        keyKnown = !value.isNull();
    }
    m_statement->reset();
    if (keyKnown)
        return storedRow(info, info.primaryKey, keyValues, resultColumns);
    // Without a key the row cannot be told from its twins: it reads as it was sent.
    Row sent;
    for (const ColumnInfo &column : resultColumns) {
        const qsizetype given = column.baseColumn.isEmpty() ? -1 : columnNames.indexOf(column.baseColumn);
        sent.append(given >= 0 ? values.value(given) : Variant::null());
    }
    return sent;
}

qint64 OdbcSession::updateRow(const QString &table, const QStringList &columnNames, const Row &values,
                              const QStringList &keyColumns, const Row &keyValues) {
    const TableInfo *found = tableInfo(table);
    if (!found)
        invalidObject(table);
    const TableInfo &info = *found;
    QList<OdbcParameter> parameters;
    QStringList assignments;
    for (qsizetype i = 0; i < columnNames.size(); ++i) {
        const ColumnMeta &meta = info.require(columnNames.at(i));
        assignments.append(quoted(meta.storedName) + QStringLiteral(" = ?"));
        bindValue(meta, values.value(i), parameters);
    }
    const QString where = keyCondition(info, keyColumns, keyValues, parameters);
    const QString target = quoted(info.storedName);
    const QString sql = m_server.updateOneRow(target, assignments.join(u','), where);
    SQLHSTMT statement = runBound(sql, parameters);
    SQLLEN count = 0;
    SQLRowCount(statement, &count);
    m_statement->reset();
    return qint64(count);
}

} // namespace vta::ado
