/*
 * Reads VTA_TEST_ENGINE once and says whether this run targets PostgreSQL; any value other than
 * empty, sqlite or postgres stops the process.
 */
#include "EngineOfRun.h"

#include <QByteArray>
#include <QtGlobal>

namespace vta::test {

bool runsOnPostgres() {
    // Computed on the first call only, so later calls never read the environment again.
    static const bool onPostgres = [] {
        const QByteArray engine = qgetenv("VTA_TEST_ENGINE");
        if (engine.isEmpty() || engine == "sqlite")
            return false;
        if (engine == "postgres")
            return true;
        qFatal("VTA_TEST_ENGINE=\"%s\": expected sqlite or postgres", engine.constData());
    }();
    return onPostgres;
}

} // namespace vta::test
