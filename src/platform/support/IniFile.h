#pragma once

#include "platform/support/IniDocument.h"

#include <QString>

namespace vta::support {

// The workstation's own settings file, in the application folder.
inline constexpr char kIniFileName[] = "KD000pr.INI";

// The value of `key` in `section` of the INI file, or `defaultValue` when the file, the
// section or the key is missing or the file cannot be read. A relative file name is taken
// from the application folder (applicationFolder()); when no file has exactly that name,
// one whose name differs only in letter case is used, as files copied from Windows often
// do. Names are matched without regard to case and the value comes back trimmed; see
// IniDocument for the format.
QString readIni(const QString &fileName, const QString &section, const QString &key,
                const QString &defaultValue = {});

// The whole INI file, found as readIni finds it, for reading several values at one read;
// an empty document when the file is missing or cannot be read.
IniDocument readIniDocument(const QString &fileName);

// Stores `value` (trimmed) under `key` in `section`, creating the file and its folder if
// needed. Everything else in the file is kept as it was, and the file is replaced in one
// step, so a crash never leaves half a file. Returns false, and changes nothing, when the
// entry cannot be stored as given (empty names, line breaks, "]" in the section, "=" in the
// key), when an existing file cannot be read, or when the file cannot be written.
bool writeIni(const QString &fileName, const QString &section, const QString &key, const QString &value);

// The path readIni and writeIni use for `fileName`.
QString iniFilePath(const QString &fileName);

} // namespace vta::support
