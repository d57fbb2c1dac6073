#pragma once

#include "app/Lbf_CtrlDisplay.h"
#include "platform/core/Variant.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace vta::app {

// The status banner ("cartel") that long operations show: start it, update its lines and
// ask whether the operator cancelled, close it. It owns one window, created on first use.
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
    // Hides and destroys the window.
    void CartelCerrar();
    // True keeps the banner above every other window; position and size stay.
    void setSiempre_Visible(bool onTop);

    // The window, null while the banner is closed.
    Lbf_CtrlDisplay *window() const { return m_window; }

private:
    Lbf_CtrlDisplay *ensureWindow();

    QPointer<Lbf_CtrlDisplay> m_window;
    bool m_onTop = false;
};

// The banner the start-up and the replication share; released at the end of the session.
Dll_Display &sharedBanner();
void releaseSharedBanner();

} // namespace vta::app
