#pragma once

#include <QString>

namespace vta::app {

// The environment variable through which a program of the suite hands its session line to
// the program it starts. A command line is readable by every user of the workstation
// (`ps`, /proc/<pid>/cmdline); a process's environment only by its own user.
inline constexpr char kSessionLineVariable[] = "VTA_SESSION_LINE";

// Takes the session line handed over in the environment: reads it once, wipes its text from
// the process's memory and removes the variable, so that the programs this one starts do
// not inherit the password unasked. Later calls give the same line. Empty when none was
// handed over.
QString takeHandedOverLine();

// The parameter line the start-up reads: the line handed over in the environment first,
// the command line after it (typed by hand, or a desktop shortcut).
QString startParameterLine();

} // namespace vta::app
