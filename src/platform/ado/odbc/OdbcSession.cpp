#include "platform/ado/odbc/OdbcSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/BaseColumns.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/StatementWords.h"
#include "platform/ado/odbc/OdbcBlockReader.h"
#include "platform/ado/odbc/OdbcValues.h"
#include "platform/sqldialect/BatchShapes.h"
#include "platform/sqldialect/SqlLexer.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);
constexpr int kBatchCacheSize = 256;

bool isRunnable(const sql::Statement &statement) {
    return statement.kind == sql::StatementKind::Other || statement.kind == sql::StatementKind::Query;
}

// The type of a text or number column that no table declares, read from its values as
// SQL Server would have typed the expression: text as varchar of its longest value.
void typeFromValues(ResultSet &result, int column) {
    ColumnInfo &info = result.columns[column];
    qsizetype longest = 1;
    for (qsizetype r = 0; r < result.rows.size(); ++r) {
        const Variant v = result.rows.value(r, column);
        if (v.type() == Variant::Type::String)
            longest = std::max(longest, v.toString().size());
    }
    info.adoType = adotype::VarChar;
    info.definedSize = longest;
}

int isolationAttribute(int level) {
    switch (level) {
    case isolation::ReadUncommitted:
        return SQL_TXN_READ_UNCOMMITTED;
    case isolation::RepeatableRead:
        return SQL_TXN_REPEATABLE_READ;
    case isolation::Serializable:
        return SQL_TXN_SERIALIZABLE;
    default:
        return SQL_TXN_READ_COMMITTED;
    }
}

} // namespace

OdbcSession::OdbcSession(OdbcTarget target)
    : m_target(std::move(target))
    , m_server(odbcServer(m_target.kind))
    , m_limitsBySession(!m_server.sessionTimeoutStatement(0).isEmpty()) {
    if (!m_server.foldsNames()) {
        connect();
        return;
    }
    // A server that folds names finds a database whatever case the program writes it in;
    // one created with capitals is still found by its exact name.
    const QString requested = m_target.login.database;
    m_target.login.database = requested.toLower();
    try {
        connect();
    } catch (const ProviderFailure &failure) {
        const bool missing = !failure.errors().isEmpty() &&
                             failure.errors().first().NativeError() == native::CannotOpenDatabase;
        if (!missing || requested == requested.toLower())
            throw ProviderFailure(failure.errors().first().NativeError() == native::CannotOpenDatabase
                                      ? QList<Error>{cannotOpen(requested)}
                                      : failure.errors());
        m_target.login.database = requested;
        try {
            connect();
        } catch (const ProviderFailure &) {
            throw ProviderFailure(cannotOpen(requested));
        }
    }
}

Error OdbcSession::cannotOpen(const QString &database) const {
    return serverError(native::CannotOpenDatabase,
                       QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed. "
                                      "(Servidor %2.)")
                           .arg(database, m_target.serverName),
                       kSource);
}

OdbcSession::~OdbcSession() {
    if (m_transactionCount > 0 && !m_lost && m_connection)
        SQLEndTran(SQL_HANDLE_DBC, m_connection->get(), SQL_ROLLBACK);
    m_statement.reset();
    m_connection.reset();
}

void OdbcSession::connect() {
    auto connection = std::make_unique<OdbcConnectionHandle>();
    if (!connection->get())
        throw ProviderFailure(
            serverError(native::ServerNotFound,
                        QStringLiteral("No se puede conectar con el servidor %1: unixODBC no "
                                       "pudo preparar la conexión.")
                            .arg(m_target.serverName),
                        kSource));
    const SQLULEN timeout = SQLULEN(m_target.settings.loginTimeoutSeconds);
    SQLSetConnectAttr(connection->get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
    SQLSetConnectAttr(connection->get(), SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout),
                      0);
    m_target.login.statementTimeoutSeconds =
        m_limitsBySession ? qMax(0, m_settings.commandTimeoutSeconds) : 0;
    const QString text = m_server.connectionString(m_target.location, m_target.login, m_target.settings);
    const SQLRETURN rc =
        SQLDriverConnectW(connection->get(), nullptr, sqlText(text), SQLSMALLINT(text.size()), nullptr, 0,
                          nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        QList<OdbcDiagnostic> records = readDiagnostics(SQL_HANDLE_DBC, connection->get());
        for (OdbcDiagnostic &record : records) {
            if (record.sqlState == QLatin1String("IM002") || record.sqlState == QLatin1String("IM003"))
                record.message = QStringLiteral("el controlador ODBC \"%1\" no está instalado o no se puede "
                                                "cargar (%2)")
                                     .arg(m_server.driverName(m_target.settings), record.message);
        }
        throw ProviderFailure(
            connectFailure(m_target.serverName, m_target.login.database, m_target.login.user, records));
    }
    connection->connected = true;
    auto statement = std::make_unique<OdbcStatementHandle>(connection->get(), statementLimit());
    if (!statement->valid())
        failWith(readDiagnostics(SQL_HANDLE_DBC, connection->get()));
    // Statements are sent as written: no ODBC escape processing.
    SQLSetStmtAttr(statement->get(), SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    m_statement = std::move(statement);
    m_connection = std::move(connection);
    m_lost = false;
    m_transactionCount = 0;
    m_sessionTimeout = m_limitsBySession ? m_target.login.statementTimeoutSeconds : -1;
    m_timeoutBeforeTransaction.reset();
    leaveCatalog();
    m_attached.clear();
    applySettings(m_settings);
}

void OdbcSession::requireLive() const {
    if (m_lost || !m_connection)
        throw ProviderFailure(connectionLost(kSource));
}

QList<OdbcDiagnostic> OdbcSession::diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    QList<OdbcDiagnostic> records = readDiagnostics(type, handle);
    if (m_server.isConnectionLost(records)) {
        m_lost = true;
        m_transactionCount = 0;
        throw ProviderFailure(connectionLost(kSource));
    }
    return records;
}

