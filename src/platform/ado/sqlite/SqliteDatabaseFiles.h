#pragma once

#include <QString>

// On SQLite a server is a folder and each of its databases a file "<name>.sqlite" in it.
// Database names are matched without regard to case, as SQL Server matches them.
namespace vta::ado {

inline constexpr char kSqliteDatabaseSuffix[] = ".sqlite";

// Empty when the name is usable; otherwise why not (a name must stay inside its folder).
QString invalidDatabaseNameReason(const QString &name);

// The file of the database in the folder, or an empty text when there is none.
QString findDatabaseFile(const QString &folder, const QString &name);

// The database name a file stands for: its name without the suffix.
QString databaseNameOfFile(const QString &filePath);

} // namespace vta::ado
