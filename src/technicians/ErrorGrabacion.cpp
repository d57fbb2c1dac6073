/*
 * Turns a failed save into a box for the operator. Known causes get a fixed explanation; anything
 * else goes to the suite's error report, whose answer is passed on to the caller.
 */
#include "technicians/ErrorGrabacion.h"

#include "app/ErrorReport.h"
#include "data/DB_Dll.h"
#include "platform/core/Answers.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"
#include "technicians/TechnicianStatement.h"

namespace vta::technicians {

namespace {

// The box texts break their lines with CR LF.
const QString kCrLf = QStringLiteral("\r\n");

QString conversionText(const QString &columna) {
    return QStringLiteral("Verifique las siguientes opciones: ") + kCrLf + kCrLf +
           QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + kCrLf + kCrLf +
           QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + kCrLf + kCrLf +
           QStringLiteral("En el campo: ") + columna;
}

void showCritical(const QString &text, const QString &title) {
    ui::services().messageBox(text, ui::mb::OkOnly | ui::mb::Critical, title);
}

} // namespace

void showConversionError(const QString &columna) {
    showCritical(conversionText(columna), QStringLiteral("Error en conversion de datos"));
}

qint16 ErrorGrabacion(const RuntimeError &error, const QString &columna) {
    if (error.number() == kErrorTipoDeDato) {
        showConversionError(columna);
        return 0;
    }
    // Only the first entry in the main session's error list is looked at.
    ado::Errors &errors = data::mainDb().gCnn.Errors();
    if (errors.Count() > 0) {
        const ado::Error first = errors.Item(0);
        const QString description = QStringLiteral("Descripcion del Error: ") +
                                    QString::number(first.NativeError()) + QStringLiteral(" - ") +
                                    first.Description();
        bool explained = true;
        switch (first.NativeError()) {
        case 1010:
            showCritical(conversionText(columna), QStringLiteral("Error en conversion de datos "));
            break;
        case 515:
            showCritical(description, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            break;
        case 2627:
            showCritical(description + kCrLf + kCrLf +
                             QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e "
                                            "intente grabar nuevamente"),
                         QStringLiteral("Clave Duplicada"));
            break;
        default:
            explained = false;
        }
        // The list is emptied only for a cause that was explained, so that a later failure is not
        // judged by this entry.
        if (explained) {
            errors.Clear();
            return 0;
        }
    }
    // This is also reached when the session's error list is empty.
    const int answer = app::ReportaError(error, std::nullopt, QStringLiteral("Actualizar Datos"));
    // The answer is handed back as qint16 so that the caller can tell retry, ignore and abort
    // apart; every other answer becomes 0.
    if (answer == answer::Retry || answer == answer::Ignore || answer == answer::Abort)
        return qint16(answer);
    return 0;
}

} // namespace vta::technicians
