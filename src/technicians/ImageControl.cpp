/*
 * Holds a picture without painting a background and turns a left-button double click into
 * doubleClicked.
 */
#include "technicians/ImageControl.h"

#include <QMouseEvent>

namespace vta::technicians {

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace vta::technicians
