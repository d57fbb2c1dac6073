/*
 * Asks the UI services for a save location filtered to one suffix and makes sure the answer ends
 * in that suffix.
 */
#include "platform/ui/FileToWrite.h"

#include "platform/ui/UiServices.h"

namespace vta::ui {

QString askFileToWrite(const QString &title, const QString &kind, const QString &suffix,
                       const QString &suggestedStem) {
    const QString ending = QLatin1Char('.') + suffix;
    OpenFileRequest request;
    request.title = title;
    request.filter = kind + QStringLiteral("|*") + ending;
    request.mustExist = false;
    request.saving = true;
    request.suggestedName = suggestedStem + ending;
    QString path = services().openFileName(request).trimmed();
    // The check ignores case, so with suffix "pdf" the name "Informe.PDF" stays as typed and
    // "Informe" becomes "Informe.pdf".
    if (!path.isEmpty() && !path.endsWith(ending, Qt::CaseInsensitive))
        path += ending;
    return path;
}

} // namespace vta::ui
