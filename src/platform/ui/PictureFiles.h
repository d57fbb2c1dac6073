#pragma once

#include <QImage>
#include <QString>

namespace vta::ui {

// Reads a picture file (BMP, JPEG, GIF, PNG, ICO ... whatever the content is, whatever the
// name says). Raises vta::RuntimeError FileNotFound when there is no such file and
// InvalidPicture when its content is not a picture.
QImage loadPicture(const QString &path);

// Writes `picture` to `path` in the format the file name's suffix names, BMP when the
// suffix names none Qt can write. Raises InvalidPicture for an empty picture and
// PathAccess when the file cannot be written.
void savePicture(const QImage &picture, const QString &path);

} // namespace vta::ui
