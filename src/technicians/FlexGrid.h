#pragma once

#include <QTableView>

namespace vta::technicians {

class TaskGridModel;

// A grid with one fixed header row, addressed as the suite's grids are: row 0 is the header,
// the data rows are 1 .. rows() - 1, and there is always a current cell (row(), col()) while
// the grid has data rows. Its cells are edited by a floating box the window lays over the
// current cell (GridEditing.h), never by an editor of the view; Tab leaves the grid.
class FlexGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kFixedRows = 1;

    explicit FlexGrid(QWidget *parent = nullptr);

    TaskGridModel *cells() const { return m_cells; }

    // Rows counting the header. Setting it keeps the header and empties every data row.
    int rows() const;
    void setRows(int rows);
    // Empties every cell, the header too.
    void clear();

    // The current cell; row 1 and column 0 when there is none yet.
    int row() const;
    int col() const;
    // Makes (row, col) the current cell, as the operator's moves do.
    void setCell(int row, int col);

    // Row 0 reads and writes the header.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // Widths are given in twips, as the suite's forms give them; a column is never made
    // narrower than its header's caption.
    void setColWidth(int col, int twips);
    // How the column's cells align their text.
    void setColAlignment(int col, Qt::Alignment alignment);
    // The column that takes the width the others leave free, now and whenever the grid or
    // another column is resized; never narrower than the width setColWidth gave it. -1 for
    // none.
    void setFillCol(int col);

    // The current cell's rectangle in the coordinates of `ancestor` (the grid's parent lays
    // the editing box there); an empty rectangle when there is no current cell.
    QRect cellRect(const QWidget *ancestor) const;
    // Scrolls the least needed to show the current cell whole.
    void showCurrentCell();

protected:
    // Called with the viewport's new size (the scroll bars coming and going change it too).
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillFreeWidth();

    TaskGridModel *m_cells;
    int m_fillCol = -1;
    int m_fillMinimum = 0; // pixels
    bool m_filling = false;
};

} // namespace vta::technicians
