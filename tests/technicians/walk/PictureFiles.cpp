/*
 * Makes the files a walk picks as photos inside one temporary folder. make() writes the three
 * shared awkward files up front and stops at the first failure. good(id) draws a portrait the
 * first time an id is asked for and reuses that file afterwards. clipboard() draws the portrait
 * for seed 7. Every portrait is a coloured background with a skin-toned oval, and only the hue
 * depends on the seed.
 */
#include "PictureFiles.h"

#include <QColor>
#include <QFile>
#include <QPainter>

namespace vta::test::walk {

namespace {

// The hue is (seed * 47) % 360, so nearby seeds get clearly different backgrounds: seed 7 gives
// 329 and seed 12 gives 204.
QImage portrait(int seed) {
    QImage picture(120, 150, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((seed * 47) % 360, 120, 200));
    QPainter painter(&picture);
    painter.setBrush(QColor(232, 190, 160));
    painter.drawEllipse(QRect(35, 25, 50, 60));
    return picture;
}

} // namespace

// `why` is written only on a failure path, so a caller passing null is fine only while every file
// can be made.
bool PictureFiles::make(QString *why) {
    if (!m_folder.isValid()) {
        *why = QStringLiteral("no temporary folder for the pictures");
        return false;
    }
    QFile text(textAsJpg());
    // The file holds plain text under a .jpg name, so its extension promises a picture that its
    // bytes cannot decode.
    if (!text.open(QIODevice::WriteOnly) || text.write("Esto no es una foto, es un texto.\n") < 0) {
        *why = QStringLiteral("cannot write %1").arg(textAsJpg());
        return false;
    }
    text.close();
    QFile empty(emptyPng());
    if (!empty.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("cannot write %1").arg(emptyPng());
        return false;
    }
    // The file is opened for writing and closed without a write, which leaves it zero bytes long.
    empty.close();
    // Huge in pixels, small on disk: one bit a pixel, one colour.
    QImage huge(20000, 20000, QImage::Format_Mono);
    huge.fill(1);
    if (!huge.save(this->huge(), "PNG")) {
        *why = QStringLiteral("cannot write %1").arg(this->huge());
        return false;
    }
    return true;
}

QString PictureFiles::goodMark(int id) {
    return QStringLiteral("foto_g%1Z").arg(id);
}

QString PictureFiles::good(int id) const {
    const QString path = m_folder.filePath(goodMark(id) + QStringLiteral(".png"));
    if (!QFile::exists(path))
        portrait(id).save(path, "PNG");
    return path;
}

QImage PictureFiles::clipboard() const {
    // The seed is fixed, so every paste supplies the same picture.
    return portrait(7);
}

} // namespace vta::test::walk
