#include "technicians/PhotoFiles.h"

#include "platform/core/RuntimeError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace vta::technicians {

namespace {

RuntimeError unreadable(const QString &path, const QString &why) {
    return RuntimeError(errnum::InvalidPicture,
                        QStringLiteral("No se pudo mostrar la imagen %1: %2.").arg(path, why));
}

} // namespace

ReadPhoto readPhoto(const QString &path, const QSize &largest) {
    if (!QFileInfo(path).isFile())
        throw RuntimeError(errnum::FileNotFound, QStringLiteral("No se encontró el archivo %1.").arg(path));

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        throw unreadable(path, QStringLiteral("el archivo no contiene una imagen que el programa sepa leer"));

    ReadPhoto result;
    result.fullSize = reader.size();
    if (result.fullSize.isValid()) {
        // Rotated photos declare their stored size; the reduced size applies to what is stored.
        if (result.fullSize.width() > largest.width() || result.fullSize.height() > largest.height()) {
            reader.setScaledSize(
                result.fullSize.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
            result.reduced = true;
        }
    }
    // Formats that do not declare their size are decoded whole; the reader's allocation
    // limit still refuses a picture too large for memory.
    result.picture = reader.read();
    if (result.picture.isNull())
        throw unreadable(
            path, QStringLiteral("el archivo está dañado o incompleto, o la imagen es demasiado grande"));
    if (!result.fullSize.isValid())
        result.fullSize = result.picture.size();
    if (!result.reduced &&
        (result.picture.width() > largest.width() || result.picture.height() > largest.height())) {
        result.picture = result.picture.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        result.reduced = true;
    }
    return result;
}

void writeBitmapSafely(const QImage &picture, const QString &path) {
    writePictureSafely(picture, path, "bmp");
}

void writePictureSafely(const QImage &picture, const QString &path, const QByteArray &format) {
    if (picture.isNull())
        throw RuntimeError(errnum::InvalidPicture, QStringLiteral("No hay ninguna imagen para guardar."));
    QSaveFile file(path);
    QString why;
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
    } else {
        QImageWriter writer(&file, format);
        if (!writer.write(picture)) {
            why = writer.errorString();
            file.cancelWriting();
        }
        if (why.isEmpty() && !file.commit())
            why = file.errorString();
    }
    if (!why.isEmpty())
        throw RuntimeError(errnum::PathAccess,
                           QStringLiteral("No se pudo guardar la imagen en %1: %2").arg(path, why));
}

} // namespace vta::technicians
