#pragma once

#include "platform/core/RuntimeError.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// What the data layer needs from the session that the start-up owns. The start-up fills
// it as the session takes shape (values) and plugs its services in (calls); the data
// layer never includes the start-up's code. Tests fill it with their own values and calls,
// so that, for instance, "end the program" is seen instead of ending the test process.
namespace vta::data {

// What the login window is filled with when the connection parameters are asked for.
struct LoginRequest {
    QString dbName;
    QString servidor;
    QString userId;
    QString password;
};

// What the operator accepted in it; `oracle` when a platform other than the first
// (SQL Server) was chosen.
struct LoginAnswer {
    QString dbName;
    QString servidor;
    QString userId;
    QString password;
    bool oracle = false;
};

struct DataContext {
    // Session values.
    QString usuarioSistema;                                   // the application user (gUsuarioSistema)
    QString claveSistema;                                     // its password (gClaveSistema)
    QString parametroAdicional;                               // gParametroAdicional
    bool confidencialidad = false;                            // the SS_CONFIDENCIALIDAD setting
    QString executableName = QStringLiteral("V_TA_Tecnicos"); // without extension
    QString workstation; // the workstation's name; empty for the support library's

    // The start-up's error report: shows the error with `buttons` (message-box flags) and
    // returns the answer (3 abort, 4 retry, 5 ignore ...). By default a plain message box.
    std::function<int(const RuntimeError &error, int buttons, const QString &routine)> reportaError;

    // The server's current date and time; by default the workstation's clock.
    std::function<QDateTime()> serverClock;

    // Shows the login window modally; nothing when the operator cancels. By default
    // every prompt is cancelled.
    std::function<std::optional<LoginAnswer>(const LoginRequest &request)> promptLogin;

    // Ends the whole program at once, without closing windows. By default the process
    // exits; a test records the request instead, and the data layer then leaves the
    // operation it was in.
    std::function<void()> endProgram;
};

// The context in use; the start-up and tests change it in place.
DataContext &dataContext();

// Calls through the context, with its defaults when a call was not plugged in.
int reportaError(const RuntimeError &error, int buttons, const QString &routine);
QDateTime serverClock();
QString workstation();
std::optional<LoginAnswer> promptLogin(const LoginRequest &request);
// Whether the caller runs outside the interface thread: a worker's session (a replication
// target tried in parallel) asks nobody and never ends the program.
bool onWorkerThread();
void endProgram();

} // namespace vta::data
