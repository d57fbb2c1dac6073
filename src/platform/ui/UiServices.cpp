#include "platform/ui/UiServices.h"

#include "platform/ui/QtUiServices.h"

namespace vta::ui {

namespace {

UiServices *installed = nullptr;

UiServices &qtServices() {
    static QtUiServices instance;
    return instance;
}

} // namespace

UiServices &services() {
    return installed ? *installed : qtServices();
}

UiServices *installServices(UiServices *instance) {
    UiServices *previous = installed;
    installed = instance;
    return previous;
}

} // namespace vta::ui
