/*
 * Splits a server text into host and port at its first colon, trimming each part.
 */
#include "app/login/ServerAddress.h"

namespace vta::app {

ServerAddress ServerAddress::parse(const QString &text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {text.trimmed(), {}};
    // "srv : 1433" gives "srv" and "1433"; any later colon stays in the port.
    return {text.left(colon).trimmed(), text.mid(colon + 1).trimmed()};
}

} // namespace vta::app
