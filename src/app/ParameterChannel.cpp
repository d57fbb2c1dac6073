#include "app/ParameterChannel.h"

#include "app/Executable.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vta::app {

QString takeHandedOverLine() {
    static QString line;
    static std::once_flag taken;
    std::call_once(taken, [] {
        char *value = std::getenv(kSessionLineVariable);
        if (!value)
            return;
        line = QString::fromUtf8(value);
        // unsetenv only drops the entry: the text would stay in the block that
        // /proc/<pid>/environ shows for as long as the process runs.
        std::memset(value, 0, std::strlen(value));
        ::unsetenv(kSessionLineVariable);
    });
    return line;
}

QString startParameterLine() {
    const QString handedOver = takeHandedOverLine();
    return handedOver.trimmed().isEmpty() ? processCommandLine() : handedOver;
}

} // namespace vta::app
