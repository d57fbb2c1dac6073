#include "technicians/PictureBox.h"

#include "technicians/PhotoFit.h"

#include <QPainter>

namespace vta::technicians {

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void PictureBox::showFitted(const QImage &picture) {
    m_source = picture;
    refit();
}

void PictureBox::clear() {
    m_source = QImage();
    m_fitted = QPixmap();
    m_placement = QRect();
    update();
}

void PictureBox::refit() {
    if (m_source.isNull())
        return;
    const QRect inside = contentsRect();
    const qreal sourceRatio = m_source.devicePixelRatio();
    const QRectF placed =
        placePicture(float(m_source.width() / sourceRatio), float(m_source.height() / sourceRatio),
                     float(inside.width()), float(inside.height()));
    m_placement = placed.translated(inside.topLeft()).toRect();
    // Scaled once here for the screen's pixels, so painting is only a copy.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(m_placement.size()) * ratio).toSize();
    if (pixels.isEmpty()) {
        m_fitted = QPixmap();
    } else {
        m_fitted =
            QPixmap::fromImage(m_source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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
    refit();
}

void Escalar_Imagen(const QImage &picture, PictureBox *destino) {
    if (picture.isNull() || !destino)
        return;
    destino->clear();
    destino->showFitted(picture);
}

} // namespace vta::technicians
