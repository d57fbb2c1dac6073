#pragma once

#include "replication/TargetResult.h"

#include <QLabel>
#include <QString>

namespace vta::replication {

// One line per target, as the operator reads it after a save:
//   "Punto de venta mostrador Rosario: recibió el registro."
//   "Grupo (DEMO_GRUPO): no lo recibió (no responde). Se reintentará."
QString targetStatusLine(const TargetResult &result);
// The whole summary for the status bar: "" when no target was involved; otherwise how
// many targets got the row and, for the others, who and why.
QString replicationStatusText(const ReplicationResults &results);

// A small panel that shows the summary of the last replication, one line per target;
// targets that did not get the row are written in the warning colour.
class ReplicationPanel : public QLabel {
public:
    explicit ReplicationPanel(QWidget *parent = nullptr);
    void showResults(const ReplicationResults &results);
};

} // namespace vta::replication
