/*
 * Links each result column of a recordset to a column of the queried table as its catalog
 * describes it. basePositions maps the result names to table positions. Every matched column then
 * gets the table name, its written spelling and its key flag.
 */
#include "platform/ado/BaseColumns.h"

namespace vta::ado {

QList<qsizetype> markBaseColumns(const QueriedTable &queried, const CatalogTable &table,
                                 QList<ColumnInfo> &columns) {
    QStringList resultNames;
    resultNames.reserve(columns.size());
    for (const ColumnInfo &column : std::as_const(columns))
        resultNames.append(column.name);
    const QList<qsizetype> positions = basePositions(queried, table.columns, resultNames);
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const qsizetype position = positions.at(i);
        if (position < 0)
            continue;
        const QString &stored = table.columns.at(position);
        const QString &spelling = table.spellings.at(position);
        ColumnInfo &column = columns[i];
        column.baseTable = table.name;
        column.baseColumn = spelling;
        column.isKey = table.primaryKey.contains(stored);
        // A name the engine folded gets its spelling back: with stored "custid" and spelling
        // "CustId", a result name "CUSTID" becomes "CustId", while an alias such as "Total" keeps
        // its own name.
        if (column.name != spelling && column.name.compare(stored, Qt::CaseInsensitive) == 0)
            column.name = spelling;
    }
    return positions;
}

} // namespace vta::ado
