/*
 * Holds a table's values by column and shows them read-only. m_order maps each view row to a
 * stored row: sort rebuilds it, and cellText, cellValue and data read through it, so the stored
 * values never move. rowCount reports only the rows fetched so far. fetchMore adds one page at a
 * time and fetchAll adds the rest, while totalRows, cellText and cellValue reach every row.
 */
#include "platform/forms/SheetModel.h"

#include "platform/forms/ColumnKind.h"
#include "platform/forms/FieldText.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace vta::forms {

namespace {

// -1, 0, 1 for two non-Null values of one column.
int compareValues(const Variant &a, const Variant &b, ColumnKind kind) {
    // Booleans compare as integers. Text and unknown kinds never reach this function, because sort
    // compares them by collation keys.
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Boolean: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case ColumnKind::Fractional: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case ColumnKind::Date: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        return 0; // text goes through collation keys
    }
}

bool isMissing(const Variant &value) {
    return value.isNull() || value.isEmpty();
}

} // namespace

SheetModel::SheetModel(QStringList headers, QList<int> adoTypes, QList<QList<Variant>> values,
                       QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_types(std::move(adoTypes))
    , m_values(std::move(values)) {
    // The row count comes from the first column, so a table with no columns has no rows. Example:
    // 4500 rows start with 2000 fetched.
    m_totalRows = m_values.isEmpty() ? 0 : int(m_values.front().size());
    m_order.resize(m_totalRows);
    std::iota(m_order.begin(), m_order.end(), 0);
    m_fetched = std::min(m_totalRows, kPageRows);
}

int SheetModel::rowCount(const QModelIndex &parent) const {
    // Only fetched rows are reported, so the view calls canFetchMore and fetchMore as the operator
    // scrolls.
    return parent.isValid() ? 0 : m_fetched;
}

int SheetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QString SheetModel::cellText(int row, int column) const {
    if (row < 0 || row >= m_totalRows || column < 0 || column >= m_values.size())
        return {};
    // The check uses m_totalRows rather than m_fetched, so export and printing can read rows the
    // view has not fetched yet.
    return displayText(m_values[column][m_order[row]], m_types.value(column));
}

Variant SheetModel::cellValue(int row, int column) const {
    if (row < 0 || row >= m_totalRows || column < 0 || column >= m_values.size())
        return {};
    return m_values[column][m_order[row]];
}

QVariant SheetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const ColumnKind kind = columnKind(m_types.value(index.column()));
        const bool number = kind == ColumnKind::Integer || kind == ColumnKind::Fractional;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    // Row headers number view positions from 1, so they read 1, 2, 3 after any sort.
    return section + 1;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool SheetModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && m_fetched < m_totalRows;
}

void SheetModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent))
        return;
    // Example: with 4500 rows the second call inserts rows 2000 to 3999 and the third inserts 4000
    // to 4499. After that canFetchMore is false.
    const int more = std::min(kPageRows, m_totalRows - m_fetched);
    beginInsertRows({}, m_fetched, m_fetched + more - 1);
    m_fetched += more;
    endInsertRows();
}

void SheetModel::fetchAll() {
    if (m_fetched >= m_totalRows)
        return;
    beginInsertRows({}, m_fetched, m_totalRows - 1);
    m_fetched = m_totalRows;
    endInsertRows();
}

void SheetModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= m_values.size())
        return;
    const QList<Variant> &values = m_values[column];
    const ColumnKind kind = columnKind(m_types.value(column));
    // Every other kind, including unknown types, sorts by the text the cell shows.
    const bool byText = kind != ColumnKind::Integer && kind != ColumnKind::Boolean &&
                        kind != ColumnKind::Fractional && kind != ColumnKind::Date;

    // one collation key per row: comparing keys is far cheaper than collating text again
    // at every comparison of a large table
    QList<QCollatorSortKey> keys;
    if (byText) {
        QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true); // codes "2" before "10"
        keys.reserve(m_totalRows);
        // Keys are indexed by stored row, like values, because less receives stored rows from
        // m_order.
        for (int row = 0; row < m_totalRows; ++row)
            keys << collator.sortKey(displayText(values[row], m_types.value(column)));
    }
    auto less = [&](int a, int b) {
        const bool missingA = isMissing(values[a]), missingB = isMissing(values[b]);
        // In ascending order missing values come before all others. The reversed comparison used
        // for descending order puts them last.
        if (missingA || missingB)
            return missingA && !missingB;
        return (byText ? keys[a].compare(keys[b]) : compareValues(values[a], values[b], kind)) < 0;
    };

    beginResetModel();
    // The order is reset to the stored order first, so equal values follow the table's order
    // rather than the previous sort's.
    std::iota(m_order.begin(), m_order.end(), 0);
    // stable, so that equal values keep the table's order in both directions
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_order.begin(), m_order.end(), less);
    else
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
    endResetModel();
}

} // namespace vta::forms
