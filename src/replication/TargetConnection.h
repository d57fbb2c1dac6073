#pragma once

#include <QString>

namespace vta::data {
class DB_Dll;
}

namespace vta::replication {

// Points `target` at a replication target and opens it, showing the connection failure
// to the operator (with its retry question) when `showFailure` is set. An empty server,
// database or user is taken from the group settings (GRP_Server, GRP_Base, GRP_User); a
// server written "host:port" connects to host; the database name is also the login and
// the password. The outcome is target.gOpenFlag.
void connectTarget(data::DB_Dll &target, QString server, QString database, const QString &user,
                   bool showFailure = true);

} // namespace vta::replication
