#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>

namespace vta::technicians {

// Explains a failure of a save to the operator, all boxes with the critical icon: a value
// of the wrong type (3421) or the server's conversion error (1010) name the column; a NULL
// not allowed (515) and a duplicate key (2627) show the server's description. These clear
// the main session's error list and return 0. Anything else goes to the error report
// ("Actualizar Datos"), whose answer 4 (retry), 5 (ignore) or 3 (abort) is returned; any
// other answer is 0.
qint16 ErrorGrabacion(const RuntimeError &error, const QString &columna);

// The box that tells the operator a value cannot be converted to its column's type
// (letters where a number goes, a date badly written), naming the column.
void showConversionError(const QString &columna);

} // namespace vta::technicians
