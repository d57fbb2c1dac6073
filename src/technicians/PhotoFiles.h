#pragma once

#include <QByteArray>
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

// Pictures of a format that can only be decoded whole (PNG, BMP, GIF ...) larger than this
// are refused before decoding: a 20 000 × 20 000 PNG of one megabyte on disk takes seconds
// and gigabytes to decode, and the window would freeze meanwhile. A JPEG decodes smaller
// for less and has no such limit.
inline constexpr qint64 kLargestWholeDecodePixels = 25'000'000;

// Reads the picture file at `path` (whatever its name says, by content) no larger than
// `largest`: a bigger picture is decoded straight to the reduced size, keeping its
// proportions, so a 12 000 × 9 000 photo never takes the memory of its full size. Raises
// vta::RuntimeError FileNotFound when there is no such file and InvalidPicture, with a
// description for the operator, when the content is not a picture, is cut short or is too
// large to decode.
ReadPhoto readPhoto(const QString &path, const QSize &largest);

// A picture file read into memory, decoded only at the sizes asked for. A JPEG decodes at a
// half, a quarter or an eighth of its size for a fraction of the work of its whole size, so
// a photo shown in a small box is decoded at the box's size, and whole only when asked.
class PhotoFile {
public:
    // Reads the file at `path` and its header. Raises what readPhoto raises for a missing
    // file, a content that is no picture or a picture too large to decode whole.
    static PhotoFile read(const QString &path);

    // The size the picture is shown at (a turned photo already turned); invalid when the
    // format does not declare it before decoding.
    QSize size() const { return m_size; }
    // Whether decoding smaller costs less than decoding whole (a JPEG). Other formats
    // decode whole and scale afterwards, whatever size is asked for.
    bool decodesSmaller() const { return m_decodesSmaller; }

    // The picture at `pixels` exactly (as shown, turned). Raises InvalidPicture as
    // readPhoto does when the content cannot be decoded.
    QImage decode(const QSize &pixels) const;
    // The picture whole, no larger than `largest`, as readPhoto reads it.
    ReadPhoto whole(const QSize &largest) const;

private:
    QString m_path;
    QByteArray m_content;
    QSize m_size;
    bool m_decodesSmaller = false;
};

// Writes `picture` as a BMP file at `path` through a temporary file in the same folder that
// replaces `path` only once it is complete: a failure leaves whatever `path` held before,
// and never an empty or half-written file. Raises InvalidPicture for an empty picture and
// PathAccess when the file cannot be written.
void writeBitmapSafely(const QImage &picture, const QString &path);
// The same in any format the image writer knows ("bmp", "jpg", "png" ...).
void writePictureSafely(const QImage &picture, const QString &path, const QByteArray &format);

} // namespace vta::technicians
