/*
 * Finds, reads and rewrites INI files on disk, leaving the parsing and editing of their text to
 * IniDocument. iniFilePath gives the path every other function uses. The readers go through
 * readRegularFile and fall back to a default or an empty document. writeIni reads the whole file,
 * applies one setValue and replaces the file only when its bytes change.
 */
#include "platform/support/IniFile.h"

#include "platform/support/AppFolder.h"
#include "platform/support/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace vta::support {

namespace {

// Only regular files: reading a device or a pipe named by mistake could block for ever.
std::optional<QByteArray> readRegularFile(const QString &path) {
    // isFile follows symbolic links, so a link to a regular file is read, while a missing path, a
    // folder or a device gives nothing.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

QString iniFilePath(const QString &fileName) {
    QString name = fileName.trimmed();
    // Backslashes become slashes, so a Windows-style relative name such as "conf\app.ini" reaches
    // a subfolder.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A blank name gives an empty path, which makes readIni return its default and writeIni fail.
    if (name.isEmpty())
        return {};
    const QString path = QDir::isAbsolutePath(name) ? name : applicationFolder() + name;
    return existingFileIgnoringCase(path);
}

QString readIni(const QString &fileName, const QString &section, const QString &key,
                const QString &defaultValue) {
    // Blank names are turned away before any file is opened.
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return defaultValue;
    return readIniDocument(fileName).value(section, key).value_or(defaultValue);
}

IniDocument readIniDocument(const QString &fileName) {
    const QString path = iniFilePath(fileName);
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = readRegularFile(path);
    return bytes ? IniDocument::fromBytes(*bytes) : IniDocument();
}

bool writeIni(const QString &fileName, const QString &section, const QString &key, const QString &value) {
    if (!IniDocument::canStore(section, key, value))
        return false;
    const QString path = iniFilePath(fileName);
    if (path.isEmpty())
        return false;

    // Stays empty for a missing file, so the document starts empty and setValue adds the section.
    QByteArray before;
    if (QFileInfo::exists(path)) {
        // Never replace a file we could not read: its settings would be lost.
        const std::optional<QByteArray> bytes = readRegularFile(path);
        if (!bytes)
            return false;
        before = *bytes;
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }

    IniDocument document = IniDocument::fromBytes(before);
    document.setValue(section, key, value);
    const QByteArray after = document.toBytes();
    // An existing file whose text would not change is not written at all.
    if (after == before && QFileInfo::exists(path))
        return true;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // On a short write the temporary copy is discarded and the old file stays as it was; only
    // commit puts the new bytes in its place.
    if (file.write(after) != after.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vta::support
