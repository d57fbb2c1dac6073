#pragma once

#include "replication/TargetResult.h"

#include <QString>

namespace vta::replication {

// Copies one saved row of `Tabla` ("@ADMIN_" in it is ignored) to the active point-of-sale
// terminals that take the table, then to the company group's database when the group
// takes it. Operacion 1 or 2 copies the row (insert or update), 3 deletes it, any other
// value changes nothing. Clave1..Clave6 are the key values as SQL literals (text quoted
// by the caller), in the order of the table's key columns; an empty one is skipped.
// Condicion is an extra condition, or the whole WHERE clause when it holds "WHERE ". The
// last two arguments are not used. Every argument is taken by reference, as the suite's
// windows call it; none is changed but Tabla, which loses "@ADMIN_".
//
// Deliveries that failed before are tried again first. A target that fails now is told to
// the operator, remembered for a later retry, and never stops the others; the local save
// is not undone. The status banner shows which target is being tried. The result lists
// every target tried, retried ones first.
ReplicationResults replicateRow(QString &Tabla, qint32 &Operacion, QString &Clave1, QString &Clave2,
                                QString &Clave3, QString &Clave4, QString &Clave5, QString &Clave6,
                                QString &Condicion, QString &Reservado, bool &ReservadoFlag);

// Sends the remembered failed deliveries again, quietly (what "Reintentar envíos" runs).
// An entry leaves the list when its target got the change, or when the target does not
// take that kind of change; otherwise it stays with its new reason.
ReplicationResults retryPendingDeliveries();

} // namespace vta::replication
