#pragma once

#include <QImage>
#include <QString>

namespace vta::technicians {

// What the save did with the picture shown when it wrote the photo back to its path.
enum class PhotoWriteBack {
    Written,         // the file now holds the picture, in the format its extension names
    SameFile,        // the picture was read from that very file: it already holds it as well
    Reduced,         // the picture is held reduced: writing it would shrink the photo
    SmallerThanFile, // the file holds a larger picture (the shown one is a thumbnail of it)
    NoFormat,        // the extension names no picture format that can be written
    NothingToWrite   // no picture, or no file at the path
};

// Writes the shown picture back to the photo file `target` after a save, never damaging
// it: not over the file the picture was read from (`source`), not reduced, not over a
// larger picture, always in the format the extension names, and through a temporary file
// renamed over the old one only once complete, so that a failure leaves the old photo
// whole. Raises vta::RuntimeError PathAccess when the file cannot be written.
PhotoWriteBack writePhotoBack(const QImage &picture, bool reduced, const QString &source,
                              const QString &target);

} // namespace vta::technicians
