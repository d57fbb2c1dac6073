#pragma once

// SQLite's interface: the library the program links with, or, built into the loadable
// extension (VTA_SQLITE_EXTENSION), the table of functions that the loading program
// hands over, so that the extension works on that program's own SQLite.
#ifdef VTA_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
