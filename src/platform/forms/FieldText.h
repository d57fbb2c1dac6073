#pragma once

#include "platform/core/Variant.h"

#include <QString>

namespace vta::forms {

// A field value as an operator reads it in a control or a sheet cell, by the column's ADO
// type: Null and Empty give ""; money, decimals and floats use the decimal separator of
// decimalSeparator() and keep every significant decimal ("12,5", never rounded, so saving
// the text again stores the same amount); dates are dd/mm/yyyy, with hh:mm:ss only when
// the time is not midnight; booleans are "Verdadero" / "Falso" (words the save reads back
// as the same value); binary data is described, not dumped.
QString displayText(const Variant &value, int adoType);

} // namespace vta::forms
