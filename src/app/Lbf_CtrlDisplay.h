#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace vta::app {

// The status banner's window: a title, three lines of text, an animated picture and an
// optional cancel button, semi-transparent (200 of 255). Driven only through Dll_Display.
class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFrameCount = 12;
    static constexpr int kFrameIntervalMs = 100;
    static constexpr int kOpacity = 200; // of 255
    static constexpr int kFrameSize = 48;

    explicit Lbf_CtrlDisplay(QWidget *parent = nullptr);

    std::array<QLabel *, 3> LblCtrol{};
    QLabel *Image1 = nullptr;
    QList<QPixmap> ImageList1; // frames 1 to 12 at indexes 0 to 11, each drawn when first shown
    QTimer Timer1;
    QPushButton *CmdDisplayCancelar = nullptr;

    // The frame Image1 shows, 1 to 12.
    int shownFrame() const { return m_shownFrame; }
    // One tick of the animation, as Timer1 gives it.
    void Timer1_Timer();

    // Back to how the window is built: caption, empty lines, the cancel button hidden and
    // not pressed, frame 1, its first size, centred, the animation running. A banner
    // reused after it was closed shows nothing of its previous use.
    void startAfresh();
    // Hides the window and stops its animation until the next startAfresh().
    void putAway();

private:
    void CmdDisplayCancelar_Click();
    void showFrame(int frame);

    qint16 m_counter = 0;
    int m_shownFrame = 1;
};

// A picture of the banner's animation (`frame` 0 to 11): a ring of spokes whose bright
// spoke turns one step per frame.
QPixmap bannerFrame(int frame, int size);

} // namespace vta::app
