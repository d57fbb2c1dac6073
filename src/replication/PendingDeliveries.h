#pragma once

#include "replication/RowChange.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vta::replication {

// A row a target has not been sent yet: the row's name and the target, never its values
// (whoever sends it reads the row from the company's database at that moment).
struct PendingDelivery {
    QString id; // this entry's own identity: only its own delivery removes it
    ReplicationTarget target;
    RowChange change;
    QDateTime since;  // when the target first missed the row
    int attempts = 0; // attempts that failed so far
    QString reason;   // why the last attempt failed
};

// What reading the list found besides its entries.
struct PendingListRead {
    QList<PendingDelivery> entries;
    QString keptAside; // an unreadable list moved aside to this path; empty when none
};

// The list of deliveries not yet made by this workstation: a small file in the application
// folder, shared by every instance of the program running there. Each change of the list
// happens under a lock file and is written to a new file, synced to the disk and renamed
// over the list, so that neither a crash nor two instances lose or mangle an entry. A list
// that cannot be read is moved aside under another name, never overwritten.
class PendingDeliveries {
public:
    // The list in `folder`; by default the application folder.
    explicit PendingDeliveries(QString folder = {});

    QString filePath() const;

    QList<PendingDelivery> entries() const;

    // Writes the deliveries, each with a new identity (set in them), replacing the entries
    // of the same row and target (a delivery reads the row anew, so it covers the older
    // ones; the replaced entry's "since" and attempts carry over). False when the list
    // could not be written: then nothing of them is recorded.
    bool add(QList<PendingDelivery> &deliveries);
    // Removes the entry `id`, if it is still there. False only when the list could not be
    // written.
    bool settle(const QString &id);
    bool settle(const QStringList &ids);
    // Counts a failed attempt of the entry `id` and keeps its reason, if it is still there.
    bool noteFailure(const QString &id, const QString &reason);
    // Both at once, in one write: the entries `settled` removed, the failed attempts (entry
    // id and reason) counted.
    bool apply(const QStringList &settled, const QList<QPair<QString, QString>> &failures);

    // The unreadable list moved aside by this object's last read or change, if any.
    QString keptAside() const { return m_keptAside; }
    // The file name an unreadable list is moved to, and the one a new list is written to
    // before it replaces the old.
    static QString asideSuffix();
    static QString newListSuffix();

private:
    template <typename Change> bool edit(Change change);
    PendingListRead read() const;

    QString m_folder;
    mutable QString m_keptAside;
};

} // namespace vta::replication
