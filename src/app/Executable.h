#pragma once

#include <QString>
#include <QStringList>

namespace vta::app {

// The running executable's file name ("V_TA_Tecnicos"), by which the suite knows a program.
QString executableName();
// The executable's full path.
QString executablePath();

// The command line a program of the suite receives: its arguments after the program's own
// name, joined by blanks. A sibling started by MenuExes gets the whole parameter line as
// one argument, so it comes back unchanged.
QString commandLineFromArguments(const QStringList &arguments);

// This process's own command line, in that form.
QString processCommandLine();

} // namespace vta::app
