#pragma once

#include "replication/RowChange.h"

#include <QList>

namespace vta::replication {

// Logs in to every target at once, a bounded few at a time, each in a worker thread with a
// data-layer instance of its own and unattended interface services (nothing is asked; the
// messages the data layer recorded are shown afterwards by the calling thread), and logs
// out again. A target that let its login wait in vain is remembered (UnansweredTargets),
// so that one save waits at most one login timeout for all the silent ones together.
// Answers, per target, whether its login succeeded.
QList<bool> probeLogins(const QList<ReplicationTarget> &targets);

constexpr int kProbesAtOnce = 8;

} // namespace vta::replication
