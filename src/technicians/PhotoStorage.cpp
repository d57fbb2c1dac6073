/*
 * Turns a photo the operator chose into the text stored for it. The path is unquoted, made local
 * and absolute, and cleaned. A photo already under the resolved photo folder keeps its place. One
 * from elsewhere is first copied in by copyIntoFolder under the code and a content digest. The
 * part below the folder is then put after the folder as configured, with one separator throughout.
 * Paths this system cannot read, or outside files that do not exist, are returned as given.
 */
#include "technicians/PhotoStorage.h"

#include "platform/core/RuntimeError.h"
#include "platform/support/AppFolder.h"
#include "technicians/PhotoPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vta::technicians {

namespace {

RuntimeError copyFailed(const QString &from, const QString &to, const QString &why) {
    return RuntimeError(errnum::PathAccess,
                        QStringLiteral("No se pudo copiar la foto %1 a la carpeta de fotos "
                                       "(%2): %3")
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), why));
}

// The photo at `source` copied into `folder` as "<code>-<digest>.<suffix>": the same
// picture always lands on the same name, and no two pictures share one.
QString copyIntoFolder(const QString &source, const QString &folder, const QString &code) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw copyFailed(source, folder, in.errorString());
    const QByteArray content = in.readAll();
    // The first 12 hex digits of the SHA-1, 48 bits, tell pictures apart in the name.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().left(12));
    const QString stem = photoFileStem(code);
    // A code that photoFileStem refuses still gets a name, "foto" plus the digest.
    QString name = (stem.isEmpty() ? QStringLiteral("foto") : stem) + QLatin1Char('-') + digest;
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    const QString target = folder + name;
    // A file already under that name and of the same size is taken as this picture and not written
    // again.
    if (QFileInfo(target).isFile() && QFileInfo(target).size() == content.size())
        return target;
    // QSaveFile replaces the target only on commit, so a failed copy leaves no half-written photo.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        throw copyFailed(source, target, out.errorString());
    return target;
}

bool isAbsolute(const QString &path) {
    // A leading "\" counts as absolute here too.
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
           (path.size() >= 2 && path.at(1) == QLatin1Char(':'));
}

} // namespace

QString storedPhotoPath(const QString &path, const QString &photoFolder, const QString &resolvedFolder,
                        const QString &code) {
    const QString given = QString(path).remove(QLatin1Char('"')).trimmed();
    // An empty path stores nothing, and without a resolved folder there is nothing to place the
    // photo under.
    if (given.isEmpty() || resolvedFolder.isEmpty())
        return given;
    const QString local = localFilePath(given);
    if (local.isEmpty())
        return given;
    // cleanPath collapses "." and ".." so the prefix test below compares like with like.
    QString absolute = QDir::cleanPath(isAbsolute(local) ? local : support::applicationFolder() + local);
    const QString folder = support::normalizeFolder(QDir::cleanPath(resolvedFolder));
    // A plain prefix test on the cleaned paths; anything below the folder, subfolders included,
    // stays where it is.
    if (!absolute.startsWith(folder)) {
        if (!QFileInfo(absolute).isFile())
            return given;
        absolute = copyIntoFolder(absolute, folder, code);
    }
    // Written with the separator the configured folder uses; the suite's own settings use "\".
    const QString configured = photoFolder.trimmed();
    // "\" unless the configured folder is absolute and has no "\"; a relative folder always gets
    // "\".
    const QChar separator = configured.contains(QLatin1Char('\\')) || !isAbsolute(configured)
                                ? QLatin1Char('\\')
                                : QLatin1Char('/');
    // For example a copy "…/TECNICOS/T01-<digest>.jpg" leaves "T01-<digest>.jpg", stored as the
    // configured folder, "\", then that name.
    QString inside = absolute.mid(folder.size());
    inside.replace(QLatin1Char('/'), separator);
    QString base = configured;
    // The configured folder's other separator is swapped so the stored text mixes none.
    base.replace(separator == QLatin1Char('\\') ? QLatin1Char('/') : QLatin1Char('\\'), separator);
    if (!base.endsWith(separator))
        base += separator;
    return base + inside;
}

} // namespace vta::technicians
