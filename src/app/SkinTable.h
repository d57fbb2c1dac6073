#pragma once

#include <QString>

#include <optional>

// The skins a workstation user may choose. Each skin is a Qt style sheet shipped in the
// "Styles" folder of the application folder, under the names the suite's skin table uses:
// a skin given as a file ("Styles/Vista.cjstyles") IS the style sheet text; a skin given
// as a folder with a settings file ("Styles/iTunes" with "Normalitunes.ini") keeps its
// style sheet in that settings file inside the folder ("Styles/iTunes/Normalitunes.ini").
namespace vta::app {

inline constexpr int kDefaultSkin = 4;

struct SkinEntry {
    QString file;         // relative to the application folder
    QString settingsFile; // empty when the file itself is the style sheet
};

// The entry of the skin table for a skin number; any number outside 1-4 is the last one.
SkinEntry skinEntry(int skin);

// The INI section that holds the workstation user's skin for a database:
// upper-cased user + "_" + upper-cased database + "Styles".
QString skinIniSection(const QString &workstationUser, const QString &database);

// The skin number the INI file gives for the workstation user on the session's database:
// its numeric value, 4 when the entry is missing.
int skinNumberFromIni();

// Where the style sheet of an entry lives under `applicationFolder` (ending in "/").
QString skinStyleSheetPath(const SkinEntry &entry, const QString &applicationFolder);

// The style sheet text of a skin file, or nothing when the file is missing, unreadable,
// empty, not UTF-8 text or not shaped like a style sheet (unbalanced braces, no rule): a
// broken skin must leave the window with its default look rather than half a look.
std::optional<QString> readSkinStyleSheet(const QString &path);

} // namespace vta::app
