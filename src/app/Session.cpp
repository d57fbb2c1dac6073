/*
 * One Session for the whole process, made on first use; resetSession overwrites it with a
 * default-built one.
 */
#include "app/Session.h"

namespace vta::app {

Session &session() {
    static Session instance;
    return instance;
}

void resetSession() {
    session() = Session{};
}

} // namespace vta::app
