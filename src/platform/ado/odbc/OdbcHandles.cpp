/*
 * Wraps the pieces of the ODBC C API the engine holds: one process-wide environment, connection
 * and statement handles that free themselves, and diagnostic reading. Connection handles are
 * allocated from the environment and statement handles from a connection. Texts pass as UTF-16.
 */
#include "platform/ado/odbc/OdbcHandles.h"

namespace vta::ado {

QString fromSqlText(const SQLWCHAR *text, qsizetype length) {
    // The length is counted in UTF-16 units, not bytes.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

QList<OdbcDiagnostic> readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    QList<OdbcDiagnostic> records;
    if (!handle)
        return records;
    // Records are numbered from 1. The loop ends at the first call that does not succeed, normally
    // SQL_NO_DATA after the last record.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR message[2048];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &nativeError, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // length reports the full message even when it was cut. Capping it at 2047 keeps the read
        // inside the buffer, which also holds the terminator.
        const qsizetype kept = qMin<qsizetype>(length, qsizetype(std::size(message)) - 1);
        records.append({fromSqlText(state, 5), int(nativeError), fromSqlText(message, kept).trimmed()});
    }
    return records;
}

SQLHENV odbcEnvironment() {
    // This runs once, on first use, under C++ static initialisation. A failed allocation leaves
    // SQL_NULL_HENV for the rest of the process.
    static const SQLHENV environment = [] {
        SQLHENV env = SQL_NULL_HENV;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return env;
    }();
    return environment;
}

OdbcConnectionHandle::OdbcConnectionHandle() {
    // On failure m_handle stays null, which callers detect through get().
    SQLAllocHandle(SQL_HANDLE_DBC, odbcEnvironment(), &m_handle);
}

OdbcConnectionHandle::~OdbcConnectionHandle() {
    if (m_handle == SQL_NULL_HDBC)
        return;
    // Disconnect only after the caller has marked a successful connect.
    if (connected)
        SQLDisconnect(m_handle);
    SQLFreeHandle(SQL_HANDLE_DBC, m_handle);
}

OdbcStatementHandle::OdbcStatementHandle(SQLHDBC connection, int queryTimeoutSeconds) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle))) {
        m_handle = SQL_NULL_HSTMT;
        return;
    }
    // Negative values become 0, which ODBC reads as no limit.
    SQLSetStmtAttr(m_handle, SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(0, queryTimeoutSeconds))), 0);
}

OdbcStatementHandle::~OdbcStatementHandle() {
    if (m_handle != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
}

void OdbcStatementHandle::reset() {
    // Closes any open cursor, then drops bound parameters, so the handle can run the next
    // statement.
    SQLFreeStmt(m_handle, SQL_CLOSE);
    SQLFreeStmt(m_handle, SQL_RESET_PARAMS);
}

} // namespace vta::ado
