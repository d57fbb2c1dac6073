#include "technicians/TaskGridEvents.h"

#include "platform/forms/AcceptingKey.h"
#include "platform/forms/BoundControls.h"
#include "platform/forms/KeyFilter.h"
#include "platform/ui/VbKeys.h"
#include "technicians/ErrorGrabacion.h"
#include "technicians/FlexGrid.h"
#include "technicians/GridEditing.h"
#include "technicians/GridNumberColumns.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vta::technicians {

namespace {

constexpr int kAmountColumn = 3;
constexpr int kDel = 127;

} // namespace

TaskGridEvents::TaskGridEvents(FlexGrid &grid, QLineEdit &edit, std::function<void(bool)> setLookupEnabled,
                               QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_edit(edit)
    , m_setLookupEnabled(std::move(setLookupEnabled)) {
    connect(&m_grid, &QAbstractItemView::clicked, this, [this] { prepareBox(); });
    connect(&m_grid, &QAbstractItemView::doubleClicked, this,
            [this] { MsflexGridEdt(m_grid, m_edit, ui::vbkey::Space); });
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TaskGridEvents::cellChanged);
    m_grid.installEventFilter(this);
    m_edit.installEventFilter(this);
}

void TaskGridEvents::prepareBox() {
    TextPropiedades(m_edit, m_grid.col());
}

bool TaskGridEvents::cellTakes(int column, const QString &text) const {
    const std::optional<GridNumberColumn> number = gridNumberColumn(column);
    if (!number || holdsNumber(*number, text))
        return true;
    showConversionError(m_grid.textMatrix(0, column));
    return false;
}

void TaskGridEvents::writeBoxInto(const QModelIndex &cell) {
    if (!m_edit.isVisible())
        return;
    // Hidden before any message: the focus the message box gives back must find nothing
    // left to write.
    const QString text = m_edit.text();
    m_edit.hide();
    if (cell.isValid() && cellTakes(cell.column(), text))
        m_grid.setTextMatrix(cell.row() + FlexGrid::kFixedRows, cell.column(), text);
}

void TaskGridEvents::cellChanged(const QModelIndex &current, const QModelIndex &previous) {
    if (previous.isValid()) {
        m_setLookupEnabled(true);
        writeBoxInto(previous);
    }
    if (current.isValid())
        prepareBox();
}

bool TaskGridEvents::gridKeyPress(QKeyEvent *event) {
    if (MsflexKey(m_grid, ui::vbKeyCode(event->key())))
        return true;
    prepareBox();
    // Tab and Escape keep their meaning (next control, the window's cancel); keys held
    // with Ctrl or Alt are shortcuts, and keys that type nothing move the current cell.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int keyAscii = forms::keyAsciiOf(*event);
    if (keyAscii == 0 || keyAscii == kDel) // Delete types nothing into a cell
        return false;
    MsflexGridEdt(m_grid, m_edit, keyAscii);
    return true;
}

bool TaskGridEvents::boxKeyPress(QKeyEvent *event) {
    const int keyCode = ui::vbKeyCode(event->key());
    const int shift = ui::vbShiftState(event->modifiers());
    // Escape in the open box drops the cell's edit only; reaching the window it would cancel
    // the whole record the operator is editing.
    if (keyCode == ui::vbkey::Escape) {
        EditKeyCode(m_grid, m_edit, keyCode, 0);
        return true;
    }
    if (forms::isAcceptingKey(keyCode, shift, &m_edit)) {
        // What the column cannot hold (a paste brings letters, the whole digits are too
        // many) stays in the box for the operator to mend, or to drop with Escape.
        if (!cellTakes(m_grid.col(), m_edit.text())) {
            m_edit.selectAll();
            m_edit.setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (forms::dataField(&m_edit).compare(QLatin1String("ImporteComision"), Qt::CaseInsensitive) == 0)
            m_grid.setTextMatrix(m_grid.row(), kAmountColumn, m_edit.text());
        // The grid's columns have no rules of their own. The technician's fields are not
        // checked from here: checking the code field again would reload the record (or,
        // for a new code, empty it) over what the operator has typed.
        EditKeyCode(m_grid, m_edit, keyCode, 0);
        return true;
    }
    // Shortcuts and keys that type nothing (Backspace, the arrows) keep their meaning.
    const int keyAscii = forms::keyAsciiOf(*event);
    if (keyAscii < ui::vbkey::Space || keyAscii == kDel ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int typed = gridKeyAscii(forms::editStateOf(&m_edit), m_grid.col(), keyAscii);
    if (typed == keyAscii)
        return false;
    forms::typeCharacter(&m_edit, typed); // another character (the decimal separator), or none
    return true;
}

bool TaskGridEvents::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_grid) {
        if (event->type() == QEvent::FocusIn) {
            prepareBox();
            writeBoxInto(m_grid.currentIndex());
        } else if (event->type() == QEvent::KeyPress) {
            return gridKeyPress(static_cast<QKeyEvent *>(event));
        }
    } else if (watched == &m_edit) {
        if (event->type() == QEvent::FocusIn) {
            prepareBox();
            m_setLookupEnabled(!forms::tag(&m_edit).trimmed().isEmpty());
        } else if (event->type() == QEvent::KeyPress) {
            return boxKeyPress(static_cast<QKeyEvent *>(event));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vta::technicians
