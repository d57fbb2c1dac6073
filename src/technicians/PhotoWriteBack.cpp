/*
 * Decides whether the shown picture may be written back over its photo file, checking in order and
 * returning the first reason not to write. Only after every check passes does writePictureSafely
 * replace the file, in the format the extension names.
 */
#include "technicians/PhotoWriteBack.h"

#include "technicians/PhotoFiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace vta::technicians {

namespace {

bool sameFile(const QString &a, const QString &b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // A path that does not exist has no canonical form, so a missing source never matches.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QByteArray writableFormatOf(const QString &path) {
    // Lower-cased so "FOTO.JPG" asks for "jpg".
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty())
        return {};
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    return formats.contains(suffix) ? suffix : QByteArray();
}

} // namespace

PhotoWriteBack writePhotoBack(const QImage &picture, bool reduced, const QString &source,
                              const QString &target) {
    if (picture.isNull() || !QFileInfo(target).isFile())
        return PhotoWriteBack::NothingToWrite;
    if (sameFile(source, target))
        return PhotoWriteBack::SameFile;
    if (reduced)
        return PhotoWriteBack::Reduced;
    const QByteArray format = writableFormatOf(target);
    if (format.isEmpty())
        return PhotoWriteBack::NoFormat;
    // Only the header is read; a size the file does not declare does not stop the write.
    const QSize held = QImageReader(target).size();
    if (held.isValid() && (held.width() > picture.width() || held.height() > picture.height()))
        return PhotoWriteBack::SmallerThanFile;

    writePictureSafely(picture, target, format);
    return PhotoWriteBack::Written;
}

} // namespace vta::technicians
