#pragma once

#include <QString>

namespace vta::app {

// A server as the login dialog and BASES.TXT write it: "host" or "host:port". The host is
// what names the connection; the port has a box of its own in the dialog.
struct ServerAddress {
    QString host; // trimmed, letter case as written
    QString port; // trimmed; empty when none was written

    // Splits at the first ":"; text without one is all host.
    static ServerAddress parse(const QString &text);
};

} // namespace vta::app
