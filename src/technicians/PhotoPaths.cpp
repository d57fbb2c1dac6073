/*
 * Reads photo paths written with Windows conventions and turns them into paths this system can
 * use. Drive letters and "\\" shares are recognised by their first characters, and "\" becomes
 * "/". ResolverRuta anchors relative paths under the application folder, localFilePath refuses
 * paths only Windows can reach, and ExisteArchivo and ExisteRuta build on it to test readability.
 */
#include "technicians/PhotoPaths.h"

#include "platform/support/AppFolder.h"

#include <QFile>
#include <QFileInfo>

namespace vta::technicians {

namespace {

bool hasDriveLetter(const QString &path) {
    // Only the second character is checked, so "C:\x" and "z:" both count.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':');
}

bool isNetworkShare(const QString &path) {
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

QString withSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString ResolverRuta(const QString &ruta) {
    // For example "C:" alone gives an empty result.
    if (ruta.size() <= 2)
        return {};
    const QString path = withSlashes(ruta);
    // Shares and drive letters are tested on the original text, the root on the slashed one, so
    // "\fotos" is absolute too.
    const bool absolute = isNetworkShare(ruta) || hasDriveLetter(ruta) || path.startsWith(QLatin1Char('/'));
    // The first character is skipped so a leading "." does not decide; "C:\a.b\c" has a dot and is
    // taken as a file.
    const bool folder = !ruta.mid(1).contains(QLatin1Char('.'));
    if (folder)
        return support::normalizeFolder(absolute ? path : support::applicationFolder() + path);
    return absolute ? path : support::applicationFolder() + path;
}

QString localFilePath(const QString &ruta) {
    if (hasDriveLetter(ruta) || isNetworkShare(ruta))
        return {};
    return withSlashes(ruta);
}

bool ExisteArchivo(const QString &ruta) {
    const QString path = localFilePath(ruta);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    // Opening proves the file can be read, not only that it exists.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

bool ExisteRuta(const QString &ruta) {
    QString unquoted = ruta;
    return ExisteArchivo(unquoted.remove(QLatin1Char('"')));
}

QString photoFileStem(const QString &code) {
    const QString stem = code.trimmed();
    if (stem.contains(QLatin1Char('/')) || stem.contains(QLatin1Char('\\')) || stem == QLatin1String(".") ||
        stem == QLatin1String(".."))
        return {};
    return stem;
}

} // namespace vta::technicians
