#pragma once

#include "platform/ui/MessageFlags.h"

#include <QString>

namespace vta::technicians {

// The title of the window's notices to the operator.
inline const QString kAvisoOperador = QStringLiteral("Aviso al operador...");

// A notice of the technicians window: OK only, under kAvisoOperador, with `icon`
// (ui::mb::Information for a field's rule, ui::mb::Exclamation for what went wrong).
void tellOperator(const QString &text, int icon = ui::mb::Information);

} // namespace vta::technicians
