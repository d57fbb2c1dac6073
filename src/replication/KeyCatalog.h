#pragma once

#include <QString>
#include <QStringList>

namespace vta::replication {

// The key columns of a table the replication copies, in order: always eight entries, the
// unused ones empty. "@ADMIN_" in the name does not count, nor does letter case. A table
// the catalog does not know has no key columns (eight empty entries).
inline constexpr int kCatalogKeys = 8;
QStringList keyColumns(const QString &table);

} // namespace vta::replication
