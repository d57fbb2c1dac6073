// rp_tecnicos: the technicians' list of the session it is handed, in a print preview from
// which it is printed or saved as a PDF. Started by the technicians' program ("Reporte"),
// it logs in as that program does, with the same parameter line.
#include "app/AccessLog.h"
#include "app/ParameterChannel.h"
#include "app/StartUp.h"
#include "app/TerminationSignals.h"
#include "app/login/ProgramStart.h"
#include "platform/support/AppFolder.h"
#include "platform/ui/SpanishQtTexts.h"
#include "report/ReportWindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    // Taken before anything else runs, so that no program this one starts inherits it.
    vta::app::takeHandedOverLine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rp_tecnicos"));
    QApplication::setDesktopFileName(QStringLiteral("v-ta-tecnicos"));
    vta::ui::installSpanishQtTexts();

    // Installed, the report reads the connections and settings of the technicians' program.
    vta::support::setDataFolderOf(QStringLiteral("V_TA_Tecnicos"));
    vta::app::prepareProgram();

    bool conDatosIni = false;
    QString connString;
    int tipoCursor = 3; // client-side cursor
    vta::app::InicioAplicacion(conDatosIni, QString(), connString, tipoCursor);

    vta::report::ReportWindow window;
    // Without a desktop (a script, the tests): the list as a PDF in the file this names, and
    // the program ends.
    const QString pdf = qEnvironmentVariable("VTA_REPORT_PDF");
    if (!pdf.isEmpty()) {
        QString why;
        const bool written = window.writePdf(pdf, &why);
        if (!written)
            std::fprintf(stderr, "rp_tecnicos: no se pudo escribir %s: %s\n", qPrintable(pdf),
                         qPrintable(why));
        vta::app::FinAplicacion();
        return written ? 0 : 1;
    }

    const vta::app::TerminationSignals terminationSignals([&](int) { window.close(); });
    QObject::connect(&window, &QDialog::finished, &app, [] {
        vta::app::FinAplicacion();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
