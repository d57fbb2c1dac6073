#include "data/DataContext.h"

#include "platform/support/SystemInfo.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdlib>

namespace vta::data {

DataContext &dataContext() {
    static DataContext context;
    return context;
}

int reportaError(const RuntimeError &error, int buttons, const QString &routine) {
    if (dataContext().reportaError)
        return dataContext().reportaError(error, buttons, routine);
    if (error.number() == 0)
        return 0;
    return ui::services().messageBox(QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2")
                                         .arg(error.number())
                                         .arg(error.description().trimmed()),
                                     buttons, routine + QStringLiteral(" - Aviso al operador!!!"));
}

QDateTime serverClock() {
    if (dataContext().serverClock)
        return dataContext().serverClock();
    return QDateTime::currentDateTime();
}

QString workstation() {
    const QString &name = dataContext().workstation;
    return name.isEmpty() ? support::workstationName() : name;
}

bool onWorkerThread() {
    return QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread();
}

std::optional<LoginAnswer> promptLogin(const LoginRequest &request) {
    // The login dialog is a window: a worker's session (a replication target tried in
    // parallel) never opens it, and answers as a cancelled login does.
    if (onWorkerThread())
        return std::nullopt;
    if (dataContext().promptLogin)
        return dataContext().promptLogin(request);
    return std::nullopt;
}

void endProgram() {
    // Only the interface thread may end the program: a worker's lost session fails its own
    // statement instead.
    if (onWorkerThread())
        return;
    if (dataContext().endProgram) {
        dataContext().endProgram();
        return;
    }
    std::exit(EXIT_FAILURE);
}

} // namespace vta::data
