/*
 * Picks the quirks object for a server kind; every kind except Postgres gets SQL Server's.
 */
#include "platform/ado/odbc/OdbcServer.h"

namespace vta::ado {

const OdbcServer &sqlServerQuirks();
const OdbcServer &postgresQuirks();

const OdbcServer &odbcServer(OdbcServerKind kind) {
    return kind == OdbcServerKind::Postgres ? postgresQuirks() : sqlServerQuirks();
}

} // namespace vta::ado
