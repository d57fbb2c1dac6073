/*
 * Reports the host name, the logged-in user and a temporary folder, taken from the environment
 * first and then from fixed fallbacks.
 */
#include "platform/support/SystemInfo.h"

#include "platform/support/AppFolder.h"

#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace vta::support {

QString workstationName() {
    return QSysInfo::machineHostName();
}

QString workstationUserName() {
    // Blank variables count as unset, and the next source is tried.
    for (const char *variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name;
    }
    // The account of the effective user comes last; if even that fails the name is empty.
    if (const passwd *account = getpwuid(geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
    return {};
}

QString systemTempFolder() {
    const QString fromEnvironment = qEnvironmentVariable("TMPDIR").trimmed();
    if (!fromEnvironment.isEmpty()) {
        const QFileInfo folder(fromEnvironment);
        // TMPDIR is used only when it names an existing writable folder; "/tmp/" is returned
        // without any check.
        if (folder.isDir() && folder.isWritable())
            return normalizeFolder(fromEnvironment);
    }
    return QStringLiteral("/tmp/");
}

} // namespace vta::support
