#pragma once

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Error.h"

#include "platform/core/Variant.h"

#include <QString>

#include <memory>

namespace vta::ado {

class ConnectionCore;
class Recordset;

// The program's database connection, shaped after ADO's Connection. Members keep ADO's
// names; properties read as Name() and are set with setName(). Failures raise
// vta::RuntimeError with ADO's numbers; what the server said is in Errors().
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens with the given string, or with ConnectionString() when it is empty. Raises
    // 3705 when already open. The user and password arguments, when not empty, replace
    // those of the string.
    void Open(const QString &connectionString = {}, const QString &user = {}, const QString &password = {},
              int options = command::Unspecified);
    // Rolls back an open transaction. Raises 3704 when already closed.
    void Close();
    int State() const;

    QString ConnectionString() const;
    void setConnectionString(const QString &text); // raises 3705 while open
    QString Provider() const;

    int CommandTimeout() const;
    void setCommandTimeout(int seconds);
    int CursorLocation() const;
    void setCursorLocation(int location);
    int IsolationLevel() const;
    void setIsolationLevel(int level);
    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString &database);

    // Runs a batch. As on SQL Server every statement runs even after one fails; every
    // message lands in Errors() in order and the first error is raised at the end. The
    // first result set comes back as an open, read-only recordset (a closed one when the
    // batch returned no rows). recordsAffected receives the rows changed, -1 when none.
    Recordset Execute(const QString &commandText, qint64 *recordsAffected = nullptr,
                      int options = command::Unspecified);
    // The same, handing back the first result set even when an error is raised after it.
    void Execute(const QString &commandText, qint64 *recordsAffected, Recordset *result,
                 int options = command::Unspecified);

    // Transactions with SQL Server's nesting count (shared with BEGIN TRANSACTION in
    // batches). BeginTrans returns the nesting level; RollbackTrans undoes everything.
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // schema::Tables (restrictions: catalog, schema, table, type) and schema::Columns
    // (catalog, schema, table, column). Empty or Empty/Null restrictions match anything.
    Recordset OpenSchema(int schemaKind, const QList<Variant> &restrictions = {});

    ado::Errors &Errors();
    const ado::Errors &Errors() const;

    // The identity the last INSERT of this connection produced; Null when none.
    Variant LastIdentity() const;

    const std::shared_ptr<ConnectionCore> &core() const { return m_core; }

private:
    std::shared_ptr<ConnectionCore> m_core;
};

} // namespace vta::ado
