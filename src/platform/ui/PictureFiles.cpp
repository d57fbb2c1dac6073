/*
 * Reads and writes pictures with Qt's image reader and writer. Each failure is raised as a
 * RuntimeError with a Spanish message.
 */
#include "platform/ui/PictureFiles.h"

#include "platform/core/RuntimeError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace vta::ui {

QImage loadPicture(const QString &path) {
    if (!QFileInfo(path).isFile())
        throw RuntimeError(errnum::FileNotFound, QStringLiteral("No se encontró el archivo %1").arg(path));
    QImageReader reader(path);
    // The format is decided from the file's bytes rather than its suffix. Auto-transform applies
    // the orientation stored in the file, such as a JPEG's EXIF rotation.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw RuntimeError(errnum::InvalidPicture,
                           QStringLiteral("El archivo %1 no contiene una imagen válida").arg(path));
    return picture;
}

void savePicture(const QImage &picture, const QString &path) {
    if (picture.isNull())
        throw RuntimeError(errnum::InvalidPicture, QStringLiteral("No hay ninguna imagen para guardar"));

    // The suffix picks the writer: "foto.PNG" writes png. A name with no suffix, or one like
    // "x.abc", gets bmp content under that same name.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "bmp";
    // JPEG has no alpha channel: flatten on white instead of letting transparent parts go black.
    QImage toWrite = picture;
    if ((format == "jpg" || format == "jpeg") && picture.hasAlphaChannel()) {
        toWrite = QImage(picture.size(), QImage::Format_RGB32);
        toWrite.fill(Qt::white);
        // A matching pixel ratio makes drawImage cover the whole canvas instead of painting at a
        // scaled size.
        toWrite.setDevicePixelRatio(picture.devicePixelRatio());
        QPainter(&toWrite).drawImage(0, 0, picture);
    }
    QImageWriter writer(path, format);
    if (!writer.write(toWrite))
        throw RuntimeError(
            errnum::PathAccess,
            QStringLiteral("No se pudo guardar la imagen en %1: %2").arg(path, writer.errorString()));
}

} // namespace vta::ui
