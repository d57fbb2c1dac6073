/*
 * Translates between Qt key codes and the suite's Windows key codes and shift bits: function keys
 * by offset from F1, letters and digits unchanged, and other keys through a table searched in
 * either direction.
 */
#include "platform/ui/VbKeys.h"

#include <array>
#include <utility>

namespace vta::ui {

namespace {

// Keys missing from this table convert to 0 in both directions.
constexpr std::array<std::pair<int, int>, 17> namedKeys = {{
    {Qt::Key_Backspace, vbkey::Backspace},
    {Qt::Key_Tab, vbkey::Tab},
    {Qt::Key_Return, vbkey::Return},
    {Qt::Key_Enter, vbkey::Return},
    {Qt::Key_Escape, vbkey::Escape},
    {Qt::Key_Space, vbkey::Space},
    {Qt::Key_PageUp, vbkey::PageUp},
    {Qt::Key_PageDown, vbkey::PageDown},
    {Qt::Key_End, vbkey::End},
    {Qt::Key_Home, vbkey::Home},
    {Qt::Key_Left, vbkey::Left},
    {Qt::Key_Up, vbkey::Up},
    {Qt::Key_Right, vbkey::Right},
    {Qt::Key_Down, vbkey::Down},
    {Qt::Key_Insert, vbkey::Insert},
    {Qt::Key_Delete, vbkey::Delete},
    {Qt::Key_Backtab, vbkey::Tab},
}};

bool isLetterOrDigit(int code) {
    return (code >= Qt::Key_0 && code <= Qt::Key_9) || (code >= Qt::Key_A && code <= Qt::Key_Z);
}

} // namespace

int vbKeyCode(int qtKey) {
    // E.g. Qt::Key_F5 is four past Key_F1, giving 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return vbkey::F1 + (qtKey - Qt::Key_F1);
    // Qt's letter keys already carry the uppercase ASCII code, so Key_A is 65 on both sides.
    if (isLetterOrDigit(qtKey))
        return qtKey;
    for (const auto &[qt, vb] : namedKeys) {
        if (qt == qtKey)
            return vb;
    }
    return 0;
}

int qtKeyFromVb(int vbKeyCode) {
    // The range stops at F12 (123); higher codes are not treated as function keys.
    if (vbKeyCode >= vbkey::F1 && vbKeyCode <= vbkey::F1 + 11)
        return Qt::Key_F1 + (vbKeyCode - vbkey::F1);
    if (isLetterOrDigit(vbKeyCode))
        return vbKeyCode;
    for (const auto &[qt, vb] : namedKeys) {
        if (vb == vbKeyCode)
            return qt; // the first entry wins: Return rather than Enter, Tab rather than Backtab
    }
    return 0;
}

// Modifiers other than Shift, Ctrl and Alt, such as Meta, are dropped.
int vbShiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= vbshift::Shift;
    if (modifiers & Qt::ControlModifier)
        state |= vbshift::Ctrl;
    if (modifiers & Qt::AltModifier)
        state |= vbshift::Alt;
    return state;
}

Qt::KeyboardModifiers qtModifiersFromVb(int shiftState) {
    Qt::KeyboardModifiers modifiers;
    if (shiftState & vbshift::Shift)
        modifiers |= Qt::ShiftModifier;
    if (shiftState & vbshift::Ctrl)
        modifiers |= Qt::ControlModifier;
    if (shiftState & vbshift::Alt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace vta::ui