void OdbcSession::failWith(const QList<OdbcDiagnostic> &records) {
    if (m_server.isConnectionLost(records)) {
        m_lost = true;
        m_transactionCount = 0;
        throw ProviderFailure(connectionLost(kSource));
    }
    QList<Error> errors = m_server.statementErrors(records);
    if (errors.isEmpty())
        errors.append(
            serverError(0, QStringLiteral("El controlador ODBC informó un error sin detalle."), kSource));
    throw ProviderFailure(errors);
}

void OdbcSession::useDatabase(const QString &name) {
    requireLive();
    if (name.compare(m_target.login.database, Qt::CaseInsensitive) == 0)
        return;
    if (m_transactionCount > 0)
        throw ProviderFailure(Error(errnum::Unspecified, 0, QStringLiteral("25000"),
                                    QStringLiteral("No se puede cambiar a la base de datos %1 con una "
                                                   "transacción abierta.")
                                        .arg(name),
                                    kSource));
    const QString use = m_server.useDatabaseStatement(name);
    if (!use.isEmpty()) {
        try {
            runPlain(use);
        } catch (const ProviderFailure &failure) {
            // SQL Server says 911 for USE; the program tests for the login's 4060
            if (!failure.errors().isEmpty() && failure.errors().first().NativeError() == 911)
                throw ProviderFailure(
                    serverError(native::CannotOpenDatabase,
                                QStringLiteral("Cannot open database \"%1\" requested by the "
                                               "login. The login failed.")
                                    .arg(name),
                                kSource));
            throw;
        }
        m_target.login.database = name;
        leaveCatalog();
        return;
    }
    // One database per connection: a new one, the old kept on failure.
    OdbcTarget previous = m_target;
    auto oldConnection = std::move(m_connection);
    auto oldStatement = std::move(m_statement);
    m_target.login.database = m_server.foldsNames() ? name.toLower() : name;
    try {
        connect();
    } catch (...) {
        m_target = previous;
        m_connection = std::move(oldConnection);
        m_statement = std::move(oldStatement);
        throw;
    }
    oldStatement.reset();
    m_batches.clear();
    m_shapedBatches.clear();
}

void OdbcSession::applySettings(const SessionSettings &settings) {
    m_settings = settings;
    if (!m_statement)
        return;
    // a limit kept by the session is sent before the next statement that needs it
    if (!m_limitsBySession)
        SQLSetStmtAttr(m_statement->get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(statementLimit())), 0);
    if (m_transactionCount == 0)
        SQLSetConnectAttr(m_connection->get(), SQL_ATTR_TXN_ISOLATION,
                          reinterpret_cast<SQLPOINTER>(SQLULEN(isolationAttribute(settings.isolationLevel))),
                          0);
}

int OdbcSession::statementLimit() const {
    return m_limitsBySession ? 0 : qMax(0, m_settings.commandTimeoutSeconds);
}

