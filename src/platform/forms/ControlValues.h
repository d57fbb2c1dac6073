#pragma once

#include "platform/core/Variant.h"

class QWidget;

// Putting a field value into a control and emptying a control, for every kind of widget a
// window binds: QLineEdit, QTextEdit, QPlainTextEdit, QCheckBox, QComboBox, QDateEdit
// (any QDateTimeEdit) and QLabel. Other widgets are left alone.
namespace vta::forms {

// Null shows as an empty control: empty text, an unchecked box, no combo item, a date
// edit at its minimum date (which shows the window's special-value text, if it set one).
// A combo box selects the item whose text or data equals the value's text (without regard
// to case); an editable one shows the text otherwise, a fixed one selects nothing.
void setControlValue(QWidget *control, const Variant &value, int adoType);

// The same as setting Null.
void clearControl(QWidget *control);

} // namespace vta::forms
