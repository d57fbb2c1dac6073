/*
 * Builds the banner window in code. bannerFrame paints each animation picture, and showFrame
 * paints a frame only the first time it is shown, then keeps it in ImageList1. Timer1 turns the
 * picture every 100 ms. startAfresh puts the window back to its first state and starts the timer,
 * and putAway hides the window and stops the timer. Pressing the cancel button only changes the
 * button's own text, so whoever drives the banner reads that text to learn of the press.
 */
#include "app/Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtMath>

namespace vta::app {

QPixmap bannerFrame(int frame, int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    for (int spoke = 0; spoke < Lbf_CtrlDisplay::kFrameCount; ++spoke) {
        // The spoke of this frame is brightest; the ones behind it fade out.
        const int behind = (frame - spoke + Lbf_CtrlDisplay::kFrameCount) % Lbf_CtrlDisplay::kFrameCount;
        QColor colour(0x1f, 0x5f, 0xa8);
        // Dividing by 14 rather than 12 keeps even the last spoke visible. For frame 3 and spoke
        // 5, behind is 10 and alpha is 4/14, about 0.29. The spoke equal to the frame gets alpha
        // 1.
        colour.setAlphaF(1.0 - behind / double(Lbf_CtrlDisplay::kFrameCount + 2));
        painter.setPen(QPen(colour, size / 12.0, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        // Each spoke turns 30 degrees further, and spoke 0 is drawn straight up from the centre
        // along negative y.
        painter.rotate(spoke * 360.0 / Lbf_CtrlDisplay::kFrameCount);
        painter.drawLine(QPointF(0, -size * 0.22), QPointF(0, -size * 0.42));
        painter.restore();
    }
    return picture;
}

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    // Showing the banner does not take focus from the window the operator is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Frames are drawn when first shown: most banners close before the animation turns.
    ImageList1.resize(kFrameCount);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kFrameSize, kFrameSize);

    auto *lines = new QVBoxLayout;
    for (int i = 0; i < int(LblCtrol.size()); ++i) {
        LblCtrol[i] = new QLabel(this);
        LblCtrol[i]->setObjectName(QStringLiteral("LblCtrol_%1").arg(i));
        LblCtrol[i]->setMinimumWidth(280);
        lines->addWidget(LblCtrol[i]);
    }

    CmdDisplayCancelar = new QPushButton(this);
    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    connect(CmdDisplayCancelar, &QPushButton::clicked, this, &Lbf_CtrlDisplay::CmdDisplayCancelar_Click);
    lines->addWidget(CmdDisplayCancelar, 0, Qt::AlignRight);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(lines, 1);

    // 200 of 255 is an opacity of about 0.78.
    setWindowOpacity(kOpacity / 255.0);
    Timer1.setInterval(kFrameIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);
    startAfresh();
}

void Lbf_CtrlDisplay::startAfresh() {
    setWindowTitle(QStringLiteral("Procesando Datos"));
    for (QLabel *line : LblCtrol)
        line->clear();
    CmdDisplayCancelar->setText(QStringLiteral("&Cancelar"));
    CmdDisplayCancelar->setVisible(false);
    m_counter = 0;
    showFrame(1);
    // The lines and the cancel button of a previous use sized the window: it takes its
    // first size again. The lines' own layout keeps its old size until told.
    for (QLayout *layout : findChildren<QLayout *>())
        layout->invalidate();
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1.start();
}

void Lbf_CtrlDisplay::putAway() {
    hide();
    Timer1.stop();
}

void Lbf_CtrlDisplay::Timer1_Timer() {
    // The counter goes 1 to 12, then drops to 0, so the next tick shows frame 1 again. The first
    // tick after startAfresh repeats frame 1, which is already shown.
    ++m_counter;
    showFrame(m_counter);
    if (m_counter >= kFrameCount)
        m_counter = 0;
}

void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() {
    // Nothing closes or stops here.
    CmdDisplayCancelar->setText(QStringLiteral("Abortado"));
}

void Lbf_CtrlDisplay::showFrame(int frame) {
    m_shownFrame = frame;
    // `frame` must lie between 1 and 12, because it indexes the twelve slots sized in the
    // constructor.
    QPixmap &picture = ImageList1[frame - 1];
    if (picture.isNull())
        picture = bannerFrame(frame - 1, kFrameSize);
    Image1->setPixmap(picture);
}

} // namespace vta::app
