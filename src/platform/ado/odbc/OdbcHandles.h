#pragma once

#include <QList>
#include <QString>

#include <sql.h>
#include <sqlext.h>

// The few pieces of the ODBC C API the engine holds: handles that free themselves, and
// the diagnostic records a call left behind. Texts travel as UTF-16 (unixODBC's SQLWCHAR).
namespace vta::ado {

struct OdbcDiagnostic {
    QString sqlState;
    int nativeError = 0;
    QString message;
};

// Every diagnostic record on the handle, in the order the driver gave them.
QList<OdbcDiagnostic> readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

QString fromSqlText(const SQLWCHAR *text, qsizetype length);
// A pointer to the UTF-16 of text, valid as long as text lives.
inline SQLWCHAR *sqlText(const QString &text) {
    return const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(text.utf16()));
}

// The process's one ODBC environment (ODBC 3 behaviour).
SQLHENV odbcEnvironment();

class OdbcConnectionHandle {
public:
    OdbcConnectionHandle();
    ~OdbcConnectionHandle();
    OdbcConnectionHandle(const OdbcConnectionHandle &) = delete;
    OdbcConnectionHandle &operator=(const OdbcConnectionHandle &) = delete;
    SQLHDBC get() const { return m_handle; }
    bool connected = false;

private:
    SQLHDBC m_handle = SQL_NULL_HDBC;
};

class OdbcStatementHandle {
public:
    // The limit the driver puts on each statement of the handle: the session's command
    // timeout, or none where the server keeps the session's own (OdbcSession).
    OdbcStatementHandle(SQLHDBC connection, int queryTimeoutSeconds);
    ~OdbcStatementHandle();
    OdbcStatementHandle(const OdbcStatementHandle &) = delete;
    OdbcStatementHandle &operator=(const OdbcStatementHandle &) = delete;
    SQLHSTMT get() const { return m_handle; }
    bool valid() const { return m_handle != SQL_NULL_HSTMT; }
    // Ends whatever the statement was doing, so it can run the next one.
    void reset();

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};

} // namespace vta::ado
