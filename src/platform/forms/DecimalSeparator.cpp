#include "platform/forms/DecimalSeparator.h"

#include <QLocale>

namespace vta::forms {

QChar decimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // a locale whose separator is not one character would break the key filter's
    // "one separator" rule; fall back to the point the statements use
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

} // namespace vta::forms
