#include "app/Appearance.h"

#include <QStatusBar>

namespace vta::app {

// Placeholders until the appearance lands.
void CargaSkin(QWidget &) {}

void AplicaIconoYBarra(QWidget &, toolbar::CommandToolbar *) {}

void LlenaBarraEstado(QStatusBar &, const QString &) {}

QStatusBar *makeStatusBar(QWidget *parent) {
    auto *bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    return bar;
}

} // namespace vta::app
