/*
 * Shows a notice through the UI services' message box with an OK button, the given icon and a
 * fixed title.
 */
#include "technicians/OperatorNotice.h"

#include "platform/ui/UiServices.h"

namespace vta::technicians {

void tellOperator(const QString &text, int icon) {
    ui::services().messageBox(text, ui::mb::OkOnly | icon, kAvisoOperador);
}

} // namespace vta::technicians
