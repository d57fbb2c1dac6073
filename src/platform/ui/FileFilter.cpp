/*
 * Splits the filter text on "|" and reads it two parts at a time, as a description and its
 * semicolon-separated patterns, giving one Qt name filter for each pair.
 */
#include "platform/ui/FileFilter.h"

namespace vta::ui {

QStringList nameFiltersFromVb(const QString &vbFilter) {
    QStringList result;
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns;
        if (i + 1 < parts.size()) {
            for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (!pattern.trimmed().isEmpty())
                    patterns << pattern.trimmed();
            }
        }
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // With no description, the patterns name themselves: "|*.a;*.b" gives "*.a *.b (*.a *.b)".
        const QString shownDescription =
            description.isEmpty() ? patterns.join(QLatin1Char(' ')) : description;
        result << QStringLiteral("%1 (%2)").arg(shownDescription, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

} // namespace vta::ui
