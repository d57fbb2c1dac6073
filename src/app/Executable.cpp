/*
 * Tells which program is running and what it was started with, from Qt's application object.
 */
#include "app/Executable.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vta::app {

QString executablePath() {
    return QCoreApplication::applicationFilePath();
}

QString executableName() {
    return QFileInfo(executablePath()).fileName();
}

QString commandLineFromArguments(const QStringList &arguments) {
    // Argument zero is the program itself and is dropped: {"prog", "a b", "c"} gives "a b c", and
    // {"prog"} alone gives an empty text.
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString processCommandLine() {
    return commandLineFromArguments(QCoreApplication::arguments());
}

} // namespace vta::app
