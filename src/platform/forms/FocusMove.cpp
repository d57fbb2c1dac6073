/*
 * Walks the window's focus chain from a control to the next or previous one listed among the
 * candidates that is enabled, visible and takes Tab focus, and gives that control the focus.
 */
#include "platform/forms/FocusMove.h"

#include <QWidget>

namespace vta::forms {

namespace {

// Candidates are compared by pointer, and a QPointer whose widget was destroyed holds null, so it
// never matches a live widget.
bool qualifies(const QWidget *widget, const QWidget *window, const QList<QPointer<QWidget>> &candidates) {
    bool listed = false;
    for (const QPointer<QWidget> &candidate : candidates)
        listed = listed || candidate.data() == widget;
    return listed && widget->isEnabled() && widget->isVisibleTo(window) &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

QWidget *moveFocusAmong(QWidget *from, const QList<QPointer<QWidget>> &candidates, FocusDirection direction) {
    if (!from || direction == FocusDirection::None)
        return nullptr;
    QWidget *window = from->window();
    QWidget *walk = from;
    // the top-level window opens and closes its own focus chain
    for (;;) {
        walk = direction == FocusDirection::Forward ? walk->nextInFocusChain() : walk->previousInFocusChain();
        // The walk ends without moving when the chain runs out, when it comes back to the starting
        // control, or when it reaches the window itself, which is where the tab order ends.
        if (!walk || walk == from || walk == window)
            return nullptr;
        if (qualifies(walk, window, candidates))
            break;
    }
    // The Tab or Backtab reason lets the widget react as it does to those keys.
    walk->setFocus(direction == FocusDirection::Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return walk;
}

} // namespace vta::forms
