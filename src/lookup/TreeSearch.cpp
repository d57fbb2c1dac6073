/*
 * Matches the operator's search against tree node texts, each of which is a code, a dash and a
 * description.
 */
#include "lookup/TreeSearch.h"

namespace vta::lookup {

bool nodeTextMatches(const QString &text, const QString &search) {
    // For example "12 - Tornillos" gives code "12" and description "Tornillos". An empty search
    // matches every text, since every string starts with it.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString code = (dash < 0 ? text : text.left(dash)).trimmed();
    const QString description = dash < 0 ? QString() : text.mid(dash + 1).trimmed();
    return code.startsWith(search, Qt::CaseInsensitive) ||
           description.startsWith(search, Qt::CaseInsensitive);
}

qsizetype firstMatchingNode(const QStringList &texts, const QString &search) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (nodeTextMatches(texts[i], search))
            return i;
    }
    return -1;
}

} // namespace vta::lookup
