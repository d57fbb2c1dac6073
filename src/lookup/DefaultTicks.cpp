/*
 * Decides whether a value appears in a defaults string as a whole word, ignoring case, by checking
 * the characters on both sides of each occurrence.
 */
#include "lookup/DefaultTicks.h"

namespace vta::lookup {

bool isAmongDefaults(const QString &defaults, const QString &value) {
    const QString wanted = value.trimmed();
    if (wanted.isEmpty())
        return false;
    auto isBoundary = [&](qsizetype at) {
        return at < 0 || at >= defaults.size() || !defaults.at(at).isLetterOrNumber();
    };
    for (qsizetype at = defaults.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0;
         at = defaults.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
        if (isBoundary(at - 1) && isBoundary(at + wanted.size()))
            return true;
    }
    return false;
}

} // namespace vta::lookup
