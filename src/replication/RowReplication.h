#pragma once

#include "replication/RowChange.h"
#include "replication/TargetResult.h"

namespace vta::data {
class DB_Dll;
}

namespace vta::replication {

// An error-table row a delivery has to write (server, native code, description).
struct ErrorTableRow {
    QString server;
    int nativeError = 0;
    QString description;
};

// How one delivery is made. `source` is the company's session the row is read from at that
// moment. With `tellOperator` the connection failure (when `askOnFailedLogin`) and the
// statement errors are told as they happen, and update and delete errors go to the error
// table; without it the routine is quiet, for the retry of earlier failures, and a delete is
// sent only while the company's row is still gone (back since, it is copied).
//
// A worker thread passes `deferred`: the messages go to its own interface services as ever,
// but the banner is left alone and the error-table rows wait there, for the interface
// thread to write in the order of the targets.
struct DeliveryWay {
    data::DB_Dll &source;
    bool tellOperator = true;
    bool askOnFailedLogin = true;
    QList<ErrorTableRow> *deferred = nullptr;
};

// Sends one row change to one target through `replica` (re-pointed at the target): the
// row is inserted when the target lacks it, updated when it has it, or deleted, as the
// target's mask allows. A read of the company's row that fails is a failed delivery; only a
// read that finds no row means the row is gone.
TargetResult replicateToTarget(data::DB_Dll &replica, const ReplicationTarget &target,
                               const RowChange &change, const DeliveryWay &way);

// Writes an error-table row of a failed delivery, on the main session.
void writeErrorTableRow(const ErrorTableRow &row);

} // namespace vta::replication
