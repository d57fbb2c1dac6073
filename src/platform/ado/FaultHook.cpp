#include "platform/ado/FaultHook.h"

#include <array>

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

} // namespace

void FaultHook::arm(FaultPoint point, int nth, const Fault &fault) {
    armedFaults()[std::size_t(point)] = Armed{nth > 0 ? nth : 0, fault};
}

void FaultHook::disarm() {
    armedFaults() = {};
}

bool FaultHook::trigger(FaultPoint point, Fault *fault) {
    Armed &armed = armedFaults()[std::size_t(point)];
    if (armed.countdown == 0)
        return false;
    if (--armed.countdown > 0)
        return false;
    *fault = armed.fault;
    return true;
}

bool FaultHook::pending() {
    for (const Armed &armed : armedFaults()) {
        if (armed.countdown > 0)
            return true;
    }
    return false;
}

} // namespace vta::ado
