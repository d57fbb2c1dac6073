/*
 * Plugs the application's services into the data layer's shared context and copies the session
 * values it reads, so the data layer reaches the error report, the server clock, program exit and
 * session state only through that context.
 */
#include "app/DataContextBinding.h"

#include "app/Configuration.h"
#include "app/ErrorReport.h"
#include "app/Executable.h"
#include "app/ProgramExit.h"
#include "app/ServerClock.h"
#include "app/Session.h"
#include "data/DataContext.h"

namespace vta::app {

void bindDataContext() {
    data::DataContext &context = data::dataContext();
    // Each hook forwards to the application's own function, so the data layer's error boxes show
    // and log the same way as the application's.
    context.reportaError = [](const RuntimeError &error, int buttons, const QString &routine) {
        return ReportaError(error, buttons, routine);
    };
    context.serverClock = [] { return FechaServidor(); };
    context.endProgram = [] { endProgram(1); };
    context.executableName = executableName();
    // Run right away so the context holds the current session values from the start, not only
    // after the next change.
    syncDataContext();
}

void syncDataContext() {
    data::DataContext &context = data::dataContext();
    const Session &current = session();
    context.usuarioSistema = current.gUsuarioSistema;
    context.claveSistema = current.gClaveSistema;
    context.parametroAdicional = current.gParametroAdicional;
    // The confidentiality flag comes from configuracion(), so it is only meaningful once
    // CargaConfiguracion has run.
    context.confidencialidad = configuracion().SS_CONFIDENCIALIDAD;
}

} // namespace vta::app
