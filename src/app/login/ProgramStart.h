#pragma once

namespace vta::app {

// What a program of the suite does first, before its start-up sequence: makes its
// application folder ready (telling the operator when it cannot), binds the data layer to
// the session and lets the data layer ask for a login through the login dialog.
void prepareProgram();

} // namespace vta::app
