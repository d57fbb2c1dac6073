#include "platform/ado/BaseColumns.h"

namespace vta::ado {

QList<qsizetype> markBaseColumns(const QueriedTable &queried, const CatalogTable &table,
                                 QList<ColumnInfo> &columns) {
    QStringList resultNames;
    resultNames.reserve(columns.size());
    for (const ColumnInfo &column : std::as_const(columns))
        resultNames.append(column.name);
    const QStringList bases = baseColumns(queried, table.columns, resultNames);
    if (bases.isEmpty())
        return {};
    QList<qsizetype> positions(columns.size(), -1);
    for (qsizetype i = 0; i < bases.size(); ++i) {
        if (bases.at(i).isEmpty())
            continue;
        const qsizetype position = table.columns.indexOf(bases.at(i));
        if (position < 0)
            continue;
        positions[i] = position;
        const QString &spelling = table.spellings.at(position);
        ColumnInfo &column = columns[i];
        column.baseTable = table.name;
        column.baseColumn = spelling;
        column.isKey = table.primaryKey.contains(bases.at(i));
        if (column.name.compare(bases.at(i), Qt::CaseInsensitive) == 0)
            column.name = spelling;
    }
    return positions;
}

} // namespace vta::ado
