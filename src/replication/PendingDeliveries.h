#pragma once

#include "replication/RowChange.h"

#include <QList>
#include <QString>

namespace vta::replication {

// A row change a target did not get, kept until that target holds it.
struct PendingDelivery {
    ReplicationTarget target;
    RowChange change;
    QString reason; // why the last attempt failed
};

// The list of failed deliveries of this workstation: a small file in the application
// folder, shared by every instance of the program running there. Each change of the list
// happens under a lock file and is written through a temporary file that replaces the
// list at once, so two instances never lose or mangle each other's entries.
class PendingDeliveries {
public:
    // The list in `folder`; by default the application folder.
    explicit PendingDeliveries(QString folder = {});

    QString filePath() const;

    QList<PendingDelivery> entries() const;
    // Adds the delivery, replacing an earlier one of the same row to the same target (the
    // latest change is the one the target must end up with). False when the list could
    // not be written.
    bool remember(const PendingDelivery &delivery);
    // Removes the entry of that row and target when it is still the given change (a newer
    // failure of the same row, written meanwhile by another instance, stays).
    bool forget(const PendingDelivery &delivery);

private:
    template <typename Change> bool edit(Change change);

    QString m_folder;
};

} // namespace vta::replication
