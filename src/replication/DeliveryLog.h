#pragma once

#include "replication/PendingDeliveries.h"
#include "replication/TargetResult.h"

#include <QList>
#include <QString>

namespace vta::replication {

// The pending list as one replication uses it: the deliveries written down before they
// are tried, each settled or kept by its own outcome (all outcomes written at once, at the
// end: until then an entry only waits longer), and what went wrong with the list itself
// told to the operator once, at the end.
class DeliveryLog {
public:
    explicit DeliveryLog(QString folder = {});

    QList<PendingDelivery> entries();
    // Writes the deliveries down, each with its identity; false when the list could not
    // be written (then their failures are not promised a retry).
    bool record(QList<PendingDelivery> &deliveries);
    // Settles the delivery when the target holds the row or does not take it; otherwise
    // keeps it with the result's reason. Marks the result when its retry is not recorded.
    void finish(const PendingDelivery &delivery, TargetResult &result);
    // Writes the outcomes finished so far.
    void flush();
    // Discards entries the operator chose to drop.
    bool discard(const QStringList &ids) { return noteWrite(m_store.settle(ids)); }

    // Writes what is left to write; a list that could not be written or was unreadable is
    // said once in a message box.
    void tellProblems();
    bool writeFailed() const { return m_writeFailed; }
    QString keptAside() const { return m_store.keptAside(); }

private:
    bool noteWrite(bool written);

    PendingDeliveries m_store;
    QStringList m_settled;
    QList<QPair<QString, QString>> m_failures;
    bool m_writeFailed = false;
};

} // namespace vta::replication
