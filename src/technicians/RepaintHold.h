#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vta::technicians {

// Holds back the repaints a window asks for while a record loads into it, and lets them run
// as one once the load is done: the load's statements let pending window events run after
// each one, which would otherwise paint the record half-filled, once per statement.
//
// Only the window's own repaint requests wait: a window uncovered meanwhile is still painted
// at once, and what the operator types still waits for the load. The hold ends when it goes
// out of scope, also when the load throws, and as soon as a modal window (a notice, a retry
// question) opens over the window, so that the window under it shows what is loaded so far.
class RepaintHold : public QObject {
    Q_OBJECT

public:
    explicit RepaintHold(QWidget *window);
    ~RepaintHold() override;
    RepaintHold(const RepaintHold &) = delete;
    RepaintHold &operator=(const RepaintHold &) = delete;

    // Ends the hold: the repaints held so far run as one, from the event loop.
    void release();
    bool isHolding() const { return m_holding; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_holding = false;
    bool m_held = false;
};

} // namespace vta::technicians
