#pragma once

struct sqlite3;

namespace vta::ado {

// Gives a SQLite connection the comparison rules and functions SQL Server has and the
// program relies on:
//  - the collation VTA_CI: the order of TextCollation.h, equal without regard to case
//    (É equals é), accents counted, trailing blanks ignored as SQL Server pads for "=";
//  - LIKE without regard to case, accented letters too, with SQL Server's [sets];
//  - getdate(), len(), charindex(), isnull(), substring(), left(), right(), upper() and
//    lower() under their T-SQL names and with their T-SQL results.
// Every connection to a database that uses the collation must register it, or SQLite
// refuses to read the tables that name it.
// Returns SQLITE_OK or the first failing result code.
int registerSqlServerSemantics(sqlite3 *db);

// Indexes on the collation's columns keep the order of the collation that built them: a
// database last indexed by an older one is indexed again (once; the version is kept in
// the file's user_version). A file that cannot be written stays as it is.
void reindexForCollation(sqlite3 *db);

} // namespace vta::ado
