// Claims a server of the test servers' pool as a test process does, prints the port of its
// first and of a second load ("<port> <port>", or "error: <why>" and ends with 1), then
// holds the claim until its standard input closes.
#include "PgTestServer.h"

#include <cstdio>

int main() {
    PgTestServer first;
    PgTestServer second;
    QString why;
    if (!first.load(&why) || !second.load(&why)) {
        std::printf("error: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s %s\n", first.port().toLatin1().constData(), second.port().toLatin1().constData());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
