#pragma once

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>

// The text of the statements that copy one row to a replication target.
namespace vta::replication {

// The WHERE clause of the row: the condition (taken whole when it holds "WHERE ",
// otherwise put after " WHERE "), then "key column = key value" for each non-empty key
// value. The values are literals the caller wrote. Returns nothing through `ok` = false
// when a key value has no key column to go with (the statement would not say which row).
QString rowWhereClause(const QString &condition, const QStringList &keyColumns, const QStringList &keyValues,
                       bool *ok = nullptr);

// Columns an insert never writes and columns an update never writes (the target keeps
// its own identity, images and remarks).
bool skippedOnInsert(const QString &column);
bool skippedOnUpdate(const QString &column);

// The literal of a copied value by its column's ADO type: NULL for Null; integers,
// doubles and currency bare with "." as decimal separator; booleans 1 or 0; everything
// else between quotes. Single quotes inside a value are removed, not doubled: the
// terminals have always held names such as O'Brien as OBrien, and matching rows by those
// texts depends on it.
QString copiedValueLiteral(const Variant &value, int adoType);

// Whether an UPDATE or DELETE with this clause would touch every row of the target.
bool touchesEveryRow(const QString &whereClause);

} // namespace vta::replication
