#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>

#include <functional>

namespace vta::technicians {

// A picture box that shows a picture shrunk to fit its inside and centred, never enlarged
// (`PicLogo` in the main window, `Picture1` in the viewer). It fits the picture again
// whenever its size changes.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Renders the picture at the pixels the box shows it at.
    using Render = std::function<QImage(const QSize &pixels)>;

    void showFitted(const QImage &picture);
    // A picture of `size` (its own pixels) fitted as showFitted() fits one, drawn by `render`
    // at the pixels it takes in the box: now, and again whenever the box's size changes, so
    // that it is never drawn from a smaller copy. A failure of `render` now is raised to the
    // caller; later ones leave the box empty.
    void showFitted(const QSizeF &size, Render render);
    void clear();

    bool isEmpty() const { return !m_render; }
    // Where the picture is painted, in the box's coordinates; empty when nothing is shown.
    QRect pictureRect() const { return m_placement; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refit();

    QSizeF m_size;
    Render m_render;
    QPixmap m_fitted;
    QRect m_placement;
};

// Paints `picture` into `destino` shrunk to fit and centred; an empty picture changes
// nothing.
void Escalar_Imagen(const QImage &picture, PictureBox *destino);

} // namespace vta::technicians
