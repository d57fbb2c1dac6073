#pragma once

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Error.h"
#include "platform/ado/FaultHook.h"
#include "platform/ado/SessionBackend.h"

#include <memory>

namespace vta::ado {

// What a connection and the recordsets opened on it share. A recordset keeps it alive to
// write its rows back through the same session, and sees when the connection is closed.
class ConnectionCore {
public:
    std::unique_ptr<SessionBackend> session;
    ado::Errors errors;
    SessionSettings settings;
    int cursorLocation = cursorlocation::Server;
    QString connectionString;
    QString provider;
    QString loginKey; // what a session handed over between connections is matched by
    bool open = false;
    bool broken = false; // the connection was lost; every operation fails until Close

    // Throws 3709 when the connection is not open.
    SessionBackend &requireSession(const char *source);

    // Counts the operation for the fault hook and fails it when armed, or when the
    // connection was lost before: the entries go to errors and a run-time error is raised.
    void passFaultPoint(FaultPoint point, const QString &source);

    // Puts the entries in errors (after clearing them) and raises the first as a
    // run-time error.
    [[noreturn]] void raise(const QList<Error> &entries);

    // Drops the session as a broken network link would: the server rolls back.
    void loseConnection();
};

} // namespace vta::ado
