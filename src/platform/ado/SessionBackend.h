#pragma once

#include "platform/ado/Error.h"
#include "platform/ado/ResultSet.h"

#include <QString>

#include <optional>

// The replaceable part of the data layer: one engine (embedded SQLite, or a server behind
// ODBC) implements a session of its own behind this interface. Everything else —
// Connection, Recordset, Errors, the fault hook — is written once above it.
namespace vta::ado {

struct BatchResult {
    // Every message of the batch, in the order the statements produced them.
    QList<Error> errors;
    // The first result set of the batch, as SQL Server returns it first.
    std::optional<ResultSet> firstResult;
    // Rows inserted, updated or deleted by the batch; -1 when no statement changed rows.
    qint64 recordsAffected = -1;
};

struct SessionSettings {
    int commandTimeoutSeconds = 30; // 0 waits without limit
    int isolationLevel = 4096;
};

class SessionBackend {
public:
    virtual ~SessionBackend() = default;

    // The database the session works in, spelled as the server knows it.
    virtual QString databaseName() const = 0;
    // Switches to another database of the same server; throws ProviderFailure (4060).
    virtual void useDatabase(const QString &name) = 0;

    virtual void applySettings(const SessionSettings &settings) = 0;

    // Runs a T-SQL batch statement by statement. Server errors never throw: they are
    // collected in the result, and a statement that fails does not stop the next one.
    // Throws ProviderFailure only when the session itself is unusable.
    virtual BatchResult executeBatch(const QString &tsql) = 0;

    // Transactions with SQL Server's nesting count, shared with BEGIN/COMMIT/ROLLBACK
    // TRANSACTION inside batches. Each returns the count after the call.
    virtual int beginTransaction() = 0;
    virtual int commitTransaction() = 0;   // throws ProviderFailure (3902) when none is open
    virtual int rollbackTransaction() = 0; // undoes everything; throws (3903) when none is open
    virtual int transactionCount() const = 0;
    // Whether the link to the server was found broken: such a session serves no one again.
    virtual bool linkLost() const { return false; }
    // Whether keeping the session open for a later connection saves anything: a login to a
    // server does, opening an embedded file does not.
    virtual bool worthKeeping() const { return true; }

    // The identity of the last row this session inserted; Null when none.
    virtual Variant lastIdentity() const = 0;

    virtual QList<SchemaTable> tables() = 0;
    // The tables and views of that name, compared as the server compares names: what
    // tables() lists under it. A session that can ask for one name alone answers without
    // reading the whole list.
    virtual QList<SchemaTable> tablesNamed(const QString &name) {
        QList<SchemaTable> named = tables();
        named.removeIf(
            [&](const SchemaTable &table) { return table.name.compare(name, Qt::CaseInsensitive) != 0; });
        return named;
    }
    // Columns of one table (all tables when the name is empty), in table and ordinal order.
    virtual QList<SchemaColumn> columns(const QString &tableName) = 0;

    // The primary key columns of a table, in key order; empty when it has none.
    virtual QStringList primaryKey(const QString &table) = 0;

    // Write-back of recordsets opened on one table. Values are bound, never pasted into
    // the text. insertRow returns the stored row as the table now holds it (identity and
    // defaults included), in the order of the given result columns.
    virtual Row insertRow(const QString &table, const QStringList &columns, const Row &values,
                          const QList<ColumnInfo> &resultColumns) = 0;
    // Updates the one row whose key columns hold keyValues (a Null key matches Null).
    // Returns the number of rows changed.
    virtual qint64 updateRow(const QString &table, const QStringList &columns, const Row &values,
                             const QStringList &keyColumns, const Row &keyValues) = 0;
};

} // namespace vta::ado
