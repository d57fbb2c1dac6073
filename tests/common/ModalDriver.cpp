/*
 * Plays the operator in the next modal window. A 10 ms poll hands the first visible active modal
 * window to the action, at most once. A single-shot guard timer later closes any modal windows
 * still open and records why.
 */
#include "common/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace vta::test {

ModalDriver::ModalDriver(Action action, int guardMs)
    : m_action(std::move(action)) {
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, &ModalDriver::poll);
    m_poll.start();
    m_guard.setSingleShot(true);
    connect(&m_guard, &QTimer::timeout, this, &ModalDriver::guard);
    m_guard.start(guardMs);
}

void ModalDriver::poll() {
    QWidget *window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        return;
    // Stopping first means a window the action itself opens is never handed to it again.
    m_poll.stop();
    m_acted = true;
    m_action(window);
}

void ModalDriver::guard() {
    m_poll.stop();
    const int closed = closeAllModalWindows();
    if (!m_acted)
        m_failure = QStringLiteral("No modal window came up");
    else if (closed > 0)
        m_failure = QStringLiteral("The modal window was still open; the guard closed it");
}

int closeAllModalWindows() {
    int closed = 0;
    // The cap of 20 rounds ends the loop even if closing keeps raising new modal windows.
    // processEvents lets each close take effect before the next look.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
        ++closed;
        QCoreApplication::processEvents();
    }
    return closed;
}

} // namespace vta::test
