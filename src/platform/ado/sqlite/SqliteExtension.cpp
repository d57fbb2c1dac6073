// The program's comparison rules and T-SQL functions as a loadable SQLite extension, so
// that the sqlite3 tool and database browsers can read and filter the program's files:
//   sqlite3 DEMO.sqlite
//   sqlite> .load /usr/lib/v-ta-tecnicos/vta_sqlite
// Built from the sources the program registers them with (SqliteFunctions.cpp), compiled
// against the loading program's SQLite (SqliteApi.h).

#include "platform/ado/sqlite/SqliteApi.h"
SQLITE_EXTENSION_INIT1

#include "platform/ado/sqlite/SqliteFunctions.h"

#include <QtGlobal>

namespace {

int loadInto(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = vta::ado::registerSqlServerSemantics(db);
    if (rc != SQLITE_OK && errorMessage)
        *errorMessage =
            sqlite3_mprintf("vta_sqlite: no se pudieron registrar la intercalación y las funciones "
                            "(código %d)",
                            rc);
    return rc;
}

} // namespace

// SQLite looks for the entry point named after the file (vta_sqlite.so), then for the
// generic one.
extern "C" Q_DECL_EXPORT int sqlite3_vtasqlite_init(sqlite3 *db, char **errorMessage,
                                                    const sqlite3_api_routines *api) {
    return loadInto(db, errorMessage, api);
}

extern "C" Q_DECL_EXPORT int sqlite3_extension_init(sqlite3 *db, char **errorMessage,
                                                    const sqlite3_api_routines *api) {
    return loadInto(db, errorMessage, api);
}
