#pragma once

struct sqlite3;

namespace vta::ado {

// Gives a SQLite connection the comparison rules and functions SQL Server has and the
// program relies on:
//  - the collation VTA_CI: without regard to case (full Unicode case folding, so É
//    equals é), accent-sensitive, trailing blanks ignored as SQL Server pads for "=";
//  - LIKE without regard to case, accented letters too, with SQL Server's [sets];
//  - getdate(), len(), charindex(), isnull(), substring(), left(), right(), upper() and
//    lower() under their T-SQL names and with their T-SQL results.
// Every connection to a database that uses the collation must register it, or SQLite
// refuses to read the tables that name it.
// Returns SQLITE_OK or the first failing result code.
int registerSqlServerSemantics(sqlite3 *db);

// The collation's order on UTF-8 text, for tests and for callers that sort alike.
int compareCaseInsensitive(const char *a, int aLength, const char *b, int bLength);

} // namespace vta::ado