// Sets the session's limit when the server holds another, before a statement of the
// program: a connection's limit may change several times before it runs one (the check of
// a terminal), and catalog reads wait for no lock. A SET inside a transaction is undone by
// its rollback: the value it replaced is kept for rollbackTransaction.
void OdbcSession::keepSessionTimeout() {
    const int wanted = qMax(0, m_settings.commandTimeoutSeconds);
    if (!m_limitsBySession || wanted == m_sessionTimeout || m_lost || !m_connection)
        return;
    const int before = m_sessionTimeout;
    m_sessionTimeout = -1; // not known until the server took the new one
    runPlain(m_server.sessionTimeoutStatement(wanted));
    if (m_transactionCount > 0 && !m_timeoutBeforeTransaction)
        m_timeoutBeforeTransaction = before;
    m_sessionTimeout = wanted;
}

void OdbcSession::runPlain(const QString &sql) {
    requireLive();
    m_statement->reset();
    const SQLRETURN rc = SQLExecDirectW(m_statement->get(), sqlText(sql), SQLINTEGER(sql.size()));
    if (rc == SQL_ERROR)
        failWith(readDiagnostics(SQL_HANDLE_STMT, m_statement->get()));
    while (SQL_SUCCEEDED(SQLMoreResults(m_statement->get()))) {
    }
    m_statement->reset();
}

BatchResult OdbcSession::executeBatch(const QString &tsql) {
    requireLive();
    if (tsql.contains(QChar(0))) {
        BatchResult result;
        result.errors.append(
            serverError(native::SyntaxError,
                        QStringLiteral("Incorrect syntax: the statement holds a NUL character "
                                       "(code 0), which cannot travel in a statement's text."),
                        kSource));
        return result;
    }
    keepSessionTimeout();
    return m_server.adaptsBatches() ? runAdaptedBatch(tsql) : runWholeBatch(tsql);
}

