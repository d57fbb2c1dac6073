#include "data/DB_Dll.h"

namespace vta::data {

namespace {

DB_Dll *&installedMain() {
    static DB_Dll *instance = nullptr;
    return instance;
}

} // namespace

DB_Dll &mainDb() {
    if (installedMain())
        return *installedMain();
    // Created on first use and kept for the whole run, as the session it holds.
    static DB_Dll own;
    return own;
}

DB_Dll *installMainDb(DB_Dll *instance) {
    DB_Dll *previous = installedMain();
    installedMain() = instance;
    return previous;
}

} // namespace vta::data
