#pragma once

#include "platform/forms/KeyFilter.h"

class QLineEdit;

// Editing a grid through a floating box laid over its current cell, as the suite's windows
// with grids do. The grid named "MSFlexGrid2" (the technicians' task grid) lets the
// operator type only into its columns 2 and 3; the other columns show the task.
namespace vta::technicians {

class FlexGrid;

// Starts editing the current cell. A printable `keyAscii` (a code point above 32) replaces
// the cell's text with that character (as gridKeyAscii turns it: a "," or "." the decimal
// separator) and leaves the cursor after it; a character the column refuses opens nothing.
// Any other key (32 by a double click, Enter, Backspace) edits the cell's own text with the
// cursor at its end. The box is laid over the cell, aligned as the column's numbers are,
// carries the column's edit properties and gets the focus.
void MsflexGridEdt(FlexGrid &grid, QLineEdit &edit, int keyAscii);

// The navigation keys inside the box, by Windows key code: Enter writes the box into its
// cell (through the grid's focus) and moves down in the same column, Up moves up, Down
// moves down to column 0, Escape hides the box and drops what was typed. The last row and
// the first data row stop the moves.
void EditKeyCode(FlexGrid &grid, QLineEdit &edit, int keyCode, int shift);

// The grid's own keys: End moves on to the next control (a Tab keystroke). True when the
// key was taken.
bool MsflexKey(FlexGrid &grid, int keyCode);

// The box's bound name, maximum length and related table for the grid's column; only a
// box named "TxtEdit2" (without regard to case) is set, and a column without properties
// leaves them as they are.
void TextPropiedades(QLineEdit &edit, int column);

// The character a key typed into the box becomes while the box is in `state`, for
// `column`: a number column takes only what its type can hold (digits, one leading "-",
// one decimal separator, which a typed "," or "." becomes, no decimals beyond its scale);
// 0 when refused. The task's columns take any character.
int gridKeyAscii(const forms::EditState &state, int column, int keyAscii);

} // namespace vta::technicians
