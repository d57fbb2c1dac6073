#include "app/login/ProgramStart.h"

#include "app/DataContextBinding.h"
#include "app/login/LoginPrompt.h"
#include "platform/support/AppFolder.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

namespace vta::app {

void prepareProgram() {
    // Installed, the program keeps its files in the user's data folder, made on first start.
    QString why;
    if (!support::prepareApplicationFolder(&why))
        ui::services().messageBox(QStringLiteral("No se pudo preparar la carpeta de la aplicación: ") + why,
                                  ui::mb::Critical);
    bindDataContext();
    installLoginPrompt();
}

} // namespace vta::app
