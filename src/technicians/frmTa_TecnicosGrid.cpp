// The technicians window's task grid on the "Lista de Precios" tab: one row per task the
// suite knows, with the commission percentage and amount the operator may type. The
// commissions live only in the grid: every reset of the window builds it again.

#include "technicians/frmTa_Tecnicos.h"

#include "data/DB_Dll.h"
#include "platform/ado/AdoTypes.h"
#include "platform/core/StepRunner.h"
#include "platform/support/ValueConversions.h"
#include "platform/toolbar/CommandToolbar.h"
#include "platform/ui/ErrorDialog.h"
#include "technicians/FlexGrid.h"
#include "technicians/GridEditing.h"
#include "technicians/GridNumberColumns.h"
#include "technicians/TaskGridEvents.h"
#include "technicians/TaskGridModel.h"

#include <QFrame>
#include <QLayout>
#include <QLineEdit>

namespace vta::technicians {

namespace {

struct GridColumn {
    const char *header;
    int twips;
};

constexpr GridColumn kGridColumns[] = {
    {"Servicio", 600},
    {"Descripcion", 2500},
    {"Porcentaje", 1200},
    {"Importe", 1200},
};

constexpr int kEmptyGridRows = 4; // the header and three empty rows
constexpr int kDescriptionColumn = 1;

} // namespace

void frmTa_Tecnicos::buildTaskGrid() {
    MSFlexGrid2 = new FlexGrid(Frame1);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    Frame1->layout()->addWidget(MSFlexGrid2);
    // Numbers align right, and the task's description takes the width the grid has to spare.
    for (int col = 0; col < int(std::size(kGridColumns)); ++col)
        MSFlexGrid2->setColAlignment(col, (gridNumberColumn(col) ? Qt::AlignRight : Qt::AlignLeft) |
                                              Qt::AlignVCenter);
    MSFlexGrid2->setFillCol(kDescriptionColumn);
    // Laid over the current cell while it is edited; no layout places it.
    txtEdit2 = new QLineEdit(Frame1);
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->hide();
    // Built after the window installed its filter on its controls: the window sees these
    // controls' keys first too (the toolbar's keys), but after the grid's own handling.
    MSFlexGrid2->installEventFilter(this);
    txtEdit2->installEventFilter(this);
    new TaskGridEvents(
        *MSFlexGrid2, *txtEdit2, [this](bool on) { UtilKov1->setProperty(toolbar::dispid::LookupState, on); },
        this);
}

void frmTa_Tecnicos::InicializaMarca() {
    // A box left open over the old rows would write its text into whatever cell is current
    // when the grid takes the focus again.
    txtEdit2->hide();
    MSFlexGrid2->setRows(kEmptyGridRows);
    MSFlexGrid2->clear();
    for (int col = 0; col < int(std::size(kGridColumns)); ++col) {
        MSFlexGrid2->setTextMatrix(0, col, QString::fromUtf8(kGridColumns[col].header));
        MSFlexGrid2->setColWidth(col, kGridColumns[col].twips);
    }
}

void frmTa_Tecnicos::CargarServicios() {
    InicializaMarca();
    data::DB_Dll &db = data::mainDb();
    ado::Recordset tasks;
    QList<TaskGridModel::Row> rows;
    bool read = false;
    // A read that fails half way (a connection lost) tells the operator and leaves the
    // empty grid, never a part of the list; a retry reads the list again from its start.
    runSteps({[&] {
                 rows.clear();
                 read = false;
                 QString sql = QStringLiteral("SELECT * FROM V_TA_TAREAS ORDER BY DESCRIPCION");
                 db.AbrirRecordset(sql, tasks, nullptr, ado::cursortype::ForwardOnly, ado::locktype::ReadOnly,
                                   -1, true);
                 if (tasks.State() != ado::objectstate::Closed && !tasks.Eof()) {
                     const ado::Fields fields = tasks.Fields();
                     const ado::Field code = fields[QStringLiteral("IDTAREA")];
                     const ado::Field description = fields[QStringLiteral("Descripcion")];
                     for (; !tasks.Eof(); tasks.MoveNext())
                         rows.append(
                             {support::valueToText(code.Value()), support::valueToText(description.Value())});
                 }
                 read = true;
             }},
             ui::errorDialogHandler(QStringLiteral("CargarServicios")));
    if (read && !rows.isEmpty()) {
        MSFlexGrid2->setRows(FlexGrid::kFixedRows);
        MSFlexGrid2->cells()->appendRows(rows);
    }
    db.CierraRecordset(tasks);
    MSFlexGrid2->setCell(FlexGrid::kFixedRows, 0);
}

} // namespace vta::technicians
