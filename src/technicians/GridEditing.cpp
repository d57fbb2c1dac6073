#include "technicians/GridEditing.h"

#include "platform/core/StepRunner.h"
#include "platform/forms/BoundControls.h"
#include "platform/ui/ErrorDialog.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VbKeys.h"
#include "technicians/FlexGrid.h"
#include "technicians/GridNumberColumns.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace vta::technicians {

namespace {

constexpr int kInvalidProcedureCall = 5;
constexpr int kDel = 127;

bool named(const QObject &object, const char *name) {
    return object.objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Focus back to the grid, which writes an open box into its cell, and the events that
// causes handled before the grid moves.
void focusGrid(FlexGrid &grid) {
    grid.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

} // namespace

void MsflexGridEdt(FlexGrid &grid, QLineEdit &edit, int keyAscii) {
    const int column = grid.col();
    if (named(grid, "msflexgrid2") && (column == 0 || column == 1))
        return;
    if (keyAscii > ui::vbkey::Space && keyAscii != kDel) {
        // The key that opens the box is typed into it: it follows the box's rules.
        const auto c = char32_t(gridKeyAscii({}, column, keyAscii));
        if (c == 0)
            return;
        edit.setText(QString::fromUcs4(&c, 1));
        edit.setCursorPosition(1);
    } else {
        edit.setText(grid.textMatrix(grid.row(), column));
        edit.setCursorPosition(int(edit.text().size()));
    }
    // The cell is brought into view before the box is laid over it, so that the box covers
    // the cell it writes and not the one scrolled in under it.
    grid.showCurrentCell();
    const QRect cell = grid.cellRect(edit.parentWidget());
    edit.setGeometry(cell);
    edit.setAlignment((gridNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    edit.raise();
    edit.show();
    TextPropiedades(edit, column);
    edit.setFocus(Qt::OtherFocusReason);
}

void EditKeyCode(FlexGrid &grid, QLineEdit &edit, int keyCode, int shift) {
    Q_UNUSED(shift);
    const Step body = [&] {
        const int lastRow = grid.rows() - 1;
        switch (keyCode) {
        case ui::vbkey::Return:
            focusGrid(grid);
            if (grid.row() < lastRow)
                grid.setCell(grid.row() + 1, grid.col());
            break;
        case ui::vbkey::Escape:
            edit.hide();
            grid.setFocus(Qt::OtherFocusReason);
            break;
        case ui::vbkey::Up:
            focusGrid(grid);
            if (grid.row() > FlexGrid::kFixedRows)
                grid.setCell(grid.row() - 1, grid.col());
            break;
        case ui::vbkey::Down:
            focusGrid(grid);
            if (grid.row() < lastRow)
                grid.setCell(grid.row() + 1, 0);
            break;
        default:
            break;
        }
        grid.showCurrentCell();
    };
    const StepErrorHandler dialog = ui::errorDialogHandler(QStringLiteral("EditKeyCode"));
    runSteps({body}, [&](const RuntimeError &error, std::size_t step) {
        return error.number() == kInvalidProcedureCall ? answer::Ignore : dialog(error, step);
    });
}

bool MsflexKey(FlexGrid &grid, int keyCode) {
    bool taken = false;
    // Deleting and inserting rows belongs to the suite's editable line grids; the task grid
    // lists the tasks the database holds and has neither.
    runSteps({[&] {
                 if (keyCode == ui::vbkey::End) {
                     ui::services().sendKey(&grid, Qt::Key_Tab);
                     taken = true;
                 }
             }},
             ui::errorDialogHandler(QStringLiteral("MSFlexGrid1_KeyDown")));
    return taken;
}

void TextPropiedades(QLineEdit &edit, int column) {
    if (!named(edit, "TxtEdit2"))
        return;
    struct Properties {
        const char *boundName;
        int maxLength;
        const char *relatedTable;
    };
    Properties properties;
    switch (column) {
    case 0:
        properties = {"idmarca", 4, "v_ta_tipoarticulo"};
        break;
    case 2:
        properties = {"PorcentajeComision", 12, ""};
        break;
    case 3:
        properties = {"ImporteComision", 12, ""};
        break;
    default:
        return;
    }
    forms::setDataField(&edit, QString::fromLatin1(properties.boundName));
    edit.setMaxLength(properties.maxLength);
    forms::setTag(&edit, QString::fromLatin1(properties.relatedTable));
}

int gridKeyAscii(const forms::EditState &state, int column, int keyAscii) {
    const std::optional<GridNumberColumn> number = gridNumberColumn(column);
    return number ? forms::filterKey(number->bound, state, keyAscii) : keyAscii;
}

} // namespace vta::technicians
