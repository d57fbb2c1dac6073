#pragma once

class QWidget;

// The keys that accept what was typed in a field: the field is checked, and when it
// passes the focus moves on (focusMoveDirection / FormBinding::moveFocus).
//
// - Enter and keypad Enter (both Windows code 13) accept, moving forward. In a multi-line
//   editor Shift+Enter does not, so that the operator can type a line break.
// - Down accepts moving forward and Up moving back, as in the suite's data-entry windows
//   (and the detail grid's edit box relies on them reaching its row navigation) — except
//   in widgets that use the arrows themselves: combo boxes, date and number spinners,
//   multi-line editors and lists.
// - Tab is not an accepting key: Qt's focus chain takes it before a field's key handler
//   sees it, and it stays plain navigation that checks nothing. A record is checked field
//   by field again before it is saved, so a field left with Tab is never saved unchecked.
// - Any key held with Ctrl or Alt is not accepting.
namespace vta::forms {

enum class FocusDirection { None, Forward, Backward };

// `keyCode` and `shift` are the Windows key code and shift bits (platform/ui/VbKeys.h);
// `control` is the widget the key went down in (may be null: then only the key counts).
FocusDirection focusMoveDirection(int keyCode, int shift, const QWidget *control = nullptr);

inline bool isAcceptingKey(int keyCode, int shift, const QWidget *control = nullptr) {
    return focusMoveDirection(keyCode, shift, control) != FocusDirection::None;
}

} // namespace vta::forms
