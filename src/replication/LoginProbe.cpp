/*
 * Tries each target's login in parallel on a local thread pool capped at kProbesAtOnce. Each
 * worker opens and closes a connection of its own and records the outcome in UnansweredTargets.
 * Workers write only their own slot, by target index, in a shared vector of atomics. Interface
 * requests go to one shared unattended service, whose messages the caller shows once every worker
 * has finished.
 */
#include "replication/LoginProbe.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "platform/ui/UnattendedUiServices.h"
#include "replication/TargetConnection.h"
#include "replication/UnansweredTargets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace vta::replication {

QList<bool> probeLogins(const QList<ReplicationTarget> &targets) {
    // Atomic slots, so the loads after waitForDone see the workers' stores without any further
    // locking.
    const auto answered = std::make_shared<std::vector<std::atomic<bool>>>(targets.size());
    auto unattended = std::make_shared<ui::UnattendedUiServices>();
    QThreadPool pool;
    pool.setMaxThreadCount(kProbesAtOnce);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // The settings a blank field stands for are read here: a worker never reads them
        // through the interface thread's session.
        ReplicationTarget target = targets[i];
        if (target.server.isEmpty())
            target.server = app::Cfg(QStringLiteral("GRP_Server")).trimmed();
        if (target.database.isEmpty())
            target.database = app::Cfg(QStringLiteral("GRP_Base")).trimmed();
        if (target.user.isEmpty())
            target.user = target.database; // the login is the database name
        // The task holds only copies, the resolved target, its index and two shared pointers, so
        // it never refers to this loop's locals.
        pool.start([target, i, answered, unattended] {
            const ui::ScopedThreadServices quiet(unattended.get());
            data::DB_Dll probe;
            QElapsedTimer timer;
            timer.start();
            connectTarget(probe, target.server, target.database, target.user, false);
            const bool opened = probe.gOpenFlag;
            if (opened)
                UnansweredTargets::noteAnswer(target);
            else
                UnansweredTargets::noteFailure(target, std::chrono::milliseconds(timer.elapsed()));
            // Closed whatever the login gave, so no connection outlives its probe.
            if (probe.gCnn.State() != ado::objectstate::Closed)
                probe.gCnn.Close();
            (*answered)[std::size_t(i)] = opened;
        });
    }
    // The window repaints while the workers wait; what the operator types waits too.
    while (!pool.waitForDone(50))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const ui::UnattendedUiServices::Message &message : unattended->takeMessages())
        ui::services().messageBox(message.text, message.flags, message.title);
    QList<bool> result;
    for (const std::atomic<bool> &opened : *answered)
        result << opened.load();
    return result;
}

} // namespace vta::replication
