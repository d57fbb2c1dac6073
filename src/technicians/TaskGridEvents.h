#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QModelIndex;
class QString;

namespace vta::technicians {

class FlexGrid;

// The task grid's events: a click or a move to a cell prepares the editing box for that
// column, typing or a double click opens the box over the cell, the box's Enter, arrows and
// Escape move through the grid, and the box's text goes into its cell when the grid takes
// the focus back or the current cell moves on.
//
// It filters the grid's and the box's keys before the window does (install it after the
// window's filter): the box's Escape drops the cell's edit instead of cancelling the whole
// record. Keys it does not take reach the window's filter as usual.
class TaskGridEvents : public QObject {
    Q_OBJECT

public:
    // `setLookupEnabled` switches the toolbar's lookup command.
    TaskGridEvents(FlexGrid &grid, QLineEdit &edit, std::function<void(bool)> setLookupEnabled,
                   QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Click and enter-cell: the box takes the current column's properties.
    void prepareBox();
    // Whether the column holds `text`; when not, the operator is told with the conversion
    // message naming the column.
    bool cellTakes(int column, const QString &text) const;
    // The box's text into `cell` when the column holds it, and the box hidden; nothing when
    // it is not open.
    void writeBoxInto(const QModelIndex &cell);
    void cellChanged(const QModelIndex &current, const QModelIndex &previous);
    bool gridKeyPress(QKeyEvent *event);
    bool boxKeyPress(QKeyEvent *event);

    FlexGrid &m_grid;
    QLineEdit &m_edit;
    std::function<void(bool)> m_setLookupEnabled;
};

} // namespace vta::technicians
