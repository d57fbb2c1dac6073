#pragma once

#include <QString>

namespace vta::support {

// The workstation's name: the host name. Together with the user name it names the
// workstation's section of the INI file and is written into the error table.
QString workstationName();

// The name of the user logged in at the workstation: $USER, else $LOGNAME, else the
// account of the running process.
QString workstationUserName();

// A writable folder for temporary files, ending in "/": $TMPDIR when it names a writable
// folder, otherwise "/tmp/".
QString systemTempFolder();

} // namespace vta::support
