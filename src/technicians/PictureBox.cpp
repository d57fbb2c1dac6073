/*
 * A framed widget showing one picture fitted and centred in its contents. It keeps the picture's
 * logical size and a render callback, not the picture itself. refit places the picture with
 * placePicture, renders it once at the screen's pixels into a cached pixmap, and paintEvent only
 * copies that pixmap. Each resize refits, and a clear drops size, callback and pixmap together.
 */
#include "technicians/PictureBox.h"

#include "platform/core/RuntimeError.h"
#include "technicians/PhotoFit.h"

#include <QPainter>

namespace vta::technicians {

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void PictureBox::showFitted(const QImage &picture) {
    if (picture.isNull()) {
        clear();
        return;
    }
    // Sizes are in logical units, so a picture at ratio 2 of 800×600 is treated as 400×300.
    const qreal ratio = picture.devicePixelRatio();
    // The picture is captured by value so later resizes can scale it again; aspect is ignored
    // because the placement already kept the proportions.
    showFitted(QSizeF(picture.width() / ratio, picture.height() / ratio), [picture](const QSize &pixels) {
        return picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

void PictureBox::showFitted(const QSizeF &size, Render render) {
    m_size = size;
    m_render = std::move(render);
    refit();
}

void PictureBox::clear() {
    m_size = QSizeF();
    m_render = nullptr;
    m_fitted = QPixmap();
    m_placement = QRect();
    update();
}

void PictureBox::refit() {
    if (!m_render)
        return;
    const QRect inside = contentsRect();
    const QRectF placed = placePicture(float(m_size.width()), float(m_size.height()), float(inside.width()),
                                       float(inside.height()));
    // Moved to the contents origin so the picture stays inside the frame's border.
    m_placement = placed.translated(inside.topLeft()).toRect();
    // Scaled once here for the screen's pixels, so painting is only a copy.
    const qreal ratio = devicePixelRatioF();
    // For example a 200×150 placement at ratio 2 asks the render for 400×300 pixels.
    const QSize pixels = (QSizeF(m_placement.size()) * ratio).toSize();
    // An empty size, as in a box with no room yet, leaves nothing to draw.
    if (pixels.isEmpty()) {
        m_fitted = QPixmap();
    } else {
        m_fitted = QPixmap::fromImage(m_render(pixels));
        m_fitted.setDevicePixelRatio(ratio);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (m_fitted.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(m_placement.topLeft(), m_fitted);
}

void PictureBox::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    try {
        // A render such as PhotoFile::decode raises RuntimeError when the content cannot be
        // decoded.
        refit();
    } catch (const RuntimeError &) {
        // The picture was drawn once when it was shown; one that cannot be drawn at the new
        // size is not shown rather than shown wrong.
        clear();
    }
}

void Escalar_Imagen(const QImage &picture, PictureBox *destino) {
    if (picture.isNull() || !destino)
        return;
    destino->clear();
    destino->showFitted(picture);
}

} // namespace vta::technicians
