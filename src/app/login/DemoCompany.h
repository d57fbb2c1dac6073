#pragma once

#include <QString>

namespace vta::app {

// The scripts a program finds the demo company in: the package's db/ when installed,
// otherwise db/ beside the executable (the build copies it there).
QString shippedScriptsFolder();

// Makes the demo company in `folder` (an application folder, made when missing) from the
// scripts of `scriptsFolder`, as a newcomer tries the program without a server: its
// SQLite databases in datos/ (the company, its statistics, its two point-of-sale terminals
// and its group database), the alias "DEMO=sqlite:<folder>/datos" in the INI file and the
// connection DEMO / DEMO in BASES.TXT. Everything the folder already holds is kept: a
// datos/ with files in it, or a DEMO alias that leads elsewhere, refuses the demo. The
// databases are made in a folder of their own and moved into place only when all of them
// were loaded, so a failure leaves the folder as it was. False with the reason, in the
// operator's words, on failure.
bool makeDemoCompany(const QString &folder, const QString &scriptsFolder, QString *why);

} // namespace vta::app
