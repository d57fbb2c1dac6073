/*
 * A table view over a TaskGridModel that offers a grid-style interface. Its row numbers count
 * kFixedRows header rows first: those map to the model's horizontal header, and the rows after
 * them to the model's rows. Widths are given in twips and turned into pixels. One optional fill
 * column takes whatever width the other visible columns leave free, and is filled again after
 * every resize of the view or of another column.
 */
#include "technicians/FlexGrid.h"

#include "technicians/TaskGridModel.h"

#include <QHeaderView>

namespace vta::technicians {

namespace {

constexpr int kTwipsPerInch = 1440;

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_cells(new TaskGridModel(this)) {
    setModel(m_cells);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves to the next control, as the grid's End key relies on.
    setTabKeyNavigation(false);
    // One line per row, as the suite's grids show them.
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height: the font's line height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    // The operator widening another column takes the width from the fill column first.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        // fillFreeWidth itself resizes a section; m_filling keeps that resize from starting
        // another fill. A resize of the fill column itself is not undone.
        if (!m_filling && section != m_fillCol)
            fillFreeWidth();
    });
}

int FlexGrid::rows() const {
    return m_cells->rowCount() + kFixedRows;
}

// `rows` counts the fixed rows too, so only the rest become model rows.
void FlexGrid::setRows(int rows) {
    m_cells->resetRows(rows - kFixedRows);
}

void FlexGrid::clear() {
    m_cells->setHeaders({});
    m_cells->resetRows(m_cells->rowCount());
}

int FlexGrid::row() const {
    const QModelIndex current = currentIndex();
    // With no current cell, the first row after the fixed ones and column 0 are reported.
    return current.isValid() ? current.row() + kFixedRows : kFixedRows;
}

int FlexGrid::col() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : 0;
}

void FlexGrid::setCell(int row, int col) {
    // A row inside the fixed rows, or past the end, gives an invalid index, and the current cell
    // is left as it was.
    const QModelIndex cell = m_cells->index(row - kFixedRows, col);
    if (cell.isValid())
        setCurrentIndex(cell);
}

QString FlexGrid::textMatrix(int row, int col) const {
    if (row < kFixedRows)
        return m_cells->headerData(col, Qt::Horizontal).toString();
    return m_cells->text(row - kFixedRows, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text) {
    // The model takes its headers as a whole list, so every caption is copied and only `col` is
    // changed.
    if (row < kFixedRows) {
        QStringList headers;
        for (int c = 0; c < TaskGridModel::kColumns; ++c)
            headers << (c == col ? text : m_cells->headerData(c, Qt::Horizontal).toString());
        m_cells->setHeaders(headers);
        return;
    }
    m_cells->setText(row - kFixedRows, col, text);
}

void FlexGrid::setColWidth(int col, int twips) {
    // Never narrower than the header's caption: the desktop's font may be larger than the
    // one the widths were chosen for.
    const QString caption = textMatrix(0, col);
    const int captionWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption) + 16;
    // Example: 2880 twips at 96 dpi is 2880 × 96 / 1440 = 192 pixels, unless the caption plus 16
    // pixels is wider.
    const int width = qMax(twips * logicalDpiX() / kTwipsPerInch, captionWidth);
    // For the fill column the width given becomes its minimum instead of a fixed width.
    if (col == m_fillCol) {
        m_fillMinimum = width;
        fillFreeWidth();
    } else {
        setColumnWidth(col, width);
    }
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment) {
    m_cells->setAlignment(col, alignment);
}

void FlexGrid::setFillCol(int col) {
    m_fillCol = col;
    // The column's width at this moment becomes its minimum; a negative column turns filling off.
    m_fillMinimum = col >= 0 ? columnWidth(col) : 0;
    fillFreeWidth();
}

void FlexGrid::resizeEvent(QResizeEvent *event) {
    QTableView::resizeEvent(event);
    fillFreeWidth();
}

void FlexGrid::fillFreeWidth() {
    if (m_fillCol < 0 || m_fillCol >= m_cells->columnCount())
        return;
    int others = 0;
    for (int col = 0; col < m_cells->columnCount(); ++col) {
        // Hidden columns take no space, so their widths are not counted.
        if (col != m_fillCol && !isColumnHidden(col))
            others += columnWidth(col);
    }
    m_filling = true;
    // Example: a viewport 800 wide with 500 taken by the others gives 300; with 700 taken, the
    // minimum (say 150) is kept.
    setColumnWidth(m_fillCol, qMax(m_fillMinimum, viewport()->width() - others));
    m_filling = false;
}

QRect FlexGrid::cellRect(const QWidget *ancestor) const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    const QRect inViewport = visualRect(current);
    // The cell's place in `ancestor`'s coordinates. The rect is empty when there is no current
    // cell.
    return QRect(viewport()->mapTo(ancestor, inViewport.topLeft()), inViewport.size());
}

void FlexGrid::showCurrentCell() {
    // EnsureVisible scrolls only as far as needed to bring the cell into view.
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
}

} // namespace vta::technicians
