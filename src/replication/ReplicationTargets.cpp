/*
 * Works out where a replicated row goes. terminalsFor reads the active terminals in V_TA_TPV that
 * take a table. terminalTarget and groupTarget turn a terminal row or the group settings into a
 * ReplicationTarget. CurrentTargets matches a remembered delivery to its target as things stand
 * now. It keeps each table's terminal list by upper-cased table name, so within one object the
 * terminal table is queried at most once per table, even when that read fails.
 */
#include "replication/ReplicationTargets.h"

#include "app/Configuration.h"
#include "app/ParameterLine.h"
#include "data/DB_Dll.h"
#include "platform/support/TextFunctions.h"
#include "replication/GroupTables.h"
#include "replication/TableGroups.h"

namespace vta::replication {

using support::sameName;

TerminalList terminalsFor(const QString &table) {
    TerminalList list;
    const TerminalGroup group = terminalGroupOf(table);
    // A table outside every terminal group is known, but has no terminals to send to.
    if (group == TerminalGroup::None) {
        list.read = true;
        return list;
    }
    const QString flag = exceptionFlagOf(group);
    data::DB_Dll &db = data::mainDb();
    ado::Recordset rs;
    QString sql =
        QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY "
                       "CODIGO ");
    db.AbrirRecordset(sql, rs);
    // A query that could not be opened leaves read false, so callers can tell this case from an
    // empty list.
    if (rs.State() == ado::objectstate::Closed)
        return list;
    list.read = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const ado::Fields f = rs.Fields();
        // An empty flag means the group has no exception column. Otherwise, a terminal whose flag
        // is true does not take the table.
        if (!flag.isEmpty() && f[flag].Value().toBool())
            continue; // its exception flag keeps this table away
        list.terminals << TerminalRow{f[QStringLiteral("Codigo")].Value().toString(),
                                      f[QStringLiteral("Descripcion")].Value().toString(),
                                      f[QStringLiteral("Server")].Value().toString(),
                                      f[QStringLiteral("Dbname")].Value().toString(),
                                      f[QStringLiteral("Usuario")].Value().toString()};
    }
    db.CierraRecordset(rs);
    return list;
}

ReplicationTarget terminalTarget(const TerminalRow &terminal) {
    // The server name is trimmed and then passed through app::NombreServidor. Every terminal gets
    // mask "111", and its code is kept so that later lookups can find it even when its server
    // changes.
    return ReplicationTarget{TargetResult::Kind::Terminal,
                             terminal.descripcion.trimmed(),
                             app::NombreServidor(terminal.server.trimmed()),
                             terminal.dbname,
                             terminal.usuario,
                             QStringLiteral("111"),
                             terminal.codigo};
}

std::optional<ReplicationTarget> groupTarget(const QString &table) {
    if (!groupTakesTable(table))
        return std::nullopt;
    // The settings values are trimmed. The mask comes from GRP_Tipos, not a fixed "111".
    ReplicationTarget group{TargetResult::Kind::Group,
                            QString(),
                            app::Cfg(QStringLiteral("GRP_Server")).trimmed(),
                            app::Cfg(QStringLiteral("GRP_Base")).trimmed(),
                            app::Cfg(QStringLiteral("GRP_User")).trimmed(),
                            app::Cfg(QStringLiteral("GRP_Tipos")).trimmed(),
                            QString()};
    // The name is left empty in the initializer and set here from the database.
    group.name = group.database;
    return group;
}

const TerminalList &CurrentTargets::terminals(const QString &table) {
    const QString key = table.toUpper();
    // The key is upper-cased, so differently cased names of the same table share one read. A
    // failed read is stored too, so known() stays false for that table for as long as this object
    // lives.
    auto found = m_terminals.find(key);
    if (found == m_terminals.end())
        found = m_terminals.insert(key, terminalsFor(table));
    return *found;
}

bool CurrentTargets::known(const QString &table) {
    return terminals(table).read;
}

std::optional<ReplicationTarget> CurrentTargets::targetOf(const PendingDelivery &delivery) {
    const ReplicationTarget &was = delivery.target;
    if (was.kind == TargetResult::Kind::Group) {
        // The group's database by its name: a server named anew (moved, or back up under
        // another name) still holds it.
        std::optional<ReplicationTarget> group = groupTarget(delivery.change.table);
        // Only the database name is compared. The returned target carries the server the settings
        // name now.
        if (group && sameName(group->database, was.database))
            return group;
        return std::nullopt;
    }
    for (const TerminalRow &terminal : terminals(delivery.change.table).terminals) {
        // By its code; an entry written before entries named the code, by its database.
        const bool same = was.terminalCode.isEmpty() ? sameName(terminal.dbname, was.database)
                                                     : sameName(terminal.codigo, was.terminalCode);
        // The first terminal in code order that matches is taken.
        if (same)
            return terminalTarget(terminal);
    }
    return std::nullopt;
}

} // namespace vta::replication
