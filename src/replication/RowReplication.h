#pragma once

#include "replication/RowChange.h"
#include "replication/TargetResult.h"

namespace vta::data {
class DB_Dll;
}

namespace vta::replication {

// Sends one row change to one target through `replica` (re-pointed at the target): the
// row is inserted when the target lacks it, updated when it has it, or deleted, as the
// target's mask allows. The source row is read from the main session at that moment; a
// read that fails is a failed delivery, only a read that finds no row means the row is
// gone. With `tellOperator` the connection failure and the statement errors are shown as
// they happen (the status banner is closed first), and update and delete errors go to the
// error table; without it the routine is quiet, for the retry of earlier failures, and a
// delete is sent only while the company's row is still gone (back since, it is copied).
TargetResult replicateToTarget(data::DB_Dll &replica, const ReplicationTarget &target,
                               const RowChange &change, bool tellOperator);

} // namespace vta::replication
