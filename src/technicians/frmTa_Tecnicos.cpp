#include "technicians/frmTa_Tecnicos.h"

#include "app/AccessLog.h"
#include "app/StartUp.h"
#include "platform/core/StepRunner.h"
#include "platform/ui/WindowPreparation.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace vta::technicians {

frmTa_Tecnicos::frmTa_Tecnicos(QWidget *parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmTa_Tecnicos"));
    setWindowTitle(QStringLiteral("Técnicos"));
    resize(900, 620);
}

void frmTa_Tecnicos::Form_Load() {
    bool conDatosIni = false;
    QString connString;
    int tipoCursor = 3; // client-side cursor
    app::InicioAplicacion(conDatosIni, QString(), connString, tipoCursor);
    ui::prepareWindow(this, 0);
    ui::windowBusy(false);
}

void frmTa_Tecnicos::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    runSteps({[] { ui::windowBusy(false); }, [] { app::FinAplicacion(); }, [this] { hide(); },
              [] { QCoreApplication::quit(); }},
             ignoreAllErrors());
}

void frmTa_Tecnicos::closeEvent(QCloseEvent *event) {
    Form_Unload();
    event->accept();
}

} // namespace vta::technicians
