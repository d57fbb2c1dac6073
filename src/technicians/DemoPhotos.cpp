/*
 * Draws the demo technicians' pictures and writes them into the photo folder, each technician's
 * full-size picture and a thumbnail scaled from it. A fixed list of portraits fixes each
 * technician's colours, hair and which files they get, and drawPortrait paints one bust from that
 * description. Files are written in list order, and writing stops at the first failure, so files
 * already written stay on disk.
 */
#include "technicians/DemoPhotos.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vta::technicians {

namespace {

// One demo technician: the code names the files, and the colours and hair are what set one
// portrait apart from the others.
struct Portrait {
    QString code;
    QColor background;
    QColor shirt;
    QColor hair;
    bool longHair;
    bool fullSize; // false: only a JPEG thumbnail
};

// A simple drawn bust: a background, shoulders, a face and hair; no two alike.
QImage drawPortrait(const Portrait &portrait, QSize size) {
    // Every shape is placed as a fraction of the width and height, so the same portrait can be
    // drawn at any size.
    QImage picture(size, QImage::Format_RGB32);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, portrait.background.lighter(140));
    sky.setColorAt(1, portrait.background);
    painter.fillRect(picture.rect(), sky);

    painter.setPen(Qt::NoPen);
    // Long hair is painted first so that the face and shoulders drawn after it cover its middle
    // and leave it showing behind the head.
    if (portrait.longHair) {
        painter.setBrush(portrait.hair);
        painter.drawRoundedRect(QRectF(w * 0.27, h * 0.18, w * 0.46, h * 0.52), w * 0.2, w * 0.2);
    }
    painter.setBrush(portrait.shirt);
    // The shirt ellipse reaches below the bottom edge (0.68 + 0.6 of the height), so only its top
    // shows, as rounded shoulders.
    painter.drawEllipse(QRectF(w * 0.1, h * 0.68, w * 0.8, h * 0.6));
    const QColor skin(232, 190, 160);
    painter.setBrush(skin.darker(108));
    painter.drawRect(QRectF(w * 0.43, h * 0.52, w * 0.14, h * 0.2));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(w * 0.32, h * 0.2, w * 0.36, h * 0.42));
    painter.setBrush(portrait.hair);
    QPainterPath top;
    top.moveTo(w * 0.31, h * 0.36);
    top.cubicTo(w * 0.3, h * 0.12, w * 0.7, h * 0.12, w * 0.69, h * 0.36);
    top.cubicTo(w * 0.62, h * 0.26, w * 0.4, h * 0.26, w * 0.31, h * 0.36);
    painter.drawPath(top);
    painter.setBrush(QColor(60, 50, 45));
    painter.drawEllipse(QPointF(w * 0.43, h * 0.4), w * 0.025, w * 0.025);
    painter.drawEllipse(QPointF(w * 0.57, h * 0.4), w * 0.025, w * 0.025);
    painter.setPen(QPen(QColor(150, 80, 70), w * 0.015, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree: the arc starts at 200° and spans 140°, the lower
    // part of the ellipse, a smile.
    painter.drawArc(QRectF(w * 0.44, h * 0.44, w * 0.12, h * 0.08), 200 * 16, 140 * 16);
    return picture;
}

bool save(const QImage &picture, const QString &path, QString *why) {
    // QImage picks the format from the suffix, so ".bmp" and ".jpg" decide what is written.
    if (picture.save(path))
        return true;
    if (why)
        *why = QStringLiteral("No se pudo escribir %1").arg(path);
    return false;
}

} // namespace

bool writeDemoPhotos(const QString &photoFolder, QString *why) {
    const QDir folder(photoFolder);
    // mkpath creates the photo folder itself too, when it is missing, along with thumbs4 beneath
    // it.
    if (!folder.mkpath(QStringLiteral("thumbs4"))) {
        if (why)
            *why = QStringLiteral("No se pudo crear la carpeta %1")
                       .arg(folder.filePath(QStringLiteral("thumbs4")));
        return false;
    }
    const QList<Portrait> portraits = {
        {QStringLiteral("1"), QColor(70, 110, 160), QColor(40, 60, 90), QColor(50, 35, 25), false, true},
        {QStringLiteral("2"), QColor(150, 90, 120), QColor(200, 200, 210), QColor(120, 70, 30), true, true},
        {QStringLiteral("3"), QColor(80, 140, 100), QColor(180, 60, 40), QColor(20, 20, 20), false, false},
        {QStringLiteral("4"), QColor(170, 140, 80), QColor(60, 100, 140), QColor(30, 25, 20), true, true},
    };
    for (const Portrait &portrait : portraits) {
        const QImage full = drawPortrait(portrait, QSize(480, 600));
        // 480×600 and 96×120 share the ratio 4:5, so keeping the aspect ratio still gives exactly
        // 96×120.
        const QImage thumb = full.scaled(96, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QString thumbs = folder.filePath(QStringLiteral("thumbs4/")) + portrait.code;
        // With && the thumbnail is not written when the full-size picture fails, and `why` names
        // the first file that failed.
        const bool written = portrait.fullSize
                                 ? save(full, folder.filePath(portrait.code + QStringLiteral(".bmp")), why) &&
                                       save(thumb, thumbs + QStringLiteral(".bmp"), why)
                                 : save(thumb, thumbs + QStringLiteral(".jpg"), why);
        if (!written)
            return false;
    }
    return true;
}

} // namespace vta::technicians
