#include "app/ProgramExit.h"

#include <cstdio>
#include <cstdlib>

namespace vta::app {

namespace {
ProgramExitHandler &handlerSlot() {
    static ProgramExitHandler handler;
    return handler;
}
} // namespace

ProgramExitHandler setProgramExitHandler(ProgramExitHandler handler) {
    ProgramExitHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

void endProgram(int exitCode) {
    if (const ProgramExitHandler &handler = handlerSlot()) {
        handler(exitCode);
        return;
    }
    // The process ends where it stands, as the suite's programs always did; windows and
    // connections are left to the system. Files are written and closed within each routine.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace vta::app
