#pragma once

#include "replication/TargetResult.h"

#include <QString>
#include <QStringList>

namespace vta::replication {

// One saved or deleted row, as the replication sends it: the operation (1 or 2 copy the
// row, 3 deletes it, anything else sends nothing), the key values as literals written by
// the caller (an empty one is skipped) and an optional extra condition.
struct RowChange {
    QString table; // without "@ADMIN_"
    int operation = 0;
    QStringList keyValues; // up to six
    QString condition;
};

// A database the row goes to, and which changes it takes: mask position 1 allows inserts,
// 2 updates, 3 deletes ("111" for every terminal).
struct ReplicationTarget {
    TargetResult::Kind kind = TargetResult::Kind::Terminal;
    QString name;
    QString server;
    QString database;
    QString user;
    QString mask = QStringLiteral("111");
    QString terminalCode; // the terminal's Codigo in V_TA_TPV; empty for the group
};

} // namespace vta::replication
