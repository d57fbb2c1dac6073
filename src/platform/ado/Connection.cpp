/*
 * Implements the Connection facade over a ConnectionCore that the recordsets it returns share.
 * Open parses the string and takes a session from a handover, from the kept sessions or from a new
 * connect, in that order. Close rolls back an open transaction and offers only an untouched
 * session for reuse. Server calls clear Errors first and turn a ProviderFailure into Errors
 * entries plus a raised run-time error through the core. Setting changes reach a live session at
 * once.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/BatchRunner.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/KeptSessions.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SchemaRecordsets.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/SessionHandover.h"
#include "platform/core/RuntimeError.h"

namespace vta::ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Connection");

[[noreturn]] void alreadyOpen() {
    throw RuntimeError(errnum::ObjectOpen,
                       QStringLiteral("La operación no está permitida si el objeto está abierto."), kSource);
}

} // namespace

Connection::Connection()
    : m_core(std::make_shared<ConnectionCore>()) {}

Connection::~Connection() {
    if (m_core->open) {
        // Close is reached here only while open, so any exception it still throws is swallowed.
        try {
            Close();
        } catch (...) {
            // closing on destruction must never throw
        }
    }
}

void Connection::Open(const QString &connectionString, const QString &user, const QString &password, int) {
    if (m_core->open)
        alreadyOpen();
    // Cleared first, so a failed Open leaves only its own entry in Errors.
    m_core->errors.Clear();
    // A blank argument keeps the stored string, so Open() after setConnectionString uses it. A
    // non-blank one replaces the stored string even when parsing then fails.
    if (!connectionString.trimmed().isEmpty())
        m_core->connectionString = connectionString;
    ado::ConnectionString parsed;
    try {
        parsed = ado::ConnectionString::parse(m_core->connectionString);
    } catch (const RuntimeError &error) {
        // A parse error becomes a single 08001 entry carrying the parser's number and text, so it
        // appears in Errors like a server failure.
        m_core->raise({Error(error.number(), 0, QStringLiteral("08001"), error.description(), kSource)});
    }
    m_core->broken = false;
    // Runs before any session is taken, so an armed Connect fault fails Open while the connection
    // still reads as closed.
    m_core->passFaultPoint(FaultPoint::Connect, kSource);
    const QString login = user.isEmpty() ? parsed.user() : user;
    const QString secret = password.isEmpty() ? parsed.password() : password;
    // "application name" wins over "app"; the keys are lower case because parse folds keys that
    // way.
    const QString application = parsed.value({"application name", "app"});
    // Server, database, login, secret and application together form the key, so a reused session
    // only serves an identical login.
    m_core->loginKey =
        SessionHandover::loginKey(parsed.server(), parsed.database(), login, secret, application);
    try {
        std::unique_ptr<SessionBackend> session = SessionHandover::take(m_core->loginKey);
        if (!session)
            session = KeptSessions::take(m_core->loginKey);
        if (!session)
            session = connectSession(parsed.server(), parsed.database(), login, secret, application);
        // Applied to every session, including a reused one, so a timeout or isolation level set
        // before Open takes effect.
        session->applySettings(m_core->settings);
        m_core->session = std::move(session);
    } catch (const ProviderFailure &failure) {
        m_core->raise(failure.errors());
    }
    m_core->provider = parsed.provider().isEmpty() ? QStringLiteral("SQLOLEDB") : parsed.provider();
    // Set last, so any throw above leaves the connection closed.
    m_core->open = true;
}

void Connection::Close() {
    if (!m_core->open)
        throw RuntimeError(errnum::ObjectClosed,
                           QStringLiteral("La operación no está permitida si el objeto está cerrado."),
                           kSource);
    // Only a session left as it was opened may serve another connection.
    const bool reusable = !m_core->broken && m_core->session && m_core->session->transactionCount() == 0;
    // When this rolls back, reusable is already false, so the failed rollback only needs to be
    // ignored.
    if (m_core->session && m_core->session->transactionCount() > 0) {
        try {
            m_core->session->rollbackTransaction();
        } catch (const ProviderFailure &) {
            // the session is dropped all the same, which ends the transaction
        }
    }
    if (reusable) {
        SessionHandover::offer(m_core->loginKey, m_core->session);
        KeptSessions::offer(m_core->loginKey, m_core->session); // when no handover took it
    }
    // Drops the session when no one took it, and clears the core's pointer either way.
    m_core->session.reset();
    m_core->open = false;
    // Cleared so that a connection lost earlier starts clean on the next Open.
    m_core->broken = false;
}

int Connection::State() const {
    return m_core->open ? objectstate::Open : objectstate::Closed;
}

QString Connection::ConnectionString() const {
    return m_core->connectionString;
}

void Connection::setConnectionString(const QString &text) {
    if (m_core->open)
        alreadyOpen();
    m_core->connectionString = text;
}

QString Connection::Provider() const {
    return m_core->provider.isEmpty() ? QStringLiteral("SQLOLEDB") : m_core->provider;
}

int Connection::CommandTimeout() const {
    return m_core->settings.commandTimeoutSeconds;
}

void Connection::setCommandTimeout(int seconds) {
    // Zero is accepted and stored as it is; only negative values raise.
    if (seconds < 0)
        throw RuntimeError(errnum::InvalidProcedureCall,
                           QStringLiteral("El tiempo de espera de los comandos no puede ser negativo."),
                           kSource);
    m_core->settings.commandTimeoutSeconds = seconds;
    // Without a session the value waits in settings until Open applies it.
    if (m_core->session)
        m_core->session->applySettings(m_core->settings);
}

int Connection::CursorLocation() const {
    return m_core->cursorLocation;
}

void Connection::setCursorLocation(int location) {
    if (location != cursorlocation::Server && location != cursorlocation::Client)
        throw RuntimeError(errnum::InvalidProcedureCall,
                           QStringLiteral("Ubicación de cursor no válida: %1.").arg(location), kSource);
    m_core->cursorLocation = location;
}

int Connection::IsolationLevel() const {
    return m_core->settings.isolationLevel;
}

void Connection::setIsolationLevel(int level) {
    // Any level is stored and passed on without a range check.
    m_core->settings.isolationLevel = level;
    if (m_core->session)
        m_core->session->applySettings(m_core->settings);
}

QString Connection::DefaultDatabase() const {
    // Returns an empty string while closed rather than raising, unlike setDefaultDatabase.
    if (!m_core->open || !m_core->session)
        return {};
    return m_core->session->databaseName();
}

void Connection::setDefaultDatabase(const QString &database) {
    SessionBackend &session = m_core->requireSession("ADODB.Connection");
    m_core->errors.Clear();
    try {
        session.useDatabase(database.trimmed());
    } catch (const ProviderFailure &failure) {
        m_core->raise(failure.errors());
    }
}

Recordset Connection::Execute(const QString &commandText, qint64 *recordsAffected, int options) {
    Recordset result;
    Execute(commandText, recordsAffected, &result, options);
    return result;
}

void Connection::Execute(const QString &commandText, qint64 *recordsAffected, Recordset *result,
                         int options) {
    // Table options wrap the name: "Orders" with option 2 runs "SELECT * FROM Orders", while the
    // recordset keeps "Orders" as its source.
    const QString text = options == command::Table || options == command::TableDirect
                             ? QStringLiteral("SELECT * FROM ") + commandText
                             : commandText;
    BatchResult batch = runBatch(*m_core, text, kSource);
    // Written before errors are raised, so the caller sees the count even when the batch failed.
    if (recordsAffected)
        *recordsAffected = batch.recordsAffected;
    // Built before raiseBatchErrors, so the pointer overload hands back a forward-only, read-only
    // recordset even when an error follows.
    if (result && batch.firstResult) {
        *result = Recordset::fromResult(m_core, std::move(*batch.firstResult), commandText,
                                        cursortype::ForwardOnly, locktype::ReadOnly);
    }
    raiseBatchErrors(*m_core, batch);
}

int Connection::BeginTrans() {
    SessionBackend &session = m_core->requireSession("ADODB.Connection");
    // BeginTrans and OpenSchema pass the Execute point and CommitTrans the Commit point.
    // RollbackTrans passes none, so the hook never fails a rollback.
    m_core->passFaultPoint(FaultPoint::Execute, kSource);
    m_core->errors.Clear();
    try {
        return session.beginTransaction();
    } catch (const ProviderFailure &failure) {
        m_core->raise(failure.errors());
    }
}

void Connection::CommitTrans() {
    SessionBackend &session = m_core->requireSession("ADODB.Connection");
    m_core->passFaultPoint(FaultPoint::Commit, kSource);
    m_core->errors.Clear();
    try {
        session.commitTransaction();
    } catch (const ProviderFailure &failure) {
        m_core->raise(failure.errors());
    }
}

void Connection::RollbackTrans() {
    SessionBackend &session = m_core->requireSession("ADODB.Connection");
    m_core->errors.Clear();
    try {
        session.rollbackTransaction();
    } catch (const ProviderFailure &failure) {
        m_core->raise(failure.errors());
    }
}

Recordset Connection::OpenSchema(int schemaKind, const QList<Variant> &restrictions) {
    SessionBackend &session = m_core->requireSession("ADODB.Connection");
    m_core->passFaultPoint(FaultPoint::Execute, kSource);
    m_core->errors.Clear();
    ResultSet rows;
    try {
        rows = schemaRecordset(session, schemaKind, restrictions);
    } catch (const ProviderFailure &failure) {
        m_core->raise(failure.errors());
    }
    // Schema rows come back as a static, read-only recordset with no command text.
    return Recordset::fromResult(m_core, std::move(rows), QString(), cursortype::Static, locktype::ReadOnly);
}

ado::Errors &Connection::Errors() {
    return m_core->errors;
}

const ado::Errors &Connection::Errors() const {
    return m_core->errors;
}

Variant Connection::LastIdentity() const {
    // requireSession makes this raise on a closed or lost connection instead of returning Null.
    return m_core->requireSession("ADODB.Connection").lastIdentity();
}

} // namespace vta::ado
