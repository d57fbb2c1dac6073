#pragma once

#include "platform/ado/Error.h"

// Every engine reports its failures as SQL Server would: the native number of the
// server message, the ADO number the provider raises for it and its SQL state. The
// code above never asks which engine it runs on.
namespace vta::ado {

// The Errors entry for a server message with this native number.
Error serverError(int nativeError, const QString &description, const QString &source);

// The entry SQL Server sends after an error that ended a statement ("The statement has
// been terminated."), with the same ADO number as the error before it.
Error statementTerminated(const Error &cause);

// The entry for a connection that broke under an operation (native 11).
Error connectionLost(const QString &source);

// The entry for a command that ran out of time.
Error commandTimeout(const QString &source);

} // namespace vta::ado
