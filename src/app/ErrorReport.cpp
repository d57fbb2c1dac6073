/*
 * Reports runtime errors to the operator. It builds a message and a title, shows them in a message
 * box, then appends a line with the operator's answer to QXERR.LOG in the system temporary folder.
 * reportaErrorHandler wraps ReportaError as a step error handler. The message, title and log-line
 * builders do not show a box themselves.
 */
#include "app/ErrorReport.h"

#include "app/ServerClock.h"

#include "platform/support/SystemInfo.h"
#include "platform/ui/UiServices.h"

#include <QFile>

namespace vta::app {

namespace {

constexpr int kDefaultButtons = ui::mb::AbortRetryIgnore | ui::mb::Critical; // 18

// A routine gives "name - " and no routine gives ""; the log line trims this to "name -".
QString routineText(const std::optional<QString> &Rutina) {
    return Rutina ? *Rutina + QStringLiteral(" - ") : QString();
}

} // namespace

QString errorLogPath() {
    return support::systemTempFolder() + QStringLiteral("QXERR.LOG");
}

QString errorReportMessage(const RuntimeError &error) {
    // Error 53 with the description " No existe " gives "Ha ocurrido el Siguiente Error (53) No
    // existe".
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.number()) +
           QStringLiteral(") ") + error.description().trimmed();
}

QString errorReportTitle(const RuntimeError &error, const std::optional<QString> &Rutina) {
    return error.source() + routineText(Rutina) + QStringLiteral(" Aviso al operador!!! - 2 ");
}

QString errorReportLogLine(const QDateTime &when, const std::optional<QString> &Rutina,
                           const QString &message, int answer) {
    // The line reads "MM-dd-yyyy HH:mm:ss Rutina: <routine> Mensaje <message> Respondió :
    // <answer>", with the time on a 24-hour clock.
    return when.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
           when.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") +
           routineText(Rutina).trimmed() + QStringLiteral(" Mensaje ") + message.trimmed() +
           QStringLiteral(" Respondió : ") + answerLogText(answer);
}

int ReportaError(const RuntimeError &CodErr, std::optional<int> Botones,
                 const std::optional<QString> &Rutina) {
    // Number 0 counts as no error: no box and no log line, and the result is 0.
    if (CodErr.number() == 0)
        return 0;
    const QString message = errorReportMessage(CodErr);
    // Without Botones the box uses kDefaultButtons.
    const int answer = ui::services().messageBox(message, Botones.value_or(kDefaultButtons),
                                                 errorReportTitle(CodErr, Rutina));

    // Written after the box closes, so the line records the operator's decision.
    QFile log(errorLogPath());
    // A log that cannot be opened is skipped without notice; the answer is still returned.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        log.write(
            (errorReportLogLine(workstationNow(), Rutina, message, answer) + QLatin1Char('\n')).toUtf8());
        log.close();
    }
    return answer;
}

StepErrorHandler reportaErrorHandler(const std::optional<QString> &Rutina, std::optional<int> Botones) {
    // Routine and buttons are captured by value, so the handler can outlive its arguments. The
    // step index it receives is ignored.
    return [Rutina, Botones](const RuntimeError &error, std::size_t) {
        return ReportaError(error, Botones, Rutina);
    };
}

} // namespace vta::app
