/*
 * Shows a runtime error to the operator and logs the answer. TratamientoErrores builds the message
 * and the title, asks with a message box, and appends a dated line to the log file. ArchivoErrores
 * names that file, using QXERR.LOG in the application folder when gLogErr is empty.
 */
#include "data/DB_Dll.h"

#include "data/DataContext.h"

#include "platform/support/AppFolder.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

#include <QFile>
#include <QTextStream>

namespace vta::data {

namespace {

// Logging must never stop the caller: a log that cannot be written is skipped.
void appendLine(const QString &path, const QString &line) {
    QFile file(path);
    // Append mode creates the file if it does not exist yet.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << line << '\n';
}

} // namespace

Variant DB_Dll::ArchivoErrores() const {
    if (!gLogErr.isEmpty())
        return Variant(gLogErr);
    // The application folder always ends in its separator, so a root gets no second one.
    return Variant(support::applicationFolder() + QStringLiteral("QXERR.LOG"));
}

void DB_Dll::setArchivoErrores(const Variant &path) {
    gLogErr = path.toString();
}

int DB_Dll::TratamientoErrores(const RuntimeError &error, std::optional<int> Botones,
                               const std::optional<QString> &Rutina) {
    const QString logPath = ArchivoErrores().toString();
    const QString message = QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2")
                                .arg(QString::number(error.number()), error.description().trimmed());
    const QString prefix = Rutina ? *Rutina + QStringLiteral(" - ") : QString();
    // With no source on the error, the executable's name starts the title.
    const QString source = error.source().isEmpty() ? dataContext().executableName : error.source();
    const QString title = source + prefix + QStringLiteral(" Aviso al operador!!! - 5 ");
    // Error number 0 means there is no error: nothing is shown or logged, and 0 is returned.
    if (error.number() == 0)
        return 0;

    const int answer = ui::services().messageBox(
        message, Botones.value_or(ui::mb::AbortRetryIgnore | ui::mb::Critical), title);
    const QDateTime now = QDateTime::currentDateTime();
    // The line holds the day/month/year date, the time, the routine with its trailing dash, the
    // message and the text of the button pressed.
    appendLine(logPath, now.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                            now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") +
                            prefix.trimmed() + QStringLiteral(" Mensaje ") + message.trimmed() +
                            QStringLiteral(" Respondió : ") + answerLogText(answer));
    return answer;
}

} // namespace vta::data
