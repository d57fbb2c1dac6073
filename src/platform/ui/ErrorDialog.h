#pragma once

#include "platform/core/RuntimeError.h"
#include "platform/core/StepRunner.h"

#include <QString>

namespace vta::ui {

// The support library's error dialog: tells the operator which error stopped `routine`
// and asks with Anular / Reintentar / Omitir and the critical icon. Returns the answer:
// answer::Retry repeats the failing step, answer::Ignore goes on with the next one, any
// other answer leaves the routine. An error numbered 0 is no error: nothing is shown and
// the result is 0.
int errorDialog(const RuntimeError &error, const QString &routine);

// The same dialog as a handler for runSteps, so a routine written as steps reads
// runSteps(steps, errorDialogHandler("AbrirRecordset")).
StepErrorHandler errorDialogHandler(const QString &routine);

// The texts the dialog shows, for the callers' tests.
QString errorDialogTitle(const QString &routine);
QString errorDialogText(const RuntimeError &error, const QString &routine);

} // namespace vta::ui
