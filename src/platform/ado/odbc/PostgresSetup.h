#pragma once

#include <QStringList>

// What every PostgreSQL database of this program holds besides the program's tables:
// the collation that gives SQL Server's comparisons, and the T-SQL functions the program
// calls that PostgreSQL lacks. Run once, when the database is created.
namespace vta::ado {

QStringList postgresDatabaseSetup(const QString &database);

} // namespace vta::ado
