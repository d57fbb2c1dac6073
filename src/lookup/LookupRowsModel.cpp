/*
 * Holds a flat table of text rows, each with its own tick and optional colour, for views to draw.
 * Changes to headers, row sets, clearing and checkability reset the whole model. appendRow inserts
 * a single row, and edits to cells or ticks report only the cells they touch. sort reorders the
 * rows through a stable index permutation and remaps the views' persistent indexes, so selections
 * follow their rows. setHeaders also drops all rows, so headers must be set before rows.
 */
#include "lookup/LookupRowsModel.h"

#include "platform/ado/TextCollation.h"

#include <algorithm>
#include <numeric>

namespace vta::lookup {

namespace {
// Returned for cells a row does not have, so text() can always hand back a reference that outlives
// the call.
const QString kNoText;
}

void LookupRowsModel::setHeaders(const QStringList &headers) {
    // New headers mean new columns, so the old rows are dropped in the same reset.
    beginResetModel();
    m_headers = headers;
    m_rows.clear();
    endResetModel();
}

void LookupRowsModel::setRows(QList<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void LookupRowsModel::appendRow(Row row) {
    // A single row inserted at the end: first and last are both the old row count.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows << std::move(row);
    endInsertRows();
}

void LookupRowsModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void LookupRowsModel::setCheckable(bool checkable) {
    // An unchanged setting skips the reset, so views keep their selection and scroll position.
    if (checkable == m_checkable)
        return;
    beginResetModel();
    m_checkable = checkable;
    endResetModel();
}

const QString &LookupRowsModel::text(int row, int column) const {
    // row must be in range and is not checked. A column past the row's cells, or a negative one,
    // gives kNoText.
    const QStringList &cells = m_rows[row].cells;
    return column >= 0 && column < cells.size() ? cells[column] : kNoText;
}

void LookupRowsModel::setText(int row, int column, const QString &text) {
    QStringList &cells = m_rows[row].cells;
    // A short row is padded: writing column 4 of a two-cell row adds empty cells 2 and 3 first.
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

void LookupRowsModel::setChecked(int row, bool checked) {
    m_rows[row].checked = checked;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void LookupRowsModel::setAllChecked(bool checked) {
    for (Row &row : m_rows)
        row.checked = checked;
    // One signal covers column 0 of every row. It is skipped when there are no rows, because
    // index(-1, 0) would be invalid.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void LookupRowsModel::toggleAllChecked() {
    for (Row &row : m_rows)
        row.checked = !row.checked;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// A linear scan in the current order, so after a sort it finds the first match in sorted order.
// Only the cell is trimmed: "  Ab12" matches the prefix "ab".
int LookupRowsModel::findPrefix(int column, const QString &prefix) const {
    for (int row = 0; row < m_rows.size(); ++row)
        if (QStringView(text(row, column)).trimmed().startsWith(prefix, Qt::CaseInsensitive))
            return row;
    return -1;
}

int LookupRowsModel::rowCount(const QModelIndex &parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LookupRowsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant LookupRowsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::CheckStateRole:
        // The tick is shown only in column 0, and only while the model is checkable.
        if (m_checkable && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return row.colour.isValid() ? QVariant(row.colour) : QVariant();
    default:
        return {};
    }
}

bool LookupRowsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // Only tick edits are taken. A value other than Qt::Checked, including a partial check, counts
    // as unticked.
    if (role != Qt::CheckStateRole || !m_checkable || index.column() != 0 || index.row() >= m_rows.size())
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant LookupRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LookupRowsModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_checkable && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void LookupRowsModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Indices are sorted rather than rows, so each row moves only once and its old position stays
    // known.
    QList<int> permutation(m_rows.size());
    std::iota(permutation.begin(), permutation.end(), 0);
    std::stable_sort(permutation.begin(), permutation.end(), [&](int a, int b) {
        const int compared = ado::compareCollated(text(a, column), text(b, column));
        // Descending uses compared > 0 instead of reversing the result, so rows that compare equal
        // keep their order in both directions.
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newPosition(m_rows.size());
    for (int i = 0; i < permutation.size(); ++i) {
        sorted << std::move(m_rows[permutation[i]]);
        // newPosition inverts the permutation. Example: texts [c, a, b] sorted ascending give
        // permutation [1, 2, 0], so old row 0 goes to 2, row 1 to 0 and row 2 to 1.
        newPosition[permutation[i]] = i;
    }
    m_rows = std::move(sorted);
    // Persistent indexes must be remapped between layoutAboutToBeChanged and layoutChanged, or
    // views would keep pointing at the old positions.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(newPosition[index.row()], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace vta::lookup
