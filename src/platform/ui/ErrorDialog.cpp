/*
 * Builds the title and text of the operator's error dialog and shows them through the UI services
 * as a critical Abort/Retry/Ignore box, returning the answer of the button pressed.
 * errorDialogHandler wraps the same call as a step handler and ignores the step index it is given.
 */
#include "platform/ui/ErrorDialog.h"

#include "platform/ui/UiServices.h"

namespace vta::ui {

namespace {

// A negative number prints in decimal and as its 32-bit two's-complement hex: -1 gives "-1
// (0xFFFFFFFF)". Zero and positive numbers print in decimal only.
QString numberText(qint32 number) {
    // Provider errors are HRESULTs: also show the hexadecimal form people look them up by.
    if (number < 0)
        return QStringLiteral("%1 (0x%2)").arg(number).arg(QString::number(quint32(number), 16).toUpper());
    return QString::number(number);
}

} // namespace

QString errorDialogTitle(const QString &routine) {
    const QString trimmed = routine.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Aviso al operador")
                             : trimmed + QStringLiteral(" - Aviso al operador");
}

QString errorDialogText(const RuntimeError &error, const QString &routine) {
    const QString where =
        routine.trimmed().isEmpty() ? QString() : QStringLiteral(" en ") + routine.trimmed();
    QString text = QStringLiteral("Ha ocurrido el error %1%2.").arg(numberText(error.number()), where);
    const QString description = error.description().trimmed();
    if (!description.isEmpty())
        text += QStringLiteral("\n\n") + description;
    text += QStringLiteral("\n\nReintentar repite el paso que falló, Omitir sigue con el siguiente y Anular "
                           "abandona la operación.");
    return text;
}

int errorDialog(const RuntimeError &error, const QString &routine) {
    if (error.number() == 0)
        return 0;
    return services().messageBox(errorDialogText(error, routine), mb::AbortRetryIgnore | mb::Critical,
                                 errorDialogTitle(routine));
}

StepErrorHandler errorDialogHandler(const QString &routine) {
    // The routine name is captured by value, so the handler stays usable after the caller's string
    // is gone.
    return [routine](const RuntimeError &error, std::size_t) { return errorDialog(error, routine); };
}

} // namespace vta::ui
