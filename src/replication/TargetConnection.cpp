#include "replication/TargetConnection.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "data/DataContext.h"

namespace vta::replication {

void connectTarget(data::DB_Dll &target, QString server, QString database, const QString &user,
                   bool showFailure) {
    // The settings are read through the main session: a worker (whose targets came with
    // them read) never does.
    const bool readSettings = !data::onWorkerThread();
    if (server.isEmpty() && readSettings)
        server = app::Cfg(QStringLiteral("GRP_Server")).trimmed();
    if (database.isEmpty() && readSettings)
        database = app::Cfg(QStringLiteral("GRP_Base")).trimmed();
    if (user.isEmpty() && readSettings)
        (void)app::Cfg(QStringLiteral("GRP_User")); // read as the suite does; the login is the database
    if (target.gCnn.State() != ado::objectstate::Closed)
        target.gCnn.Close();
    if (const qsizetype colon = server.indexOf(QLatin1Char(':')); colon >= 0)
        server = server.left(colon);
    target.gServidor = server;
    target.gDBName = database;
    target.gUsuario = database;
    target.gUserPassWord = database;
    target.OpenServerADODB(false, 3, QString(), true, showFailure);
}

} // namespace vta::replication