// The server takes the batch whole, as written, and answers with every result and
// message in order.
BatchResult OdbcSession::runWholeBatch(const QString &tsql) {
    BatchResult result;
    const std::optional<ResultSource> source = resultSource(prepared(tsql));
    runStatement(tsql, result, source ? &*source : nullptr);
    // BEGIN/COMMIT/ROLLBACK inside the batch change the server's count
    if (tsql.contains(QLatin1String("TRAN"), Qt::CaseInsensitive) ||
        tsql.contains(QLatin1String("COMMIT"), Qt::CaseInsensitive) ||
        tsql.contains(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
        refreshTransactionCount();
    return result;
}

const OdbcSession::CachedBatch &OdbcSession::prepared(const QString &tsql) {
    auto found = m_batches.constFind(tsql);
    if (found != m_batches.constEnd())
        return *found;
    if (m_batches.size() >= kBatchCacheSize)
        m_batches.clear();
    if (m_server.adaptsBatches()) {
        if (std::optional<CachedBatch> filled = preparedByShape(tsql))
            return *m_batches.insert(tsql, std::move(*filled));
    }
    return *m_batches.insert(tsql, adapted(tsql));
}

// A batch that differs from an earlier one only in its literals reuses that one's
// adaptation; the names and the table it reads do not depend on its literals either.
std::optional<OdbcSession::CachedBatch> OdbcSession::preparedByShape(const QString &tsql) {
    const std::optional<sql::BatchShape> shape = sql::batchShape(tsql);
    if (!shape)
        return std::nullopt;
    auto found = m_shapedBatches.constFind(shape->text);
    if (found == m_shapedBatches.constEnd()) {
        if (m_shapedBatches.size() >= kBatchCacheSize)
            m_shapedBatches.clear();
        try {
            found = m_shapedBatches.insert(shape->text, adapted(shape->text));
        } catch (const std::exception &) {
            return std::nullopt; // the batch itself says what is wrong
        }
    }
    std::optional<sql::AdaptedBatch> filled = sql::filledShape(found->batch, shape->literals);
    if (!filled)
        return std::nullopt;
    CachedBatch result = *found;
    result.batch = std::move(*filled);
    result.shape = shape->text;
    return result;
}

OdbcSession::CachedBatch OdbcSession::adapted(const QString &tsql) const {
    CachedBatch cached;
    cached.shape = tsql;
    const sql::Tokens tokens = sql::tokenize(tsql);
    cached.source = queriedTable(tokens);
    if (!m_server.adaptsBatches())
        return cached;
    sql::AdaptOptions options;
    options.currentDatabase = m_target.login.database;
    cached.batch = sql::adaptBatch(tsql, sql::Dialect::Postgres, options);
    for (const sql::Statement &statement : cached.batch.statements) {
        if (isRunnable(statement) && !statement.dependsOnPrevious)
            ++cached.runnable;
    }
    // a server that folds names gives result columns in lower case
    for (const sql::Token &token : tokens) {
        if (token.isName()) {
            const QString name = token.value();
            cached.spellings.insert(name.toLower(), name);
        }
    }
    return cached;
}

// Writing rows back takes the table from the statement, never from the driver: SQL
// Server's driver names the base table of a column only for FOR BROWSE results. A table
// of another database stays read-only.
std::optional<OdbcSession::ResultSource> OdbcSession::resultSource(const CachedBatch &cached) {
    if (!cached.source)
        return std::nullopt;
    const QueriedTable &query = *cached.source;
    if (!query.database.isEmpty() &&
        query.database.compare(m_target.login.database, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const TableInfo *info = nullptr;
    try {
        info = tableInfo(query.table);
    } catch (const ProviderFailure &) {
        if (m_lost)
            throw;
    }
    if (!info)
        return std::nullopt; // the batch reports the missing table itself
    return ResultSource{query, *info};
}

// As SQL Server compiles a whole batch before running it, a syntax error anywhere means
// that no statement runs.
bool OdbcSession::syntaxRefused(const CachedBatch &cached, BatchResult &result) {
    QString body;
    for (const sql::Statement &statement : cached.batch.statements) {
        if (isRunnable(statement) && !statement.dependsOnPrevious)
            body += statement.text + QStringLiteral(";\n");
    }
    const QString check = m_server.syntaxCheck(body);
    if (check.isEmpty())
        return false;
    m_statement->reset();
    const SQLRETURN rc = SQLExecDirectW(m_statement->get(), sqlText(check), SQLINTEGER(check.size()));
    if (rc != SQL_ERROR)
        return false;
    const QList<OdbcDiagnostic> records = diagnostics(SQL_HANDLE_STMT, m_statement->get());
    for (const OdbcDiagnostic &record : records) {
        if (record.sqlState == QLatin1String("42601")) {
            result.errors = m_server.statementErrors({record});
            return true;
        }
    }
    return false;
}

// Statement by statement, each adapted to the server's dialect, with SQL Server's rules
// for what runs after an error.
BatchResult OdbcSession::runAdaptedBatch(const QString &tsql) {
    BatchResult result;
    const CachedBatch &cached = prepared(tsql);
    if (!cached.batch.otherDatabases.isEmpty())
        attachDatabases(cached.batch.otherDatabases);
    if (cached.runnable > 1 && syntaxRefused(cached, result))
        return result;
    std::optional<ResultSource> source = resultSource(cached);
    bool previousRan = true;
    for (const sql::Statement &statement : cached.batch.statements) {
        if (statement.dependsOnPrevious && !previousRan)
            continue;
        try {
            switch (statement.kind) {
            case sql::StatementKind::Ignored:
                previousRan = true;
                continue;
            case sql::StatementKind::BeginTransaction:
                beginTransaction();
                previousRan = true;
                continue;
            case sql::StatementKind::CommitTransaction:
                commitTransaction();
                previousRan = true;
                continue;
            case sql::StatementKind::RollbackTransaction:
                rollbackTransaction();
                previousRan = true;
                continue;
            case sql::StatementKind::Other:
            case sql::StatementKind::Query:
                break;
            }
        } catch (const ProviderFailure &failure) {
            if (m_lost)
                throw;
            result.errors.append(failure.errors());
            // a BEGIN that could not start must not let the rest run outside a transaction
            if (statement.kind == sql::StatementKind::BeginTransaction)
                return result;
            previousRan = false;
            continue;
        }
        const qsizetype errorsBefore = result.errors.size();
        // the source names the table of the batch's first query only
        const bool firstQuery = statement.kind == sql::StatementKind::Query && source;
        m_describing =
            cached.shape + QChar(0x1f) + QString::number(&statement - cached.batch.statements.data());
        const bool goOn = runStatement(statement.text, result, firstQuery ? &*source : nullptr);
        m_describing.clear();
        if (firstQuery)
            source.reset();
        previousRan = result.errors.size() == errorsBefore;
        if (statement.kind != sql::StatementKind::Query || !result.firstResult)
            continue;
        // names as the program wrote them
        for (ColumnInfo &column : result.firstResult->columns) {
            const auto spelled = cached.spellings.constFind(column.name.toLower());
            if (spelled != cached.spellings.constEnd() && column.name == column.name.toLower())
                column.name = *spelled;
        }
        if (!goOn)
            break;
    }
    return result;
}

// Runs one text and reads every result it gives; false when the batch must stop (a
// timeout). Errors go to the result; a lost connection throws.
bool OdbcSession::runStatement(const QString &text, BatchResult &result, const ResultSource *source) {
    m_statement->reset();
    const SQLRETURN rc = SQLExecDirectW(m_statement->get(), sqlText(text), SQLINTEGER(text.size()));
    const bool goOn = collectResults(rc, text, result, source);
    if (std::exchange(m_describedWithoutCatalog, false) && source && result.firstResult)
        describeFromCatalogAnew(source->query, *result.firstResult);
    if (changesSchema(text)) {
        forgetCatalog();
        // what is read inside the transaction shows the change, which a rollback undoes
        m_catalogChangedInTransaction = m_transactionCount > 0;
    }
    return goOn;
}

bool OdbcSession::collectResults(SQLRETURN rc, const QString &text, BatchResult &result,
                                 const ResultSource *source) {
    SQLHSTMT statement = m_statement->get();
    bool goOn = true;
    for (;;) {
        if (rc == SQL_ERROR || rc == SQL_SUCCESS_WITH_INFO) {
            const QList<Error> errors = m_server.statementErrors(diagnostics(SQL_HANDLE_STMT, statement));
            for (const Error &error : errors) {
                if (error.Number() == adoerr::Timeout)
                    goOn = false;
            }
            result.errors.append(errors);
        }
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
            SQLSMALLINT columns = 0;
            SQLNumResultCols(statement, &columns);
            if (columns > 0) {
                bool ok = true;
                QList<OdbcDiagnostic> fetchErrors;
                ResultSet rows = readResult(statement, source, &ok, &fetchErrors);
                source = nullptr; // only the first result comes from the source's query
                if (!ok)
                    result.errors.append(m_server.statementErrors(fetchErrors));
                else if (!result.firstResult)
                    result.firstResult = std::move(rows);
            } else if (m_server.countsRowsOfEveryStatement() || changesRows(text)) {
                SQLLEN count = -1;
                if (SQL_SUCCEEDED(SQLRowCount(statement, &count)) && count >= 0)
                    result.recordsAffected = std::max<qint64>(result.recordsAffected, 0) + count;
            }
        }
        if (!goOn)
            break;
        rc = SQLMoreResults(statement);
        if (rc == SQL_NO_DATA || rc == SQL_INVALID_HANDLE)
            break;
    }
    m_statement->reset();
    return goOn;
}

// Describes the columns, takes the table columns behind them from the statement, then
// reads every row in the cheapest way the columns allow.
ResultSet OdbcSession::readResult(SQLHSTMT statement, const ResultSource *source, bool *ok,
                                  QList<OdbcDiagnostic> *fetchErrors) {
    ResultSet result;
    result.columns = describedColumns(statement, source);
    // text of an expression: sized by what it holds, as SQL Server types it
    QList<bool> typedByValues;
    bool anyTypedByValues = false;
    for (const ColumnInfo &column : std::as_const(result.columns)) {
        typedByValues.append(column.baseColumn.isEmpty() && (column.adoType == adotype::LongVarChar ||
                                                             column.adoType == adotype::LongVarWChar));
        anyTypedByValues = anyTypedByValues || typedByValues.last();
    }
    // psqlodbc holds the whole result and says how many rows: a few are read cell by cell,
    // cheaper than binding buffers for them
    SQLLEN rowsHeld = -1;
    SQLRowCount(statement, &rowsHeld);
    const bool fewRows = rowsHeld >= 0 && rowsHeld <= 8;
    *ok = !fewRows && !anyTypedByValues && canReadInBlocks(result.columns)
              ? readRowsInBlocks(m_server.textConventions(), statement, result.columns, m_blockBuffers,
                                 &result.rows)
              : readRows(statement, result, typedByValues);
    if (!*ok) {
        *fetchErrors = diagnostics(SQL_HANDLE_STMT, statement);
        return result;
    }
    for (int i = 0; i < result.columns.size(); ++i) {
        if (typedByValues.at(i))
            typeFromValues(result, i);
    }
    return result;
}

namespace {

// One column of a result as the driver describes it.
struct DriverDescription {
    SQLWCHAR name[256];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
    SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
    QStringView nameView() const {
        return QStringView(reinterpret_cast<const char16_t *>(name),
                           std::clamp<qsizetype>(nameLength, 0, qsizetype(std::size(name)) - 1));
    }
};

DriverDescription driverDescription(SQLHSTMT statement, SQLUSMALLINT column) {
    DriverDescription described;
    SQLDescribeColW(statement, column, described.name, SQLSMALLINT(std::size(described.name)),
                    &described.nameLength, &described.sqlType, &described.size, &described.decimals,
                    &described.nullable);
    return described;
}

// The name and the type as the result itself carries them. Asked for the concise type,
// psqlodbc looks the result's table up in the server's catalog (a round trip, each new
// session) to find a domain's base type; the verbose type and the date-time code are at
// hand, and make the same concise type (ODBC defines it so) for every built-in type.
DriverDescription driverNameAndType(SQLHSTMT statement, SQLUSMALLINT column) {
    DriverDescription described;
    SQLDescribeColW(statement, column, described.name, SQLSMALLINT(std::size(described.name)),
                    &described.nameLength, nullptr, nullptr, nullptr, nullptr);
    const auto numeric = [&](SQLUSMALLINT field) {
        SQLLEN value = 0;
        if (!SQL_SUCCEEDED(SQLColAttributeW(statement, column, field, nullptr, 0, nullptr, &value)))
            return SQLLEN(0);
        return value;
    };
    const SQLLEN verbose = numeric(SQL_DESC_TYPE);
    if (verbose == SQL_DATETIME || verbose == SQL_INTERVAL)
        described.sqlType =
            SQLSMALLINT((verbose == SQL_DATETIME ? 90 : 100) + numeric(SQL_DESC_DATETIME_INTERVAL_CODE));
    else
        described.sqlType = SQLSMALLINT(verbose);
    return described;
}

} // namespace

// The statement's table types the columns it reads; the driver is asked where the others
// come from (a few calls per column, among the dearest of a small query).
// The columns of a statement's first result depend on its shape, never on its literals:
// where each column comes from (costly to ask psqlodbc) is asked once per shape while the
// catalog stands; the names and types the driver holds at hand are compared each time, so
// that a table changed by another connection is not read through its old description.
// A result read wholly from one table of the catalog is described once for every session
// of the database; any other, once per session (it may read the session's own temporary
// tables).
QList<ColumnInfo> OdbcSession::describedColumns(SQLHSTMT statement, const ResultSource *source) {
    if (m_describing.isEmpty())
        return describeColumns(statement, source);
    const QString key = m_describing + (source ? QLatin1Char('s') : QLatin1Char('-'));
    m_describing.clear(); // the statement's further results are described each time
    // a source was looked up in the catalog, which is then at hand
    QHash<QString, KeptDescription> *shared = source && m_catalog ? &m_catalog->descriptions : nullptr;
    for (const QHash<QString, KeptDescription> *known : {shared, &m_descriptions}) {
        if (!known)
            continue;
        const auto found = known->constFind(key);
        if (found == known->constEnd())
            continue;
        if (sameDriverColumns(statement, found->driverColumns))
            return found->columns;
        // The same statement reads other columns now: another connection changed the table
        // since. Nothing kept of the catalog holds any more, the source's entry included, so
        // this result is described as the driver sees it, and the next statement reads the
        // catalog anew.
        forgetCatalog();
        m_describedWithoutCatalog = true;
        return describeColumns(statement, nullptr);
    }
    QList<ColumnInfo> columns = describeColumns(statement, source);
    const bool fromTheTable = std::all_of(columns.cbegin(), columns.cend(), [](const ColumnInfo &column) {
        return !column.baseColumn.isEmpty();
    });
    QHash<QString, KeptDescription> &store = shared && fromTheTable ? *shared : m_descriptions;
    if (store.size() >= kBatchCacheSize)
        store.clear();
    store.insert(key, KeptDescription{columns, driverColumns(statement)});
    return columns;
}

// Once the result is read, the catalog can be asked again (no driver answers it while a
// result is pending): the columns take their names and types from the table as it is now.
void OdbcSession::describeFromCatalogAnew(const QueriedTable &query, ResultSet &result) {
    try {
        if (const TableInfo *info = tableInfo(query.table))
            resolveBaseColumns(ResultSource{query, *info}, result.columns);
    } catch (const ProviderFailure &) {
        if (m_lost)
            throw;
    }
}

QList<OdbcSession::DriverColumn> OdbcSession::driverColumns(SQLHSTMT statement) {
    SQLSMALLINT count = 0;
    SQLNumResultCols(statement, &count);
    QList<DriverColumn> columns;
    columns.reserve(count);
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        const DriverDescription described = driverNameAndType(statement, i);
        columns.append(DriverColumn{described.nameView().toString(), described.sqlType});
    }
    return columns;
}

// Compared in place: this runs for every statement whose description is kept.
bool OdbcSession::sameDriverColumns(SQLHSTMT statement, const QList<DriverColumn> &kept) {
    SQLSMALLINT count = 0;
    SQLNumResultCols(statement, &count);
    if (count != kept.size())
        return false;
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        const DriverDescription described = driverNameAndType(statement, i);
        const DriverColumn &known = kept.at(i - 1);
        if (described.sqlType != known.type || described.nameView() != known.name)
            return false;
    }
    return true;
}

QList<ColumnInfo> OdbcSession::describeColumns(SQLHSTMT statement, const ResultSource *source) {
    SQLSMALLINT count = 0;
    SQLNumResultCols(statement, &count);
    QList<ColumnInfo> columns(count);
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        ColumnInfo &column = columns[i - 1];
        const DriverDescription driver = driverDescription(statement, i);
        column.name = driver.nameView().toString();
        column.nullable = driver.nullable != SQL_NO_NULLS;
        const ColumnType described =
            columnTypeFromOdbc(m_server.textConventions(), driver.sqlType, driver.size, driver.decimals);
        column.adoType = described.adoType;
        column.definedSize = described.definedSize;
        column.precision = described.precision;
        column.scale = described.scale;
    }
    if (source)
        resolveBaseColumns(*source, columns);
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        ColumnInfo &column = columns[i - 1];
        if (!column.baseColumn.isEmpty())
            continue;
        SQLWCHAR text[256];
        SQLSMALLINT textLength = 0;
        const auto attribute = [&](SQLUSMALLINT field) {
            if (!SQL_SUCCEEDED(
                    SQLColAttributeW(statement, i, field, text, sizeof text, &textLength, nullptr)))
                return QString();
            return fromSqlText(text, qMin<qsizetype>(textLength / 2, qsizetype(std::size(text)) - 1));
        };
        if (m_server.declaredTypes() == DeclaredTypes::TypeName) {
            // money, datetime, bit ... as the server names them
            const ColumnType named = columnTypeFromDeclaration(attribute(SQL_DESC_TYPE_NAME));
            if (named.known && !isTextType(named.adoType))
                column.adoType = named.adoType;
            continue;
        }
        // A server without money, bit or tinyint: the type the program declared is in the
        // note of the column the driver says the value comes from. Only the type is taken
        // from there; what can be written back comes from the statement.
        const QString baseTable = attribute(SQL_DESC_BASE_TABLE_NAME);
        const QString baseColumn = baseTable.isEmpty() ? QString() : attribute(SQL_DESC_BASE_COLUMN_NAME);
        if (baseColumn.isEmpty())
            continue;
        if (const TableInfo *info = tableInfo(baseTable)) {
            if (const ColumnMeta *meta = info->column(baseColumn)) {
                column.adoType = meta->type.adoType;
                if (!isTextType(meta->type.adoType) || column.definedSize <= 0)
                    column.definedSize = meta->type.definedSize;
                column.precision = meta->type.precision;
                column.scale = meta->type.scale;
            }
        }
    }
    return columns;
}

