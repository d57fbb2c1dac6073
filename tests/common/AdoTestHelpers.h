#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"

#include <QList>
#include <QTest>

#include <source_location>

// Small readings of a connection that the engine tests of every engine share.
namespace vta::testing {

// Runs an operation that must fail and returns the run-time error it raised. An operation
// that raises nothing fails the calling test at the caller's line; what comes back then
// only lets the test go on to its end.
template <typename F>
RuntimeError raised(F &&operation, const std::source_location &caller = std::source_location::current()) {
    try {
        operation();
    } catch (const RuntimeError &error) {
        return error;
    }
    QTest::qFail("the operation raised no error", caller.file_name(), int(caller.line()));
    return RuntimeError(0, QStringLiteral("no error was raised"));
}

// The native numbers of the connection's errors, in order.
inline QList<int> nativeErrors(const ado::Connection &connection) {
    QList<int> natives;
    for (const ado::Error &error : connection.Errors().items())
        natives.append(error.NativeError());
    return natives;
}

// The first column of the first row a query returns; Empty when it returns no row.
inline Variant scalar(ado::Connection &connection, const QString &query) {
    ado::Recordset rs = connection.Execute(query);
    const Variant value = rs.Eof() ? Variant() : rs.Fields().Item(0).Value();
    rs.Close();
    return value;
}

} // namespace vta::testing
