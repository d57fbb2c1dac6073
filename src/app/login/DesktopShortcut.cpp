/*
 * Builds and writes a freedesktop launcher for the running program. crearAccesoDirecto takes the
 * folder from desktopFolder and the text from desktopEntryText, which quotes each Exec argument
 * through desktopExecArgument. It writes through QSaveFile, so a failed write leaves no partial
 * file. The launcher prefixes an env assignment of VTA_APP_DIR when the application folder differs
 * from the executable's own folder. It names an icon file that exists, or falls back to a theme
 * icon name.
 */
#include "app/login/DesktopShortcut.h"

#include "app/Executable.h"
#include "app/ProgramIcon.h"
#include "platform/support/AppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vta::app {

QString desktopFolder() {
    // This variable wins even when its folder does not exist; it is only trimmed and cleaned.
    const QString fromEnvironment = qEnvironmentVariable("XDG_DESKTOP_DIR").trimmed();
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    const QString home = QDir::homePath();
    const QString standard = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString english = home + QStringLiteral("/Desktop");
    const QString spanish = home + QStringLiteral("/Escritorio");
    // Qt answers ~/Desktop when the user's folder settings name none.
    if (!standard.isEmpty() && QDir::cleanPath(standard) != QDir::cleanPath(english) &&
        QDir::cleanPath(standard) != QDir::cleanPath(home))
        return QDir::cleanPath(standard);
    // ~/Escritorio is chosen only when it exists and ~/Desktop does not. When neither exists,
    // ~/Desktop is returned and crearAccesoDirecto creates it.
    if (!QFileInfo(english).isDir() && QFileInfo(spanish).isDir())
        return spanish;
    return english;
}

QString desktopExecArgument(const QString &argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped;
    // An empty argument is quoted so it still counts as one argument: it becomes "\"\"".
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (reserved.contains(c))
            quote = true;
        // Trace for a$b: "$" is reserved, so the argument is quoted. The loop gives a\$b, quoting
        // gives "a\$b", and the final doubling below makes it "a\\$b".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    if (quote)
        escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    // "%" is not reserved, so 50% stays unquoted and becomes 50%%; the doubling comes after
    // quoting, since it applies to the whole value.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The key's value is itself a string of the file, where "\" is escaped once more.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return escaped;
}

QString desktopEntryText(const QString &name, const QString &executable, const QString &applicationFolder) {
    QStringList exec;
    const QString ownFolder = support::normalizeFolder(QFileInfo(executable).absolutePath());
    // The folders are compared after normalizing. An empty application folder adds no env prefix,
    // and the executable is then the whole command.
    if (!applicationFolder.isEmpty() && support::normalizeFolder(applicationFolder) != ownFolder)
        exec << QStringLiteral("env")
             << desktopExecArgument(QStringLiteral("VTA_APP_DIR=") + applicationFolder);
    exec << desktopExecArgument(executable);
    // The program's scalable icon ships next to the executable where it was built, and in
    // the icon theme's folder where it was installed; a desktop shows a generic one when it
    // is in neither.
    const QString folder = QFileInfo(executable).absolutePath() + QLatin1Char('/');
    QString icon = folder + QLatin1String(kProgramIconFile);
    // The installed icon is used only when there is no icon file beside the executable and the
    // installed one exists.
    if (const QString installed = QDir::cleanPath(folder + QLatin1String(VTA_INSTALLED_ICON_FROM_BIN));
        !QFileInfo::exists(icon) && QFileInfo::exists(installed))
        icon = installed;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Path=%3\n"
                          "Icon=%4\n"
                          "Terminal=false\n")
        .arg(name, exec.join(QLatin1Char(' ')), QFileInfo(executable).absolutePath(),
             QFileInfo::exists(icon) ? icon : QStringLiteral("application-x-executable"));
}

QString crearAccesoDirecto() {
    const QString folder = desktopFolder();
    if (!QDir().mkpath(folder))
        return {};
    // The file is named after executableName(), so a launcher already there with that name is
    // replaced.
    const QString path = folder + QLatin1Char('/') + executableName() + QStringLiteral(".desktop");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(desktopEntryText(executableName(), executablePath(), support::applicationFolder()).toUtf8());
    if (!file.commit())
        return {};
    // The result of setting the permissions is not checked; the path is returned once the commit
    // succeeded.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                    QFileDevice::ExeOther);
    return path;
}

} // namespace vta::app
