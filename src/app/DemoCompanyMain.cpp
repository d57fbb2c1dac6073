// vta_demo_company <folder> <db folder>
// Creates the demo company in <folder> (which must not hold one yet) from the scripts of
// <db folder>, with the databases of its two point-of-sale terminals and of its company
// group, and registers its connection for the login dialog: what the login dialog's
// "Crear empresa de demostración" does in the program's own folder.
#include "app/login/DemoCompany.h"
#include "platform/support/AppFolder.h"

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
    // Whatever the data layer logs while loading belongs to the company's folder.
    vta::support::setApplicationFolder(arguments.at(1));
    QString why;
    if (!vta::app::makeDemoCompany(arguments.at(1), arguments.at(2), &why)) {
        err << "No se pudo crear la empresa de demostración: " << why << "\n";
        return 1;
    }
    QTextStream(stdout) << "Empresa de demostración creada en " << QDir(arguments.at(1)).absolutePath()
                        << "\n";
    return 0;
}
