#pragma once

#include <QImage>
#include <QWidget>

namespace vta::technicians {

// The image control that holds a picture as it was loaded (`imglogo`, `Image1`). It paints
// nothing itself: it lies over the picture box that shows the fitted copy, carries the
// tooltip with the photo's path and reports the operator's double click.
class ImageControl : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }
    void clear() { m_picture = QImage(); }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};

} // namespace vta::technicians
