/*
 * Turns a shell-open request into one of two service calls: a target that resolves to an
 * executable file is started through services().startProgram, and anything else, files or
 * addresses, goes to services().openDocument.
 */
#include "platform/ui/ShellOpen.h"

#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace vta::ui {

namespace {

QString unquoted(const QString &text) {
    const QString trimmed = text.trimmed();
    // Only a pair of quotes at both ends is stripped; a lone quote character stays part of the
    // text.
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

bool isProgram(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

bool shellOpen(QWidget *, const QString &verb, const QString &target, const QString &parameters,
               const QString &folder, int) {
    const QString what = unquoted(target);
    if (what.isEmpty())
        return false;
    if (!verb.trimmed().isEmpty() && verb.trimmed().compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return false;

    // A relative target is looked for in `folder` first, e.g. folder "C:/app" and target "run.exe"
    // give "C:/app/run.exe"; an absolute target or a blank folder is kept as given.
    const QString inFolder = folder.trimmed().isEmpty() || QFileInfo(what).isAbsolute()
                                 ? what
                                 : QDir(folder.trimmed()).filePath(what);
    if (isProgram(inFolder))
        return services().startProgram(inFolder, QProcess::splitCommand(parameters), folder.trimmed()) != 0;
    // When the folder-joined path does not exist, the bare target is passed on, so a web address
    // is not spoiled by the folder prefix.
    return services().openDocument(QFileInfo::exists(inFolder) ? inFolder : what);
}

} // namespace vta::ui
