#pragma once

namespace vta::app {

// Plugs the start-up's services into the data layer: the error report, the server clock
// (FechaServidor), the program's exit and the executable's name. The login prompt is
// plugged by the login dialog's library (installLoginPrompt).
void bindDataContext();

// Copies the session values the data layer reads (user, password, extra parameter, the
// confidentiality setting) into its context. Called wherever they change.
void syncDataContext();

} // namespace vta::app
