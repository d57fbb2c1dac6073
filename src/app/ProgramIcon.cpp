/*
 * Builds the program icon from seven embedded PNG sizes, 16 to 256 pixels, and hands the building
 * function to ui::deferredIcon.
 */
#include "app/ProgramIcon.h"

#include "platform/ui/DeferredIcon.h"

namespace vta::app {

QIcon programIcon() {
    return ui::deferredIcon([] {
        QIcon icon;
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/vta/icons/V_TA_Tecnicos-%1.png").arg(size), QSize(size, size));
        return icon;
    });
}

} // namespace vta::app
