// vta_demo_company <folder> <db folder>
// Creates the demo company in <folder> (which must not hold one yet) from the scripts of
// <db folder>, with the databases of its two point-of-sale terminals and of its company
// group, and registers its connection for the login dialog.
#include "app/DatabaseScripts.h"
#include "app/login/ConnectionsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        err << "Uso: vta_demo_company <carpeta> <carpeta db>\n";
        return 2;
    }
    QString why;
    if (!vta::app::crearEmpresaDemo(arguments.at(1), arguments.at(2), &why) ||
        !vta::app::crearBasesReplicacionDemo(arguments.at(2), &why)) {
        err << "No se pudo crear la empresa de demostración: " << why << "\n";
        return 1;
    }
    vta::app::appendConnection(QDir(arguments.at(1)).filePath(QStringLiteral("BASES.TXT")),
                               QLatin1String(vta::app::kBaseDemo), QLatin1String(vta::app::kServidorDemo));
    QTextStream(stdout) << "Empresa de demostración creada en " << QDir(arguments.at(1)).absolutePath()
                        << "\n";
    return 0;
}
