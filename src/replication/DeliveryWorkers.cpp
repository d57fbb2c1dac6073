#include "replication/DeliveryWorkers.h"

#include "app/login/SessionSnapshot.h"
#include "data/DB_Dll.h"
#include "platform/ado/KeptSessions.h"
#include "platform/ui/MessageFlags.h"
#include "replication/UnansweredTargets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace vta::replication {

namespace {

std::atomic<int> atOnce{8};

// One target's deliveries, on the worker's thread, with `source` the worker's company session.
void deliverAll(TargetWork &work, data::DB_Dll &source) {
    ui::UnattendedUiServices unattended;
    const ui::ScopedThreadServices quiet(&unattended);
    // The target's login serves every delivery of it (its session is kept: see runWorks).
    data::DB_Dll replica;
    const ReplicationTarget &target = work.target;
    const bool terminal = target.kind == TargetResult::Kind::Terminal;
    auto tellNotConnected = [&] {
        if (terminal)
            ui::services().messageBox(work.notConnectedText, ui::mb::Information,
                                      QStringLiteral("Aviso al operador"));
    };
    bool unanswered = false; // within this call
    for (const TargetWork::Job &job : std::as_const(work.jobs)) {
        TargetResult result;
        if (job.fresh && work.silentBefore) {
            tellNotConnected();
            result = resultWithout(target, TargetResult::Outcome::Failed, notAnsweredLately());
        } else if (unanswered || UnansweredTargets::recently(target)) {
            if (job.fresh) {
                tellNotConnected();
                work.freshLogin = TargetWork::Login::Silent;
            }
            result = resultWithout(target, TargetResult::Outcome::Failed,
                                   job.fresh    ? QStringLiteral("no responde")
                                   : unanswered ? QStringLiteral("sigue sin responder")
                                                : notAnsweredLately());
        } else {
            QElapsedTimer timer;
            timer.start();
            // A terminal's login is its check: a failure there is the terminal not answering,
            // told with its own message; the group's failed login asks as the suite's does.
            const DeliveryWay way{source, job.fresh, !terminal, &work.errorRows};
            result = replicateToTarget(replica, target, job.delivery.change, way);
            if (result.reached) {
                UnansweredTargets::noteAnswer(target);
            } else {
                unanswered = true;
                UnansweredTargets::noteFailure(target, std::chrono::milliseconds(timer.elapsed()));
            }
            if (job.fresh && terminal) {
                work.freshLogin = result.reached ? TargetWork::Login::Answered : TargetWork::Login::Silent;
                if (!result.reached) {
                    tellNotConnected();
                    result.reason = QStringLiteral("no responde");
                }
            }
        }
        result.retried = !job.fresh;
        work.results << result;
    }
    if (replica.gCnn.State() != ado::objectstate::Closed)
        replica.gCnn.Close();
    work.messages = unattended.takeMessages();
}

} // namespace

TargetResult resultWithout(const ReplicationTarget &target, TargetResult::Outcome outcome,
                           const QString &reason) {
    return TargetResult{target.kind, target.name, target.server, target.database,
                        outcome,     reason,      false,         false};
}

QString notAnsweredLately() {
    return QStringLiteral("no respondió hace menos de un minuto");
}

int deliveriesAtOnce() {
    return atOnce;
}

void setDeliveriesAtOnce(int count) {
    atOnce = qMax(1, count);
}

void runWorks(QList<TargetWork> &works, const std::function<void(int done)> &progress) {
    if (works.isEmpty())
        return;
    // What waited more than the idle limit since the last save logs out here, on this thread.
    ado::KeptSessions::dropIdle();
    // The main session's login, taken here for the workers to log in with as it did.
    const app::SessionSnapshot company(data::mainDb());
    const int commandTimeout = data::mainDb().gCnn.CommandTimeout();
    std::atomic<qsizetype> next{0};
    std::atomic<int> done{0};
    const int workers = int(qMin<qsizetype>(deliveriesAtOnce(), works.size()));
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    for (int n = 0; n < workers; ++n) {
        pool.start([&] {
            // Nothing a worker's sessions do may reach a window: from the login to the close,
            // what they would ask is recorded (each target's own messages in deliverAll).
            ui::UnattendedUiServices unattended;
            const ui::ScopedThreadServices quiet(&unattended);
            // The company's and the targets' sessions outlive the call: the next save's
            // workers take them instead of logging in again, one worker at a time each.
            const ado::KeptSessions::Scope keep;
            // The worker's own company session, for every target it takes.
            data::DB_Dll source;
            company.restore(source);
            if (source.gOpenFlag)
                source.gCnn.setCommandTimeout(commandTimeout);
            for (qsizetype i = next++; i < works.size(); i = next++) {
                deliverAll(works[i], source);
                ++done;
            }
            if (source.gCnn.State() != ado::objectstate::Closed)
                source.gCnn.Close();
        });
    }
    // The window repaints while the workers work; what the operator types waits.
    int shown = -1;
    for (;;) {
        const bool finished = pool.waitForDone(20);
        if (done != shown)
            progress(shown = done);
        if (finished)
            break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Sessions nobody needs log out a little after the idle limit, with no save to do it.
    if (QCoreApplication::instance())
        QTimer::singleShot(ado::KeptSessions::idleLimit() + std::chrono::seconds(1),
                           QCoreApplication::instance(), &ado::KeptSessions::dropIdle);
}

} // namespace vta::replication