void OdbcSession::resolveBaseColumns(const ResultSource &source, QList<ColumnInfo> &columns) const {
    CatalogTable table;
    table.name = source.table.declaredName;
    table.primaryKey = source.table.primaryKey;
    for (const ColumnMeta &meta : source.table.columns) {
        table.columns.append(meta.storedName);
        table.spellings.append(meta.declaredName);
    }
    const QList<qsizetype> positions = markBaseColumns(source.query, table, columns);
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (positions.at(i) < 0)
            continue;
        const ColumnMeta &meta = source.table.columns.at(positions.at(i));
        ColumnInfo &column = columns[i];
        column.adoType = meta.type.adoType;
        if (!isTextType(meta.type.adoType) || column.definedSize <= 0)
            column.definedSize = meta.type.definedSize;
        column.precision = meta.type.precision;
        column.scale = meta.type.scale;
    }
}

// Row by row, cell by cell; false when the driver refused a fetch or a value.
bool OdbcSession::readRows(SQLHSTMT statement, ResultSet &result, const QList<bool> &typedByValues) {
    const auto count = SQLUSMALLINT(result.columns.size());
    const TextConventions conventions = m_server.textConventions();
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement);
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            return false;
        Row row;
        row.reserve(count);
        for (SQLUSMALLINT i = 1; i <= count; ++i) {
            Variant value;
            const int adoType = typedByValues.at(i - 1) ? 0 : result.columns.at(i - 1).adoType;
            if (!readOdbcValue(conventions, statement, i, adoType, &value))
                return false;
            row.append(std::move(value));
        }
        result.rows.append(std::move(row));
    }
}

