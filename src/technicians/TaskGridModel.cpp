/*
 * Holds the grid's texts as rows of four strings, with one alignment per column and a list of
 * header texts, and serves them to a view through the table-model calls. Whole-row changes go
 * through a model reset, while a cell write or an alignment change announces only the cells it
 * touches. Reads outside the rows or the four columns give an empty value, and writes there change
 * nothing.
 */
#include "technicians/TaskGridModel.h"

namespace vta::technicians {

TaskGridModel::TaskGridModel(QObject *parent)
    : QAbstractTableModel(parent) {
    m_alignments.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

int TaskGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant TaskGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= kColumns)
        return {};
    // Alignment is served for every cell in range, whatever its text.
    if (role == Qt::TextAlignmentRole)
        return int(m_alignments[std::size_t(index.column())]);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_rows[index.row()][std::size_t(index.column())];
}

QVariant TaskGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // A section past the header list gives an empty text, and rows have no header text.
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    return {};
}

Qt::ItemFlags TaskGridModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TaskGridModel::resetRows(int count) {
    beginResetModel();
    // A negative count leaves no rows.
    m_rows = QList<Row>(qMax(count, 0));
    endResetModel();
}

void TaskGridModel::appendRows(const QList<Row> &rows) {
    // An empty list announces nothing.
    if (rows.isEmpty())
        return;
    beginResetModel();
    m_rows += rows;
    endResetModel();
}

void TaskGridModel::setHeaders(const QStringList &headers) {
    m_headers = headers;
    // All four columns are announced, however many headers were given.
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void TaskGridModel::setAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= kColumns)
        return;
    m_alignments[std::size_t(column)] = alignment;
    // With no rows there is no range to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::TextAlignmentRole});
}

QString TaskGridModel::text(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= kColumns)
        return {};
    return m_rows[row][std::size_t(column)];
}

void TaskGridModel::setText(int row, int column, const QString &text) {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= kColumns)
        return;
    m_rows[row][std::size_t(column)] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

} // namespace vta::technicians
