/*
 * Owns one SQLite connection and the state SQL Server keeps per session: current database,
 * transaction depth, command timeout and statement caches. openConfigured opens and sets up a
 * connection; the constructor and useDatabase then hook the progress handler and apply the
 * settings to it, and useDatabase swaps the whole connection for another file. startClock sets a
 * deadline that progress checks while statements run, so one that passes it is interrupted. Nested
 * BEGIN and COMMIT are counted, with only the outermost pair reaching SQLite.
 */
#include "platform/ado/sqlite/SqliteSession.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/sqlite/SqliteDatabaseFiles.h"
#include "platform/ado/sqlite/SqliteErrors.h"
#include "platform/ado/sqlite/SqliteFunctions.h"

#include <sqlite3.h>

#include <climits>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kSqliteSource);
constexpr int kMasterBusyMs = 5000;

} // namespace

sqlite3 *SqliteSession::openConfigured(const QString &filePath, const QString &databaseName) {
    sqlite3 *db = nullptr;
    // An empty path opens a private in-memory database, which the session calls master.
    const QByteArray path = filePath.isEmpty() ? QByteArrayLiteral(":memory:") : filePath.toUtf8();
    // NOMUTEX: the connection does no locking of its own, so one session must not be used from two
    // threads at once.
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // So sqliteErrors receives extended result codes from this connection.
        sqlite3_extended_result_codes(db, 1);
        // A first lock wait; applySettings replaces it with one based on the command timeout.
        sqlite3_busy_timeout(db, kMasterBusyMs);
        // A double-quoted name is a name, as on the servers: a mistyped column must fail,
        // not read back its own name as a text.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        rc = registerSqlServerSemantics(db);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    // Only for a file, since an in-memory database cannot use WAL.
    if (rc == SQLITE_OK && !filePath.isEmpty())
        rc =
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !filePath.isEmpty())
        reindexForCollation(db);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can return a connection even when it fails, so its message is read and
        // it is closed; db is null only when SQLite could not allocate one.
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
    // SQLite calls progress every 4096 virtual machine instructions.
    sqlite3_progress_handler(m_db, 4096, &SqliteSession::progress, this);
    m_clock.start();
    applySettings(m_settings);
}

SqliteSession::~SqliteSession() {
    // Statements are finalized first so the close does not leave the connection waiting on them.
    finalizeBatchStatements();
    clearStatementCache();
    // An open transaction is dropped, not committed.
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
    // The new file is opened before the old connection closes, so a file that fails to open leaves
    // the session on its current database.
    sqlite3 *db = openConfigured(path, name);
    finalizeBatchStatements();
    clearStatementCache();
    sqlite3_close_v2(m_db);
    m_db = db;
    m_database = databaseNameOfFile(path);
    // Cached tables, attached names and adapted batches describe the previous file.
    m_tables.clear();
    m_attached.clear();
    m_adaptedBatches.clear();
    m_shapedBatches.clear(); // adapted for the database that was current
    // The handler and busy wait belong to a connection, so the new one needs them again.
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

void SqliteSession::clearStatementCache() {
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

void SqliteSession::execOrThrow(const char *sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ProviderFailure(sqliteErrors(m_db, QString::fromLatin1(sql), m_database));
}

void SqliteSession::startClock() {
    // Measured on m_clock: a 30-second timeout started at 1000 ms sets the deadline at 31000; -1
    // means no deadline.
    m_deadlineMs = m_settings.commandTimeoutSeconds > 0
                       ? m_clock.elapsed() + qint64(m_settings.commandTimeoutSeconds) * 1000
                       : -1;
}

void SqliteSession::stopClock() {
    m_deadlineMs = -1;
}

int SqliteSession::progress(void *session) {
    auto *self = static_cast<SqliteSession *>(session);
    // Returning 1 makes SQLite stop the running statement with SQLITE_INTERRUPT.
    return self->m_deadlineMs >= 0 && self->m_clock.elapsed() > self->m_deadlineMs ? 1 : 0;
}

int SqliteSession::beginTransaction() {
    // IMMEDIATE takes the write lock at once (waiting for another workstation as long as
    // the busy time allows), so a transaction never fails half-way for a lock upgrade.
    if (m_transactionCount == 0)
        execOrThrow("BEGIN IMMEDIATE");
    // Returns the new depth; inner levels are only counted.
    return ++m_transactionCount;
}

int SqliteSession::commitTransaction() {
    if (m_transactionCount == 0)
        throw ProviderFailure(
            serverError(native::CommitWithoutBegin,
                        QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN "
                                       "TRANSACTION."),
                        kSource));
    // Only the outermost COMMIT reaches SQLite; if it fails the exception leaves before the count
    // drops.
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
    // Any depth is rolled back at once, as on SQL Server, and the result is 0.
    m_transactionCount = 0;
    // SQLite may already have ended the transaction itself after certain errors, so ROLLBACK is
    // sent only while one is still open.
    if (!sqlite3_get_autocommit(m_db))
        execOrThrow("ROLLBACK");
    return 0;
}

Variant SqliteSession::lastIdentity() const {
    // Connection-wide: the rowid of the latest successful insert on any table; 0, before any
    // insert, reads as NULL.
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    return id == 0 ? Variant::null() : Variant(id);
}

} // namespace vta::ado
