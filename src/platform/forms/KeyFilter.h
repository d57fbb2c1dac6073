#pragma once

#include "platform/forms/ColumnKind.h"

#include <QString>

class QKeyEvent;
class QWidget;

// The per-field input filter of the suite's key-press habit: the typed character comes in
// as a number (its Unicode code point), and the filter answers the character to type
// instead, the same one, or 0 to swallow it.
namespace vta::forms {

// The text of an editing control and where a typed character would go.
struct EditState {
    QString text;
    int selectionStart = 0; // the cursor when nothing is selected
    int selectionLength = 0;
};

// The state of a QLineEdit, QTextEdit, QPlainTextEdit or editable QComboBox; an empty
// state for anything else.
EditState editStateOf(const QWidget *control);

// The rules, by the column's kind:
// - control characters (below 32, and DEL) always pass: Backspace, Enter, Escape, Ctrl+C;
// - integer columns: digits, and "-" only as the first character and only once;
// - fractional columns: the same, plus one decimal separator: a typed "," or "." becomes
//   decimalSeparator(), and is swallowed when the text already holds one; digits beyond
//   the column's scale after the separator are swallowed (money keeps four);
// - date columns: digits, "/", and the blank and ":" of a time;
// - text columns: any character while the text stays within the column's size; a typed
//   "'" becomes the typographic apostrophe "’" (the save removes "'" from every value);
// - other and unknown columns: anything.
// The text a selection covers is counted as already replaced by the typed character.
int filterKey(const BoundColumn &column, const EditState &state, int keyAscii);

// The character a key press types, as a code point; 0 when it types nothing (arrows,
// function keys). Enter gives 13, Backspace 8, Escape 27, as on Windows.
int keyAsciiOf(const QKeyEvent &event);

// Types `keyAscii` into the control at its cursor, replacing the selection, as if the
// operator had typed it. False when the control takes no typing.
bool typeCharacter(QWidget *control, int keyAscii);

} // namespace vta::forms
