#pragma once

// Every row of a table as text, keyed by the trimmed text of its key column (the first
// one unless named), read through the session's own connection: to tell afterwards that
// no other row was touched.

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace vta::test {

using TableRows = QMap<QString, QStringList>;

// Nothing when the table cannot be read (it is gone).
std::optional<TableRows> readTableRows(const QString &table, const QString &keyColumn = {});

// What differs between two readings, in words, apart from the rows of `ignoredKeys`.
QStringList changedRows(const TableRows &before, const TableRows &after, const QStringList &ignoredKeys = {});

} // namespace vta::test
