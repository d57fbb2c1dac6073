/*
 * Pads numeric codes with leading blanks to a fixed width.
 */
#include "platform/support/CodeFormat.h"

#include <algorithm>

namespace vta::support {

namespace {

bool isAsciiDigits(const QString &text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

QString fixedWidthCode(const QString &value, int width) {
    const QString code = value.trimmed();
    // A width of 0 or less never passes the size test, so such a code comes back trimmed.
    if (isAsciiDigits(code) && code.size() < width)
        return code.rightJustified(width, QLatin1Char(' '));
    return code;
}

} // namespace vta::support
