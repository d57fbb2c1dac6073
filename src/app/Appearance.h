#pragma once

#include <QString>

class QStatusBar;
class QWidget;

namespace vta::toolbar {
class CommandToolbar;
}

// The look every window of the suite gets once the session is open.
namespace vta::app {

// The workstation user's skin, read from the local INI file, applied to the window.
void CargaSkin(QWidget &Ventana);

// The program's icon on the window and the toolbar's flat style.
void AplicaIconoYBarra(QWidget &Ventana, toolbar::CommandToolbar *UtilKov1);

// The status bar's panels: "MENSAJE" on every call; "SERVER", "USUARIO", "BASEDEDATOS",
// "CAJA" and "VERSION" on the first call for that bar only. The bar is made by
// `makeStatusBar`, so its panels are found by key.
void LlenaBarraEstado(QStatusBar &Barra, const QString &Mensaje);

// A status bar holding the panels above, each a label named by its key.
QStatusBar *makeStatusBar(QWidget *parent);

} // namespace vta::app
