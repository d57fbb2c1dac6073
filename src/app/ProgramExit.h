#pragma once

#include <functional>

namespace vta::app {

// Ending the program from deep inside a routine (a cancelled login, three failed attempts,
// a start-up that could not connect). The real handler ends the process at once; a test
// installs one that records the request, and the routine then returns as if it had ended.
using ProgramExitHandler = std::function<void(int exitCode)>;

// Installs `handler`; an empty one goes back to ending the process. Returns the previous.
ProgramExitHandler setProgramExitHandler(ProgramExitHandler handler);

// Callers return right after this call: with a test's handler it comes back.
void endProgram(int exitCode = 0);

} // namespace vta::app
