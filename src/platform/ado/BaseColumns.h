#pragma once

#include "platform/ado/QueriedTable.h"
#include "platform/ado/ResultSet.h"

#include <QList>
#include <QStringList>

// Which result columns a recordset can write back, and to which table column: what every
// engine reads from the statement that opened the recordset (QueriedTable), with the table
// as its own catalog describes it.
namespace vta::ado {

struct CatalogTable {
    QString name;           // as the program wrote it
    QStringList columns;    // as the engine holds them, in the table's order
    QStringList spellings;  // as the program wrote them, in the same order
    QStringList primaryKey; // as the engine holds them
};

// Marks each result column the statement reads plainly from the table: its table and
// column as the program wrote them, whether it is part of the primary key, and a name the
// engine folded given back its spelling. Returns for each result column the position of
// its table column, -1 for an expression; nothing is marked (and the list is empty) when
// the result does not read as the statement says.
QList<qsizetype> markBaseColumns(const QueriedTable &queried, const CatalogTable &table,
                                 QList<ColumnInfo> &columns);

} // namespace vta::ado
