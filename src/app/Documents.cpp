/*
 * Hands a document or address to the desktop through ui::shellOpen with the "open" verb.
 */
#include "app/Documents.h"

#include "platform/ui/ShellOpen.h"

namespace vta::app {

bool EjecutaDocumento(const QString &Documento, bool Minimizado, QWidget *window) {
    QString target = Documento;
    // "My File.pdf" is passed as "\"My File.pdf\"". A text already holding a quote is passed
    // unchanged.
    if (target.contains(QLatin1Char(' ')) && !target.contains(QLatin1Char('"')))
        target = QLatin1Char('"') + target + QLatin1Char('"');
    return ui::shellOpen(window, QStringLiteral("open"), target, {}, {}, Minimizado ? 6 : 0);
}

} // namespace vta::app
