#pragma once

#include "app/Lbf_CtrlDisplay.h"
#include "platform/core/Variant.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace vta::app {

// The status banner ("cartel") that long operations show: start it, update its lines and
// ask whether the operator cancelled, close it. It owns one window, built on first use and
// kept hidden while the banner is closed: every replicated save opens and closes the
// banner, and building the window each time cost more than the save's own work. A closed
// banner's window is started afresh when the banner opens again, as a new one would be.
class Dll_Display {
public:
    Dll_Display() = default;
    ~Dll_Display();
    Dll_Display(const Dll_Display &) = delete;
    Dll_Display &operator=(const Dll_Display &) = delete;

    // Shows the banner modeless with `Titulo` as its caption; the cancel button only when
    // the operation can be cancelled.
    void CartelInicio(const QString &Titulo, bool PermiteCancelar);
    // Each line given (Null as empty) replaces its label; lines not given keep their text.
    // Cancelado tells whether the operator pressed cancel since the banner was created;
    // pending window messages run once, so the banner repaints and sees the click.
    void CartelMostrar(bool &Cancelado, const std::optional<Variant> &L1 = {},
                       const std::optional<Variant> &L2 = {}, const std::optional<Variant> &L3 = {});
    // Hides the window; the banner is closed until its next use.
    void CartelCerrar();
    // True keeps the banner above every other window; position and size stay.
    void setSiempre_Visible(bool onTop);

    // The window, null while the banner is closed.
    Lbf_CtrlDisplay *window() const { return m_open ? m_window.data() : nullptr; }

private:
    // The window of the open banner: built the first time, started afresh when the banner
    // was closed.
    Lbf_CtrlDisplay *ensureWindow();

    QPointer<Lbf_CtrlDisplay> m_window;
    bool m_open = false;
    bool m_onTop = false;
    // Shown and not yet painted whole by a line's change.
    bool m_wholePaintDue = false;
};

// The banner the start-up and the replication share; released at the end of the session.
Dll_Display &sharedBanner();
void releaseSharedBanner();

} // namespace vta::app
