#include "platform/ado/FaultHook.h"

#include <array>
#include <atomic>
#include <mutex>

namespace vta::ado {

namespace {

struct Armed {
    int countdown = 0; // 0: nothing armed
    Fault fault;
};

std::array<Armed, 4> &armedFaults() {
    static std::array<Armed, 4> faults;
    return faults;
}

// The replication's workers reach the hook from their own threads: the countdowns are kept
// under a lock, and an unarmed hook (every run but a fault test's) costs one atomic read.
std::mutex &hookLock() {
    static std::mutex lock;
    return lock;
}

std::atomic<bool> anyArmed{false};

} // namespace

void FaultHook::arm(FaultPoint point, int nth, const Fault &fault) {
    const std::lock_guard guard(hookLock());
    armedFaults()[std::size_t(point)] = Armed{nth > 0 ? nth : 0, fault};
    anyArmed = true;
}

void FaultHook::disarm() {
    const std::lock_guard guard(hookLock());
    armedFaults() = {};
    anyArmed = false;
}

bool FaultHook::trigger(FaultPoint point, Fault *fault) {
    if (!anyArmed)
        return false;
    const std::lock_guard guard(hookLock());
    Armed &armed = armedFaults()[std::size_t(point)];
    if (armed.countdown == 0)
        return false;
    if (--armed.countdown > 0)
        return false;
    *fault = armed.fault;
    return true;
}

bool FaultHook::pending() {
    const std::lock_guard guard(hookLock());
    for (const Armed &armed : armedFaults()) {
        if (armed.countdown > 0)
            return true;
    }
    return false;
}

} // namespace vta::ado
