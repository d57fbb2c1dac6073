#pragma once

#include <QString>

namespace vta::technicians {

// Makes a photo path absolute. At most two characters give an empty text. A path is
// absolute when it starts with "\\" (a network share), "/" (this system's root) or has a
// drive letter ("C:..."); any other is taken under the program folder. A path with no "."
// after its first character is a folder and ends in "/". The suite's Windows workstations
// write "\" in the database and the settings: the result always uses "/".
QString ResolverRuta(const QString &ruta);

// The file a path names on this system: "\" read as "/". A path that only a Windows
// workstation can reach (a drive letter or a network share) names nothing here: empty.
QString localFilePath(const QString &ruta);

// Whether the file can be opened for reading (it is closed again at once). A folder, a
// drive-letter path or a network share is no file here.
bool ExisteArchivo(const QString &ruta);

// The same test after removing every double quote, which the suite puts around paths with
// blanks.
bool ExisteRuta(const QString &ruta);

// The technician's code as the name of its photo files: trimmed. Empty when the code
// could leave the photo folder (a separator, "." or ".."), so that no file outside the
// folder is ever read or written for it.
QString photoFileStem(const QString &code);

} // namespace vta::technicians
