#pragma once

#include <QIcon>
#include <QString>

namespace vta::app {

// The program's own icon, built into the executable in several sizes.
QIcon programIcon();

// The name of the file that holds the icon as a freedesktop icon (scalable), shipped
// next to the executable.
inline constexpr char kProgramIconFile[] = "V_TA_Tecnicos.svg";

} // namespace vta::app
