#include "platform/support/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace vta::support {

namespace {

std::mutex gFolderMutex;
QString gChosenFolder;      // set by the start-up; empty until then
QString gDataFolderProgram; // the program whose user's data folder this one uses; empty: its own

// Where the install puts the package's shared files, seen from the executable's folder
// (the build computes it from the install layout; relative, so that a staged install
// under DESTDIR finds its own).
#ifndef VTA_INSTALLED_DATA_FROM_BIN
#define VTA_INSTALLED_DATA_FROM_BIN "../share/v-ta-tecnicos"
#endif

QString executablePath() {
    // Without an application object Qt only warns and answers nothing; the kernel knows.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString executableFolder() {
    return QFileInfo(executablePath()).absolutePath();
}

// A relative folder is taken from the current folder now, so that the answer does not
// change meaning when the process later moves elsewhere.
QString absoluteFolder(const QString &folder) {
    const QString normalized = normalizeFolder(folder);
    if (normalized.isEmpty() || QDir::isAbsolutePath(normalized))
        return normalized;
    return normalizeFolder(QDir::currentPath()) + normalized;
}

} // namespace

QString applicationFolder() {
    {
        std::lock_guard lock(gFolderMutex);
        if (!gChosenFolder.isEmpty())
            return gChosenFolder;
    }
    const QString fromEnvironment = qEnvironmentVariable("VTA_APP_DIR").trimmed();
    if (!fromEnvironment.isEmpty())
        return absoluteFolder(fromEnvironment);
    if (!installedDataFolder().isEmpty())
        return userDataFolder();
    return normalizeFolder(executableFolder());
}

QString installedDataFolder() {
    const QString folder =
        QDir::cleanPath(executableFolder() + QLatin1Char('/') + QLatin1String(VTA_INSTALLED_DATA_FROM_BIN));
    return QFileInfo(folder).isDir() ? normalizeFolder(folder) : QString();
}

QString userDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString program;
    {
        std::lock_guard lock(gFolderMutex);
        program = gDataFolderProgram;
    }
    if (program.isEmpty())
        program = QFileInfo(executablePath()).fileName();
    return normalizeFolder(base) + normalizeFolder(program);
}

void setDataFolderOf(const QString &program) {
    std::lock_guard lock(gFolderMutex);
    gDataFolderProgram = program.trimmed();
}

bool prepareApplicationFolder(QString *why) {
    const QString shared = installedDataFolder();
    const QString folder = applicationFolder();
    if (shared.isEmpty() || folder != userDataFolder())
        return true;
    if (!QDir().mkpath(folder)) {
        if (why)
            *why = QStringLiteral("no se pudo crear la carpeta %1").arg(folder);
        return false;
    }
    // The skins are linked, not copied: an upgrade of the package reaches every user at
    // once and nothing stale stays behind. A user who wants skins of his own replaces the
    // link with a folder, which is then left alone.
    const QString skins = shared + QStringLiteral("Styles");
    const QString link = folder + QStringLiteral("Styles");
    const QFileInfo existing(link);
    if (existing.exists() && !existing.isSymLink())
        return true;
    if (existing.isSymLink()) {
        if (existing.symLinkTarget() == QFileInfo(skins).absoluteFilePath())
            return true;
        QFile::remove(link); // a link left by an install that moved or went away
    }
    if (!QFile::link(skins, link)) {
        if (why)
            *why = QStringLiteral("no se pudo enlazar %1 con %2").arg(link, skins);
        return false;
    }
    return true;
}

void setApplicationFolder(const QString &folder) {
    const QString normalized = absoluteFolder(folder.trimmed());
    std::lock_guard lock(gFolderMutex);
    gChosenFolder = normalized;
}

QString normalizeFolder(const QString &folder) {
    if (folder.isEmpty())
        return {};
    QString result = folder;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString existingFileIgnoringCase(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists())
        return path;
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return path;
}

} // namespace vta::support
