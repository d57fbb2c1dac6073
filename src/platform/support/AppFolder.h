#pragma once

#include <QString>

namespace vta::support {

// The folder the program keeps its own files in (INI file, BASES.TXT, consultas.qdx ...),
// always ending in "/". In order of precedence: the folder given to setApplicationFolder,
// the folder named by the environment variable VTA_APP_DIR (an installed program's folder
// is read-only, so the demo and the tests point at their own), the executable's folder.
// A relative folder is taken from the current folder at the time it is given or read.
QString applicationFolder();

// The start-up hands the folder it settled on to the library; an empty text forgets it.
void setApplicationFolder(const QString &folder);

// Paths read from the database or the configuration may be written the Windows way:
// every "\" becomes "/" and the result ends in "/". An empty text stays empty.
QString normalizeFolder(const QString &folder);

// The suite names its files in any case ("consultas.qdx", "CONSULTAS.QDX"), as Windows does
// not tell them apart: `path` when it exists, otherwise the file of its folder whose name
// differs only in case, otherwise `path` unchanged.
QString existingFileIgnoringCase(const QString &path);

} // namespace vta::support