// A database of the same server named as [db].dbo.table, on a server that reaches one
// database per connection: made reachable once per session, so that it shows the tables as
// they are now. Outside a transaction only, as SQLite attaches; a database that cannot be
// reached leaves its statements to fail as invalid objects.
void OdbcSession::attachDatabases(const QStringList &names) {
    if (m_transactionCount > 0)
        return;
    for (const QString &name : names) {
        const QString database = name.toLower();
        if (database == m_target.login.database.toLower() || m_attached.contains(database))
            continue;
        m_attached.insert(database);
        try {
            for (const QString &step : m_server.reachDatabase(database, m_target.location, m_target.login))
                runPlain(step);
        } catch (const ProviderFailure &) {
            if (m_lost)
                throw;
            m_attached.remove(database); // tried again by the next batch that names it
        }
    }
}

void OdbcSession::refreshTransactionCount() {
    if (m_lost)
        return;
    OdbcStatementHandle query(m_connection->get(), statementLimit());
    SQLBIGINT count = 0;
    SQLLEN indicator = 0;
    const QString sql = QStringLiteral("SELECT @@TRANCOUNT");
    if (SQL_SUCCEEDED(SQLExecDirectW(query.get(), sqlText(sql), SQLINTEGER(sql.size()))) &&
        SQL_SUCCEEDED(SQLFetch(query.get())) &&
        SQL_SUCCEEDED(SQLGetData(query.get(), 1, SQL_C_SBIGINT, &count, 0, &indicator)))
        m_transactionCount = int(count);
}

