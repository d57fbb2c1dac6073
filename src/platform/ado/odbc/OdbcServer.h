#pragma once

#include "platform/ado/Error.h"
#include "platform/ado/odbc/OdbcErrors.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/ado/odbc/OdbcValues.h"

#include <QStringList>

// What differs between the servers behind unixODBC, each answered in one place: the
// session, the catalog and the engine ask these and read as one flow for every server.
namespace vta::ado {

// Where the type a column was declared with (money, bit, nvarchar ...) is found.
enum class DeclaredTypes {
    TypeName,      // the driver names the server's own type
    ProgramsNotes, // notes the adapter left on the table (the server has no such types)
};

// Transactions by statements the server counts itself, or by the driver's
// autocommit switch (empty statements).
struct TransactionStatements {
    QString begin;
    QString commit;
    QString rollback;
};

class OdbcServer {
public:
    virtual ~OdbcServer() = default;

    // Engine name of the alias table ("sqlserver", "postgresql").
    virtual QString engineName() const = 0;

    // Connecting.
    virtual QString driverName(const OdbcSettings &settings) const = 0;
    virtual QString connectionString(const ServerLocation &location, const OdbcLogin &login,
                                     const OdbcSettings &settings) const = 0;
    // Whether the server folds unquoted names to lower case (databases, tables, columns).
    virtual bool foldsNames() const = 0;
    // The statement that moves the connection to another database; empty when the server
    // reaches one database per connection (a new connection then).
    virtual QString useDatabaseStatement(const QString &database) const = 0;

    // Databases, through the administrator's login.
    virtual QString administrationDatabase() const = 0;
    virtual QStringList databaseSetup(const QString &database) const = 0; // after CREATE DATABASE
    virtual QString dropDatabaseStatement(const QString &database) const = 0;

    // Statements.
    virtual QString quoteName(const QString &name) const = 0;
    // True when T-SQL batches are adapted and run statement by statement; false when the
    // server takes the batch whole.
    virtual bool adaptsBatches() const = 0;
    // True when the driver gives a trustworthy row count for any statement without rows.
    virtual bool countsRowsOfEveryStatement() const = 0;
    virtual TransactionStatements transactionStatements() const = 0;
    // The statement that sets the time limit of every statement of the session (0: none),
    // for a server that keeps one per session and takes it at the login
    // (OdbcLogin::statementTimeoutSeconds); empty when each statement carries its own.
    virtual QString sessionTimeoutStatement(int seconds) const = 0;
    // The session's last identity, as one row and column.
    virtual QString lastIdentityQuery() const = 0;
    // `insert` (no clause after VALUES) extended so that its first result is the value the
    // server generated for `keyColumn` (quoted).
    virtual QString insertGivingKey(const QString &insert, const QString &keyColumn) const = 0;
    // An UPDATE of the first row matching `where` only, even when two rows read alike.
    virtual QString updateOneRow(const QString &table, const QString &assignments,
                                 const QString &where) const = 0;
    // A statement that compiles the statements (";\n" after each) without running any,
    // for a server that would otherwise run those before a syntax error; empty: none.
    virtual QString syntaxCheck(const QString &statements) const = 0;
    // The statements that make another database of the server reachable by the qualifier
    // the adapter writes for it, as the session's login; empty when the server reaches
    // them itself.
    virtual QStringList reachDatabase(const QString &database, const ServerLocation &location,
                                      const OdbcLogin &login) const = 0;

    // The catalog.
    // The query of the schema the session's names resolve in and, in a second column, a
    // version of what the catalog says of the given tables (or views) of that schema: it
    // changes with each of them created, dropped or renamed, and with any of their
    // columns, keys, defaults or notes created, changed or dropped; with `tableList`, also
    // with any table or view of the schema created, dropped or renamed, or its own note
    // changed. Sessions of one database share what they read of those while the version
    // stays. Empty: the driver's default schema, and each session reads the catalog for
    // itself.
    virtual QString catalogStateQuery(const QStringList &tables, bool tableList) const = 0;
    virtual DeclaredTypes declaredTypes() const = 0;
    // ProgramsNotes: the query of a table's notes, (column, note) rows with the table's
    // own note under an empty column; and the query of the notes of every table of a
    // schema, (table, note) rows.
    virtual QString columnNotesQuery(const QString &schema, const QString &table) const = 0;
    virtual QString tableNotesQuery(const QString &schema) const = 0;
    virtual bool isSystemSchema(const QString &schema) const = 0;

    // Values and errors.
    virtual TextConventions textConventions() const = 0;
    // The entries of a statement's diagnostics; informational records are left out.
    virtual QList<Error> statementErrors(const QList<OdbcDiagnostic> &diagnostics) const = 0;
    // True when the diagnostics say the link to the server is gone (native 11 follows).
    virtual bool isConnectionLost(const QList<OdbcDiagnostic> &diagnostics) const = 0;
};

const OdbcServer &odbcServer(OdbcServerKind kind);

} // namespace vta::ado
