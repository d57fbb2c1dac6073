#pragma once

// The message-box style flags and answers the suite's routines pass and test, with the
// values they have always had, so a routine reads as the original call: 4 + 48 + 256
// is mb::YesNo | mb::Exclamation | mb::DefaultButton2, and it answers answer::Yes or
// answer::No.

#include "platform/core/StepRunner.h" // vta::answer: the answers 1 (OK) to 7 (No)

namespace vta::ui::mb {

// Buttons (the lowest three bits).
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;

// Icon.
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;

// Which button has the focus when the box opens.
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;

constexpr int ButtonsMask = 0x7;
constexpr int IconMask = 0x70;
constexpr int DefaultMask = 0x300;

} // namespace vta::ui::mb
