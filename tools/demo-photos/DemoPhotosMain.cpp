// vta_demo_photos <photo folder>
// Draws the demo technicians' photos into the photo folder of the demo company.
#include "technicians/DemoPhotos.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
    // Only pictures in memory are drawn: no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        err << "Uso: vta_demo_photos <carpeta de fotos>\n";
        return 2;
    }
    QString why;
    if (!vta::technicians::writeDemoPhotos(arguments.at(1), &why)) {
        err << "No se pudieron dibujar las fotos de demostración: " << why << "\n";
        return 1;
    }
    return 0;
}
