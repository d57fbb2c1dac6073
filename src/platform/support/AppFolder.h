#pragma once

#include <QString>

namespace vta::support {

// The folder the program keeps its own files in (INI file, BASES.TXT, consultas.qdx ...),
// always ending in "/". In order of precedence: the folder given to setApplicationFolder,
// the folder named by the environment variable VTA_APP_DIR (the demo and the tests point at
// their own), the user's data folder when the program is installed (its own folder is
// read-only there), the executable's folder. A relative folder is taken from the current
// folder at the time it is given or read.
QString applicationFolder();

// The read-only folder an installed program finds its shared files in (the skins, the
// database scripts): the package's folder under share/ beside the executable's bin/, as the
// install lays it out. Empty when the program runs from where it was built.
QString installedDataFolder();

// Where an installed program keeps each user's files: "<program>/" in the user's XDG data
// folder ($XDG_DATA_HOME, by default ~/.local/share), the program named as its executable
// unless setDataFolderOf named another.
QString userDataFolder();

// A companion program (the report) works on the files of the program it belongs to: its
// user's data folder is that program's ("V_TA_Tecnicos"), not one of its own, where no
// connection is registered. Called before anything reads the application folder.
void setDataFolderOf(const QString &program);

// Makes the application folder of an installed program ready before anything reads it: the
// user's data folder is created on first start and its Styles/ links to the installed skins.
// Does nothing when another folder was chosen or the program runs from its build. Returns
// false, with the reason in `why`, when the folder could not be made ready.
bool prepareApplicationFolder(QString *why = nullptr);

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
