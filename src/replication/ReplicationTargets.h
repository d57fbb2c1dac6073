#pragma once

#include "replication/PendingDeliveries.h"
#include "replication/RowChange.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vta::replication {

// One row of the terminal table V_TA_TPV.
struct TerminalRow {
    QString codigo;
    QString descripcion;
    QString server;
    QString dbname;
    QString usuario;
};

// The active terminals that take `table` (not on the internet, not deleted, not excepted
// from the table's group), in code order, read whole before any of them is tried (the
// check of each terminal writes to the same table). `read` is false when the terminal
// table could not be read.
struct TerminalList {
    bool read = false;
    QList<TerminalRow> terminals;
};
TerminalList terminalsFor(const QString &table);

// The terminal as a target of the replication.
ReplicationTarget terminalTarget(const TerminalRow &terminal);
// The group database as the settings name it now, when the group takes `table`.
std::optional<ReplicationTarget> groupTarget(const QString &table);

// The targets of remembered deliveries as the terminal table and the group settings name
// them now, each table's terminals read once.
class CurrentTargets {
public:
    // False when the terminal table could not be read for that table's terminals.
    bool known(const QString &table);
    // The target the delivery goes to now; nothing when its target is no longer one (a
    // terminal deleted, moved to the internet or excepted, the group no longer taking the
    // table or another group database named). A terminal is found by its code, the group
    // database by its name, wherever their servers are now.
    std::optional<ReplicationTarget> targetOf(const PendingDelivery &delivery);

private:
    const TerminalList &terminals(const QString &table);

    QHash<QString, TerminalList> m_terminals;
};

} // namespace vta::replication
