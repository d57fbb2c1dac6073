// A small program of the "suite" for the tests of MenuExes: it writes the command line it
// received, read as the program reads its own, into the file named by VTA_PROBE_OUT.
#include "app/Executable.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QFile out(qEnvironmentVariable("VTA_PROBE_OUT"));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(vta::app::processCommandLine().toUtf8());
    return 0;
}
