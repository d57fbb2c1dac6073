/*
 * Reads a table through the main database's connection into a map from each row's trimmed key text
 * to all its values as text, then compares two such readings. Any RuntimeError while reading makes
 * the whole reading empty rather than partial.
 */
#include "TableRows.h"

#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/support/ValueConversions.h"

#include <optional>

namespace vta::test {

std::optional<TableRows> readTableRows(const QString &table, const QString &keyColumn) {
    TableRows rows;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM ") + table, data::mainDb().gCnn);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                values << support::valueToText(rs.Fields()[i].Value());
            // Rows whose trimmed keys match collapse into one entry, because QMap::insert keeps
            // only the last row read for that key.
            const ado::Field key = keyColumn.isEmpty() ? rs.Fields()[0] : rs.Fields()[keyColumn];
            rows.insert(support::valueToText(key.Value()).trimmed(), values);
        }
        rs.Close();
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
    return rows;
}

QStringList changedRows(const TableRows &before, const TableRows &after, const QStringList &ignoredKeys) {
    QStringList changes;
    // Keys in the earlier reading are reported as gone or changed; the loop below reports keys
    // only the later reading has.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (ignoredKeys.contains(it.key()))
            continue;
        if (!after.contains(it.key()))
            changes << QStringLiteral("row %1 is gone").arg(it.key());
        else if (after.value(it.key()) != it.value())
            changes << QStringLiteral("row %1 became %2").arg(it.key(), after.value(it.key()).join(u'|'));
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // An ignored key is skipped in both directions, so a row added under an ignored key is not
        // reported as appeared.
        if (!before.contains(it.key()) && !ignoredKeys.contains(it.key()))
            changes << QStringLiteral("row %1 appeared").arg(it.key());
    }
    return changes;
}

} // namespace vta::test
