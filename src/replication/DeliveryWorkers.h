#pragma once

#include "platform/ui/UnattendedUiServices.h"
#include "replication/PendingDeliveries.h"
#include "replication/RowReplication.h"
#include "replication/TargetResult.h"

#include <QList>
#include <QString>

#include <functional>

namespace vta::replication {

// Every delivery of one call to one target, made by one worker in this order: the
// remembered ones first, then this save's own. A target that does not answer is tried once:
// its later deliveries wait for the next retry instead of costing the login timeout again.
struct TargetWork {
    struct Job {
        PendingDelivery delivery;
        bool fresh = false; // this save's own delivery: its failures are told to the operator
    };
    enum class Login { NotTried, Answered, Silent };

    // Set by the interface thread before the workers start.
    ReplicationTarget target; // with the settings a blank field stands for already read
    QList<Job> jobs;
    bool silentBefore = false; // let a login wait in vain within the minute before this call
    QString notConnectedText;  // a terminal's message when it cannot be reached

    // Filled by the worker.
    QList<TargetResult> results; // one per job
    Login freshLogin = Login::NotTried;
    QList<ui::UnattendedUiServices::Message> messages; // what it had to tell, in order
    QList<ErrorTableRow> errorRows;                    // what it had to write in the error table
};

// A delivery decided without sending anything: its target, outcome and reason.
TargetResult resultWithout(const ReplicationTarget &target, TargetResult::Outcome outcome,
                           const QString &reason);

// The reason of a delivery that waits because its target was silent within the minute.
QString notAnsweredLately();

// How many targets are tried at the same time (8 unless changed; 1 sends one after the
// other, still off the interface thread: the benchmark's comparison).
int deliveriesAtOnce();
void setDeliveriesAtOnce(int count);

// Runs the works, at most deliveriesAtOnce() at a time. Each worker thread opens a company
// session with the main session's login once, for the row reads of the targets it takes,
// and a session to each target it takes; every data-layer object it uses is created and
// destroyed in that thread, and its interface services record instead of asking. The server
// sessions behind them are kept between calls (ado::KeptSessions): a save within a minute of
// the last one logs in nowhere, unless a session stopped answering. The calling
// thread (the interface thread) waits, repaints and calls `progress` with the number of
// targets done; it shows and writes nothing itself: that is left to the caller.
void runWorks(QList<TargetWork> &works, const std::function<void(int done)> &progress);

} // namespace vta::replication
