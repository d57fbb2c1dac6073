#include "technicians/RepaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vta::technicians {

RepaintHold::RepaintHold(QWidget *window)
    : m_window(window ? window->window() : nullptr) {
    if (!m_window)
        return;
    m_window->installEventFilter(this);
    m_holding = true;
}

RepaintHold::~RepaintHold() {
    release();
}

void RepaintHold::release() {
    if (!m_holding)
        return;
    m_holding = false;
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // The window asked once and is still waiting for that request: it asks no more until
    // it is served, so the held request is put back as it was, to run after what is queued.
    if (m_held)
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool RepaintHold::eventFilter(QObject *watched, QEvent *event) {
    if (m_holding && watched == m_window) {
        if (event->type() == QEvent::UpdateRequest) {
            m_held = true;
            return true;
        }
        if (event->type() == QEvent::WindowBlocked)
            release();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vta::technicians
