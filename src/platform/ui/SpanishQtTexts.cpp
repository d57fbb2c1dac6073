#include "platform/ui/SpanishQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vta::ui {

bool installSpanishQtTexts(QString *why) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Lives as long as the application; Qt reads the file in place.
    static QTranslator translator;
    if (!translator.isEmpty())
        return true;
    if (!translator.load(QStringLiteral("qtbase_es"), folder)) {
        if (why)
            *why = QStringLiteral("no se encontró la traducción de Qt al español (qtbase_es.qm) en %1")
                       .arg(folder);
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

} // namespace vta::ui
