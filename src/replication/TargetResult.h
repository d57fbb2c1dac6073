#pragma once

#include <QList>
#include <QString>

namespace vta::replication {

// Where one row went and what became of it there.
struct TargetResult {
    enum class Kind { Terminal, Group };
    enum class Outcome {
        Delivered, // the target holds the row as saved (or no longer holds a deleted one)
        NotSent,   // the target's settings do not take this change (its operation mask)
        Failed,    // the target could not be reached or refused the statement
    };

    Kind kind = Kind::Terminal;
    QString name;   // the terminal's description, or the group database's name
    QString server; // as the program connected to it
    QString database;
    Outcome outcome = Outcome::Delivered;
    QString reason;       // why it failed or was not sent, in the operator's words
    bool retried = false; // a delivery that had failed before and was tried again
    bool reached = false; // the target's database could be opened
    bool recorded = true; // a failure is written in the pending list, to be retried
};

using ReplicationResults = QList<TargetResult>;

} // namespace vta::replication
