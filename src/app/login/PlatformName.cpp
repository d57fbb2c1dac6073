#include "app/login/PlatformName.h"

#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Error.h"

namespace vta::app {

QString enginePlatformName(const QString &server) {
    QString engine;
    try {
        if (!server.trimmed().isEmpty())
            engine = ado::resolveServer(server.trimmed()).engine;
    } catch (const ado::ProviderFailure &) {
        // An alias of a form no engine knows is told when connecting, not while typing.
    }
    if (engine == QLatin1String("sqlite"))
        return QStringLiteral("SQLite");
    if (engine == QLatin1String("postgresql"))
        return QStringLiteral("PostgreSQL");
    return QStringLiteral("SQL Server");
}

} // namespace vta::app
