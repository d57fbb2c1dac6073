#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace vta::test {

// Plays the operator in the next real modal window (a QMessageBox, a QDialog ...) that the
// code under test opens: as soon as it is up, `action` gets it and should press a button
// or close it. If no window comes up, or the action leaves it open, the guard closes every
// modal window after `guardMs` and failure() says so, so a test never hangs on a dialog.
// Create it before the call that opens the window; check failure() after it.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget *window)>;

    explicit ModalDriver(Action action, int guardMs = 10000);

    bool acted() const { return m_acted; }
    const QString &failure() const { return m_failure; }

private:
    void poll();
    void guard();

    Action m_action;
    QTimer m_poll;
    QTimer m_guard;
    bool m_acted = false;
    QString m_failure;
};

// Closes every modal window still open (rejecting dialogs); returns how many it closed.
int closeAllModalWindows();

} // namespace vta::test
