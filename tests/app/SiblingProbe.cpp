// A small program of the "suite" for the tests of MenuExes: it writes into the file named by
// VTA_PROBE_OUT, as JSON, the command line it received and the parameter line its start-up
// reads (read as the program reads its own), and what is left of the session in its own
// command line and environment afterwards, as /proc shows them to the user's processes.
#include "app/Executable.h"
#include "app/ParameterChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString procFile(const char *name) {
    QFile file(QStringLiteral("/proc/self/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(ilegible)");
    QByteArray content = file.readAll();
    content.replace('\0', '\n');
    return QString::fromUtf8(content);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    // The output file's name comes first: the variable that names it is an ordinary one.
    QFile out(qEnvironmentVariable("VTA_PROBE_OUT"));
    const QString startLine = vta::app::startParameterLine();
    QJsonObject report;
    report["commandLine"] = vta::app::processCommandLine();
    report["startLine"] = startLine;
    report["variableLeft"] = qEnvironmentVariableIsSet(vta::app::kSessionLineVariable);
    report["procCmdline"] = procFile("cmdline");
    report["procEnviron"] = procFile("environ");
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QJsonDocument(report).toJson());
    return 0;
}
