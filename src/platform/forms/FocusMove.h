#pragma once

#include "platform/forms/AcceptingKey.h"

#include <QList>
#include <QPointer>

class QWidget;

namespace vta::forms {

// Moves the focus from `from` to the next (or previous) control of `candidates` in the
// window's tab order that is enabled, visible in its window and takes the focus with Tab.
// The walk stops at the end of the tab order instead of wrapping: going round to the code
// field and accepting it again would reload the record over the operator's edits. Returns
// the control that got the focus, or nullptr when none qualified (the focus stays).
QWidget *moveFocusAmong(QWidget *from, const QList<QPointer<QWidget>> &candidates, FocusDirection direction);

} // namespace vta::forms
