#pragma once

#include "platform/core/RuntimeError.h"
#include "platform/core/StepRunner.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vta::app {

// The shared error report: shows the error in a message box with `Botones` (message-box
// flags; 18, Abort/Retry/Ignore with the critical icon, when not given), appends one line
// with the operator's answer to QXERR.LOG in the temporary folder, and returns the answer
// (3 abort, 4 retry, 5 ignore, 2 cancel, 6 yes, 7 no, 1 OK). An error numbered 0 is no
// error: nothing is shown or written and the result is 0. It never throws: a log that
// cannot be written only loses its line.
int ReportaError(const RuntimeError &CodErr, std::optional<int> Botones = {},
                 const std::optional<QString> &Rutina = {});

// The same report as a runSteps handler: retry repeats the failing step, ignore goes on.
StepErrorHandler reportaErrorHandler(const std::optional<QString> &Rutina = {},
                                     std::optional<int> Botones = {});

// Where the report's lines go: QXERR.LOG in the temporary folder ($TMPDIR, else /tmp).
QString errorLogPath();

// The texts of one report, for the box and the log.
QString errorReportMessage(const RuntimeError &error);
QString errorReportTitle(const RuntimeError &error, const std::optional<QString> &Rutina);
QString errorReportLogLine(const QDateTime &when, const std::optional<QString> &Rutina,
                           const QString &message, int answer);

} // namespace vta::app
