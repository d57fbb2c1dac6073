#include "platform/support/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace vta::support {

namespace {

std::mutex gFolderMutex;
QString gChosenFolder; // set by the start-up; empty until then

QString executableFolder() {
    // Without an application object Qt only warns and answers nothing; the kernel knows.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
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
    return normalizeFolder(executableFolder());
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
