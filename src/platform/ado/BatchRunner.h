#pragma once

#include "platform/ado/SessionBackend.h"

namespace vta::ado {

class ConnectionCore;

// Runs a batch for Connection::Execute and Recordset::Open: passes the fault hook, clears
// the connection's Errors and fills them with every message of the batch.
BatchResult runBatch(ConnectionCore &core, const QString &text, const QString &source);

// Raises the first error of the batch as a run-time error, when there is one.
void raiseBatchErrors(ConnectionCore &core, const BatchResult &batch);

} // namespace vta::ado
