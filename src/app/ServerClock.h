#pragma once

#include <QDateTime>

#include <functional>

namespace vta::app {

// The database server's current date and time, to the second. Without an answer from the
// server: the configured last operating date ("FECHAOPERHASTA") when "UTILIZARFECHADIA" is
// on and it is a valid date, otherwise the workstation's clock. Never fails.
QDateTime FechaServidor();

// The workstation's date and time, as the whole program reads it: the error log, the access
// log and the last resort of FechaServidor all ask here.
QDateTime workstationNow();
// Replaces the workstation's clock, so that a test fixes the time; an empty function puts
// the real clock back.
void setWorkstationClock(std::function<QDateTime()> clock);

} // namespace vta::app
