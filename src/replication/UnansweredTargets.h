#pragma once

#include "replication/RowChange.h"

#include <chrono>

namespace vta::replication {

// The targets that let a login wait until it gave up, remembered by this program for a
// minute: a save meanwhile does not wait for them again, their deliveries wait for a
// later retry. A refused connection answers at once and is not remembered.
class UnansweredTargets {
public:
    static constexpr std::chrono::seconds kMemory{60};
    // A failed attempt that lasted this long had the target let it wait.
    static constexpr std::chrono::milliseconds kLongWait{500};

    static bool recently(const ReplicationTarget &target);
    // Remembers the target when the failed attempt lasted kLongWait or more.
    static void noteFailure(const ReplicationTarget &target, std::chrono::milliseconds lasted);
    static void noteAnswer(const ReplicationTarget &target);
    static void forgetAll();
};

} // namespace vta::replication
