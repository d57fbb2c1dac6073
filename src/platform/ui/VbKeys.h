#pragma once

#include <Qt>

namespace vta::ui {

// The suite's routines speak of keys by their Windows key codes (13 Enter, 27 Escape,
// 112..123 F1..F12) and of the shift state as a bit set (1 Shift, 2 Ctrl, 4 Alt). These
// convert Qt's keys to and from that form at the edge of a widget's key handler.
namespace vbkey {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112; // F2..F12 follow: F1 + 1 .. F1 + 11
} // namespace vbkey

namespace vbshift {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace vbshift

// 0 for a key that has no Windows key code the suite uses. Letters and digits keep their
// ASCII code (A = 65), as on Windows.
int vbKeyCode(int qtKey);
int qtKeyFromVb(int vbKeyCode);

int vbShiftState(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiersFromVb(int shiftState);

} // namespace vta::ui
