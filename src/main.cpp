#include "app/AccessLog.h"
#include "app/ParameterChannel.h"
#include "app/ProgramExit.h"
#include "app/TerminationSignals.h"
#include "app/login/ProgramStart.h"
#include "data/DataContext.h"
#include "lookup/LookupStartUp.h"
#include "platform/ui/LazyToolbarExtensionStyle.h"
#include "platform/ui/SpanishQtTexts.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
    // The session a program of the suite handed over: taken before anything else runs, so
    // that no program this one starts inherits it.
    vta::app::takeHandedOverLine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    // Lets a desktop match the windows with the installed launcher and its icon.
    QApplication::setDesktopFileName(QStringLiteral("v-ta-tecnicos"));
    vta::ui::installLazyToolbarExtensionStyle();
    // Without the translation Qt's own texts stay English; nothing else depends on it.
    vta::ui::installSpanishQtTexts();

    vta::app::prepareProgram();
    vta::lookup::installLookupPreparation();

    // Lets a smoke test start the program and see it load and close cleanly. Nobody is
    // there to answer the login dialog, so a start without connection data ends as a
    // cancelled login does.
    const bool exitAfterLoad = qEnvironmentVariableIsSet("VTA_EXIT_AFTER_LOAD");
    if (exitAfterLoad)
        vta::data::dataContext().promptLogin = [](const vta::data::LoginRequest &) {
            std::fputs(
                "V_TA_Tecnicos: sin datos de conexion y sin operador; se cancela el inicio de sesion.\n",
                stderr);
            vta::app::endProgram(0);
            return std::optional<vta::data::LoginAnswer>();
        };

    vta::technicians::frmTa_Tecnicos window;
    // A logout or a kill ends the session as the close button does. While the start-up still
    // runs (the login dialog, a message) there is no window to close: the session, if it
    // already began, is closed and the program ends there.
    bool loaded = false;
    const vta::app::TerminationSignals terminationSignals([&](int) {
        if (loaded) {
            window.closeUnasked();
            return;
        }
        vta::app::FinAplicacion();
        vta::app::endProgram(0);
    });
    window.Form_Load();
    loaded = true;
    window.show();
    if (exitAfterLoad)
        QTimer::singleShot(0, &window, &QWidget::close);

    return app.exec();
}
