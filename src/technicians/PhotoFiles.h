#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vta::technicians {

// A photo as read for showing.
struct ReadPhoto {
    QImage picture;
    QSize fullSize;       // the size the file declares
    bool reduced = false; // the picture was read smaller than the file holds
};

// Reads the picture file at `path` (whatever its name says, by content) no larger than
// `largest`: a bigger picture is decoded straight to the reduced size, keeping its
// proportions, so a 12 000 × 9 000 photo never takes the memory of its full size. Raises
// vta::RuntimeError FileNotFound when there is no such file and InvalidPicture, with a
// description for the operator, when the content is not a picture, is cut short or is too
// large to decode.
ReadPhoto readPhoto(const QString &path, const QSize &largest);

// Writes `picture` as a BMP file at `path` through a temporary file in the same folder that
// replaces `path` only once it is complete: a failure leaves whatever `path` held before,
// and never an empty or half-written file. Raises InvalidPicture for an empty picture and
// PathAccess when the file cannot be written.
void writeBitmapSafely(const QImage &picture, const QString &path);
// The same in any format the image writer knows ("bmp", "jpg", "png" ...).
void writePictureSafely(const QImage &picture, const QString &path, const QByteArray &format);

} // namespace vta::technicians
