#pragma once

namespace vta::data {
class DB_Dll;
}

namespace vta::app {

// The second session of the program, on the server-wide statistics database.
inline constexpr char kBaseEstadisticas[] = "QX_ESTADISTICAS";
data::DB_Dll &dbEstadisticas();
// Closes it and lets it go (end of the session).
void releaseDbEstadisticas();

// Opens the statistics session on the main session's server (silently; it may be missing)
// and takes the command time-out from its "TimeOut" setting: 90 seconds when it has none,
// which is then written there.
void ConectaEstadisticas();

} // namespace vta::app