void OdbcSession::setAutoCommit(bool on) {
    const SQLRETURN rc =
        SQLSetConnectAttr(m_connection->get(), SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    if (!SQL_SUCCEEDED(rc))
        failWith(readDiagnostics(SQL_HANDLE_DBC, m_connection->get()));
}

void OdbcSession::endTransaction(SQLSMALLINT completion) {
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_connection->get(), completion);
    const QList<OdbcDiagnostic> records =
        SQL_SUCCEEDED(rc) ? QList<OdbcDiagnostic>() : readDiagnostics(SQL_HANDLE_DBC, m_connection->get());
    if (!SQL_SUCCEEDED(rc) && m_server.isConnectionLost(records))
        failWith(records);
    setAutoCommit(true);
    if (!SQL_SUCCEEDED(rc))
        failWith(records);
}

// By the server's own statements, which keep its count, or by the driver's autocommit
// switch, the count then kept here.
int OdbcSession::beginTransaction() {
    requireLive();
    const QString begin = m_server.transactionStatements().begin;
    if (!begin.isEmpty())
        runPlain(begin);
    else if (m_transactionCount == 0)
        setAutoCommit(false);
    return ++m_transactionCount;
}

int OdbcSession::commitTransaction() {
    requireLive();
    if (m_transactionCount == 0)
        throw ProviderFailure(serverError(
            native::CommitWithoutBegin,
            QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."),
            kSource));
    const QString commit = m_server.transactionStatements().commit;
    if (!commit.isEmpty()) {
        runPlain(commit);
        return --m_transactionCount;
    }
    if (m_transactionCount == 1) {
        m_transactionCount = 0;
        m_timeoutBeforeTransaction.reset();
        m_catalogChangedInTransaction = false;
        endTransaction(SQL_COMMIT);
        return 0;
    }
    return --m_transactionCount;
}

