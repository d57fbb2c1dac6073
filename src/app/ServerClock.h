#pragma once

#include <QDateTime>

namespace vta::app {

// The database server's current date and time, to the second. Without an answer from the
// server: the configured last operating date ("FECHAOPERHASTA") when "UTILIZARFECHADIA" is
// on and it is a valid date, otherwise the workstation's clock. Never fails.
QDateTime FechaServidor();

} // namespace vta::app
