#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>

namespace vta::technicians {

// A picture box that shows a picture shrunk to fit its inside and centred, never enlarged
// (`PicLogo` in the main window, `Picture1` in the viewer). It fits the picture again
// whenever its size changes.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void showFitted(const QImage &picture);
    void clear();

    bool isEmpty() const { return m_source.isNull(); }
    // Where the picture is painted, in the box's coordinates; empty when nothing is shown.
    QRect pictureRect() const { return m_placement; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refit();

    QImage m_source;
    QPixmap m_fitted;
    QRect m_placement;
};

// Paints `picture` into `destino` shrunk to fit and centred; an empty picture changes
// nothing.
void Escalar_Imagen(const QImage &picture, PictureBox *destino);

} // namespace vta::technicians
