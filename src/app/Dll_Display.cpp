#include "app/Dll_Display.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <utility>

namespace vta::app {

Dll_Display::~Dll_Display() {
    delete m_window.data();
}

Lbf_CtrlDisplay *Dll_Display::ensureWindow() {
    if (!m_window) {
        m_window = new Lbf_CtrlDisplay;
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, m_onTop);
    } else if (!m_open) {
        m_window->startAfresh();
    }
    m_open = true;
    return m_window;
}

void Dll_Display::CartelInicio(const QString &Titulo, bool PermiteCancelar) {
    Lbf_CtrlDisplay *banner = ensureWindow();
    banner->setWindowTitle(Titulo);
    banner->CmdDisplayCancelar->setVisible(PermiteCancelar);
    banner->show();
    m_wholePaintDue = true;
}

void Dll_Display::CartelMostrar(bool &Cancelado, const std::optional<Variant> &L1,
                                const std::optional<Variant> &L2, const std::optional<Variant> &L3) {
    Lbf_CtrlDisplay *banner = ensureWindow();
    const std::optional<Variant> *lines[] = {&L1, &L2, &L3};
    QList<QLabel *> changed;
    for (int i = 0; i < 3; ++i) {
        if (!*lines[i])
            continue;
        QLabel *line = banner->LblCtrol[i];
        const QString text = (*lines[i])->toString();
        if (line->text() == text)
            continue;
        line->setText(text);
        changed << line;
    }
    bool whole = std::exchange(m_wholePaintDue, false);
    // A longer line widens the banner instead of being cut (a terminal's whole name); the
    // banner never narrows while it is open, so it does not jump from one line to the next.
    if (QLayout *layout = banner->layout(); layout && !changed.isEmpty())
        layout->activate(); // the new texts' sizes, now rather than at the next event
    if (banner->isVisible() && banner->sizeHint().width() > banner->width()) {
        banner->resize(banner->sizeHint().width(), qMax(banner->height(), banner->sizeHint().height()));
        whole = true;
    }
    // Painted now, not when the event loop gets to it: the caller blocks on the network
    // next. The whole window the first time after it is shown or when it grew; otherwise
    // only the lines that changed, which a replication does twice per terminal.
    if (whole) {
        banner->repaint();
    } else {
        for (QLabel *line : std::as_const(changed))
            line->repaint();
    }
    Cancelado = banner->CmdDisplayCancelar->text() == QStringLiteral("Abortado");
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar() {
    if (!m_window || !m_open)
        return;
    m_window->putAway();
    m_open = false;
}

void Dll_Display::setSiempre_Visible(bool onTop) {
    m_onTop = onTop;
    Lbf_CtrlDisplay *banner = ensureWindow();
    const bool wasVisible = banner->isVisible();
    const QRect geometry = banner->geometry();
    // Changing a window flag hides the window; it comes back where it was.
    banner->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    banner->setGeometry(geometry);
    if (wasVisible)
        banner->show();
}

namespace {
// A plain pointer on purpose: a window must not be destroyed by the static destructors,
// after the application object is gone.
Dll_Display *g_sharedBanner = nullptr;
} // namespace

Dll_Display &sharedBanner() {
    if (!g_sharedBanner)
        g_sharedBanner = new Dll_Display;
    return *g_sharedBanner;
}

void releaseSharedBanner() {
    delete g_sharedBanner;
    g_sharedBanner = nullptr;
}

} // namespace vta::app