int OdbcSession::rollbackTransaction() {
    requireLive();
    if (m_transactionCount == 0)
        throw ProviderFailure(serverError(
            native::RollbackWithoutBegin,
            QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."),
            kSource));
    m_transactionCount = 0;
    // a limit set inside the transaction goes with it
    const std::optional<int> timeoutBefore = std::exchange(m_timeoutBeforeTransaction, std::nullopt);
    if (timeoutBefore)
        m_sessionTimeout = -1; // not known should the rollback fail
    const QString rollback = m_server.transactionStatements().rollback;
    if (!rollback.isEmpty())
        runPlain(rollback);
    else
        endTransaction(SQL_ROLLBACK);
    if (m_catalogChangedInTransaction)
        forgetCatalog();
    if (timeoutBefore)
        m_sessionTimeout = *timeoutBefore; // the connection's own is sent again when needed
    return 0;
}

Variant OdbcSession::lastIdentity() const {
    if (m_lost || !m_connection)
        return Variant::null();
    OdbcStatementHandle query(m_connection->get(), statementLimit());
    const QString sql = m_server.lastIdentityQuery();
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLExecDirectW(query.get(), sqlText(sql), SQLINTEGER(sql.size()))) ||
        !SQL_SUCCEEDED(SQLFetch(query.get())) ||
        !SQL_SUCCEEDED(SQLGetData(query.get(), 1, SQL_C_SBIGINT, &value, 0, &indicator)) ||
        indicator == SQL_NULL_DATA)
        return Variant::null(); // no insert with an identity yet in this session
    return Variant(qint64(value));
}

} // namespace vta::ado
