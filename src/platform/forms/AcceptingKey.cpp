/*
 * Decides from a Windows key code and shift state whether the focus moves forward, moves backward
 * or stays. It looks at the widget's kind only to leave Shift+Enter and the arrow keys to widgets
 * that use them themselves.
 */
#include "platform/forms/AcceptingKey.h"

#include "platform/ui/VbKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vta::forms {

namespace {

bool isMultiLine(const QWidget *control) {
    return qobject_cast<const QTextEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control);
}

// A null control matches none of these casts, so plain Up and Down then move the focus.
bool usesArrows(const QWidget *control) {
    return isMultiLine(control) || qobject_cast<const QComboBox *>(control) ||
           qobject_cast<const QAbstractSpinBox *>(control) ||
           qobject_cast<const QAbstractItemView *>(control);
}

} // namespace

FocusDirection focusMoveDirection(int keyCode, int shift, const QWidget *control) {
    // Shift on its own does not block a move: Shift+Down still moves forward.
    if (shift & (ui::vbshift::Ctrl | ui::vbshift::Alt))
        return FocusDirection::None;
    switch (keyCode) {
    case ui::vbkey::Return:
        if ((shift & ui::vbshift::Shift) && isMultiLine(control))
            return FocusDirection::None;
        return FocusDirection::Forward;
    case ui::vbkey::Down:
        return usesArrows(control) ? FocusDirection::None : FocusDirection::Forward;
    case ui::vbkey::Up:
        return usesArrows(control) ? FocusDirection::None : FocusDirection::Backward;
    default:
        return FocusDirection::None;
    }
}

} // namespace vta::forms
