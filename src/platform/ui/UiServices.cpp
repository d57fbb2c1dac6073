/*
 * Keeps the process-wide and per-thread service pointers that services() chooses between: the
 * calling thread's own installation wins, then the global one, then a QtUiServices built on first
 * use.
 */
#include "platform/ui/UiServices.h"

#include "platform/ui/QtUiServices.h"

#include <utility>

namespace vta::ui {

namespace {

UiServices *installed = nullptr;
thread_local UiServices *installedForThread = nullptr;

UiServices &qtServices() {
    static QtUiServices instance;
    return instance;
}

} // namespace

UiServices &services() {
    if (installedForThread)
        return *installedForThread;
    return installed ? *installed : qtServices();
}

ScopedThreadServices::ScopedThreadServices(UiServices *instance)
    : m_previous(std::exchange(installedForThread, instance)) {}

ScopedThreadServices::~ScopedThreadServices() {
    installedForThread = m_previous;
}

UiServices *installServices(UiServices *instance) {
    UiServices *previous = installed;
    installed = instance;
    return previous;
}

} // namespace vta::ui
