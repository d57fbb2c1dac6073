#pragma once

#include <QString>

namespace vta::app {

// The user's desktop folder: $XDG_DESKTOP_DIR, else the desktop of the user's XDG folder
// settings, else ~/Escritorio when it exists and ~/Desktop does not, else ~/Desktop.
QString desktopFolder();

// One argument of a desktop entry's Exec key, quoted and escaped as the desktop-entry
// format of freedesktop.org wants it ("%" doubled; quotes, "`", "$" and "\" escaped inside quotes).
QString desktopExecArgument(const QString &argument);

// The text of a launcher for `executable`. When the program keeps its files in a folder
// other than its own (`applicationFolder`), the launcher names that folder too.
QString desktopEntryText(const QString &name, const QString &executable, const QString &applicationFolder);

// Writes "<name>.desktop" for the running program into the desktop folder (created when
// missing), executable, as the desktops expect of a trusted launcher. The path written, or
// an empty text when it could not be written.
QString crearAccesoDirecto();

} // namespace vta::app
