#pragma once

#include "platform/forms/ColumnKind.h"

#include <QList>
#include <QString>

namespace vta::ado {
class Connection;
class Fields;
} // namespace vta::ado

namespace vta::forms {

// The columns of a table, with the ADO types and sizes a recordset on it reports (the same
// the save reads from the working recordset), read from an empty result so that no row
// travels. Raises vta::RuntimeError when the table cannot be read.
QList<BoundColumn> readTableColumns(ado::Connection &connection, const QString &table);

// The columns a recordset's fields describe.
QList<BoundColumn> columnsOf(const ado::Fields &fields);

} // namespace vta::forms
