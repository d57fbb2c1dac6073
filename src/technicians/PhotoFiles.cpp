#include "technicians/PhotoFiles.h"

#include "platform/core/RuntimeError.h"

#include <QBuffer>
#include <QFile>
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

RuntimeError corrupt(const QString &path) {
    return unreadable(path,
                      QStringLiteral("el archivo está dañado o incompleto, o la imagen es demasiado grande"));
}

// A reader over a photo's bytes, deciding the format by content and turning photos as
// their camera recorded them. The buffer shares the bytes; it is declared first so that
// it outlives the reader that reads from it.
struct ContentReader {
    explicit ContentReader(const QByteArray &content) {
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
    }
    QBuffer buffer;
    QImageReader reader;
};

bool turnsSideways(QImageIOHandler::Transformations transformation) {
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

ReadPhoto readPhoto(const QString &path, const QSize &largest) {
    return PhotoFile::read(path).whole(largest);
}

PhotoFile PhotoFile::read(const QString &path) {
    if (!QFileInfo(path).isFile())
        throw RuntimeError(errnum::FileNotFound, QStringLiteral("No se encontró el archivo %1.").arg(path));
    PhotoFile result;
    result.m_path = path;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        result.m_content = file.readAll();

    ContentReader opened(result.m_content);
    QImageReader &reader = opened.reader;
    if (!reader.canRead())
        throw unreadable(path, QStringLiteral("el archivo no contiene una imagen que el programa sepa leer"));
    const QSize stored = reader.size();
    if (stored.isValid()) {
        result.m_size = turnsSideways(reader.transformation()) ? stored.transposed() : stored;
        // Other handlers take a scaled size too, but only scale what they decoded whole.
        result.m_decodesSmaller = reader.format() == "jpeg";
        if (!result.m_decodesSmaller && qint64(stored.width()) * stored.height() > kLargestWholeDecodePixels)
            throw unreadable(path,
                             QStringLiteral("la imagen mide %1 × %2 píxeles y el programa no muestra "
                                            "imágenes de este formato de más de %3 millones de píxeles. "
                                            "Redúzcala o guárdela como JPEG y elíjala de nuevo")
                                 .arg(stored.width())
                                 .arg(stored.height())
                                 .arg(kLargestWholeDecodePixels / 1'000'000));
    }
    return result;
}

QImage PhotoFile::decode(const QSize &pixels) const {
    ContentReader opened(m_content);
    QImageReader &reader = opened.reader;
    // The reader scales what is stored, before turning it.
    reader.setScaledSize(turnsSideways(reader.transformation()) ? pixels.transposed() : pixels);
    QImage picture = reader.read();
    if (picture.isNull())
        throw corrupt(m_path);
    return picture;
}

ReadPhoto PhotoFile::whole(const QSize &largest) const {
    ContentReader opened(m_content);
    QImageReader &reader = opened.reader;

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
        throw corrupt(m_path);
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
