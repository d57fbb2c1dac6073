#include "replication/GroupReplication.h"

#include "app/Configuration.h"
#include "app/Dll_Display.h"
#include "app/TerminalCheck.h"
#include "data/DB_Dll.h"
#include "data/Synonyms.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"
#include "replication/DeliveryLog.h"
#include "replication/DeliveryWorkers.h"
#include "replication/ReplicationTargets.h"
#include "replication/RowReplication.h"
#include "replication/UnansweredTargets.h"

#include <QElapsedTimer>
#include <QHash>

namespace vta::replication {

namespace {

void showOnBanner(const QString &line1, const QString &line2, const QString &progress = {}) {
    bool cancelled = false;
    app::sharedBanner().CartelMostrar(cancelled, Variant(line1), Variant(line2), Variant(progress));
}

QString progressText(qsizetype done, qsizetype all) {
    return QStringLiteral("%1 de %2").arg(done).arg(all);
}

// A target as a worker tries it: the settings a blank field stands for are read here, on
// the interface thread, never through its session by a worker.
ReplicationTarget resolved(ReplicationTarget target) {
    if (target.server.isEmpty())
        target.server = app::Cfg(QStringLiteral("GRP_Server")).trimmed();
    if (target.database.isEmpty())
        target.database = app::Cfg(QStringLiteral("GRP_Base")).trimmed();
    if (target.user.isEmpty()) {
        (void)app::Cfg(QStringLiteral("GRP_User")); // read as the suite does
        target.user = target.database;              // the login is the database name
    }
    return target;
}

QString whereOf(const ReplicationTarget &target) {
    return (target.server.section(QLatin1Char(':'), 0, 0).trimmed() + QLatin1Char('/') +
            target.database.trimmed())
        .toUpper();
}

// One call's deliveries: what was decided on the interface thread, and what each target's
// worker is to send, every delivery with its place among the call's results.
class Deliveries {
public:
    explicit Deliveries(DeliveryLog &log)
        : m_log(log) {}

    // This save's own delivery to `target`.
    void addFresh(const PendingDelivery &delivery, const QString &notConnectedText) {
        const qsizetype w = workFor(delivery.target, true);
        TargetWork &work = m_works[w];
        work.notConnectedText = notConnectedText;
        work.jobs << TargetWork::Job{delivery, true};
        m_places << Place{w, work.jobs.size() - 1, {}};
        m_deliveries << delivery;
    }

    // The remembered deliveries (but those in `skip`), each to its target as the terminal
    // table and the group settings name it now: a target that is no longer one settles its
    // entries. They go before this save's own, each in its target's worker.
    void addRemembered(const QStringList &skip) {
        CurrentTargets current;
        QList<Place> places;
        QList<PendingDelivery> deliveries;
        for (const PendingDelivery &delivery : m_log.entries()) {
            if (skip.contains(delivery.id))
                continue;
            deliveries << delivery;
            if (!current.known(delivery.change.table)) {
                places << decided(delivery.target, TargetResult::Outcome::Failed,
                                  QStringLiteral("no se pudo leer la tabla de puntos de venta"));
            } else if (const std::optional<ReplicationTarget> target = current.targetOf(delivery); !target) {
                places << decided(delivery.target, TargetResult::Outcome::NotSent,
                                  QStringLiteral("ya no es destino de estos envíos"));
            } else {
                const qsizetype w = workFor(*target, false);
                const qsizetype job = m_retriesIn[w]++;
                m_works[w].jobs.insert(job, TargetWork::Job{delivery, false});
                places << Place{w, job, {}};
            }
        }
        // A remembered delivery goes before this save's own in its worker: the places of
        // the latter move along.
        for (Place &place : m_places)
            if (place.work >= 0)
                place.job += m_retriesIn.value(place.work);
        m_places = places + m_places;
        m_deliveries = deliveries + m_deliveries;
    }

    bool anyWork() const { return !m_works.isEmpty(); }
    qsizetype targets() const { return m_works.size(); }

    // Sends them, the targets at the same time, showing the progress on the banner.
    void send(const QString &line1, const QString &line2) {
        runWorks(m_works, [&](int done) { showOnBanner(line1, line2, progressText(done, m_works.size())); });
    }

    // What the workers had to say, said now in the order of the targets (the terminal
    // table's, then the group), each target's terminal state and error-table rows written
    // as its check and its statements would have; then every outcome written to the list.
    // A question the operator answers with a retry sends that target's delivery again
    // here, asking as it goes.
    ReplicationResults finish() {
        bool bannerOpen = true;
        for (TargetWork &work : m_works) {
            if (work.freshLogin != TargetWork::Login::NotTried && !work.target.terminalCode.isEmpty())
                app::recordTerminalState(work.target.terminalCode,
                                         work.freshLogin == TargetWork::Login::Answered);
            for (const ErrorTableRow &row : std::as_const(work.errorRows))
                writeErrorTableRow(row);
            bool again = false;
            for (const ui::UnattendedUiServices::Message &message : std::as_const(work.messages)) {
                if (std::exchange(bannerOpen, false))
                    app::sharedBanner().CartelCerrar();
                const int answer = ui::services().messageBox(message.text, message.flags, message.title);
                again = again || answer == answer::Retry || answer == answer::Yes;
            }
            if (again)
                sendAgainHere(work);
        }
        ReplicationResults results;
        for (qsizetype i = 0; i < m_places.size(); ++i) {
            const Place &place = m_places[i];
            TargetResult result = place.work < 0 ? place.result : m_works[place.work].results[place.job];
            m_log.finish(m_deliveries[i], result);
            results << result;
        }
        return results;
    }

private:
    struct Place {
        qsizetype work = -1; // -1: decided without a worker, `result` holds it
        qsizetype job = 0;
        TargetResult result;
    };

    Place decided(const ReplicationTarget &target, TargetResult::Outcome outcome, const QString &reason) {
        TargetResult result = resultWithout(target, outcome, reason);
        result.retried = true;
        return Place{-1, 0, result};
    }

    // The work of the target (a terminal by its code, the group by its database), made
    // when it is the first delivery to it.
    qsizetype workFor(const ReplicationTarget &target, bool fresh) {
        const ReplicationTarget tried = resolved(target);
        const QString key = keyOf(tried);
        for (qsizetype w = 0; w < m_works.size(); ++w)
            if (keyOf(m_works[w].target) == key)
                return w;
        TargetWork work;
        work.target = tried;
        work.silentBefore = fresh && UnansweredTargets::recently(tried);
        m_works << work;
        return m_works.size() - 1;
    }
    static QString keyOf(const ReplicationTarget &target) {
        return whereOf(target) + QLatin1Char('|') + target.terminalCode.trimmed().toUpper();
    }

    // This save's delivery to the target once more, on this thread, as the operator asked.
    void sendAgainHere(TargetWork &work) {
        for (qsizetype j = 0; j < work.jobs.size(); ++j) {
            if (!work.jobs[j].fresh)
                continue;
            data::DB_Dll replica;
            const DeliveryWay way{data::mainDb(), true, true, nullptr};
            QElapsedTimer timer;
            timer.start();
            TargetResult result = replicateToTarget(replica, work.target, work.jobs[j].delivery.change, way);
            if (result.reached)
                UnansweredTargets::noteAnswer(work.target);
            else
                UnansweredTargets::noteFailure(work.target, std::chrono::milliseconds(timer.elapsed()));
            if (replica.gCnn.State() != ado::objectstate::Closed)
                replica.gCnn.Close();
            work.results[j] = result;
        }
    }

    DeliveryLog &m_log;
    QList<TargetWork> m_works;
    QHash<qsizetype, qsizetype> m_retriesIn; // remembered deliveries put in each work
    QList<Place> m_places;
    QList<PendingDelivery> m_deliveries;
};

// A change the targets are sent at all: operations 1 and 2 copy the row, 3 deletes it.
bool sendsChange(const RowChange &change) {
    return change.operation >= 1 && change.operation <= 3;
}

} // namespace

ReplicationResults replicateRow(QString &Tabla, qint32 &Operacion, QString &Clave1, QString &Clave2,
                                QString &Clave3, QString &Clave4, QString &Clave5, QString &Clave6,
                                QString &Condicion, QString &, bool &) {
    Tabla = data::removeAdminMarkers(Tabla);
    const RowChange change{Tabla, Operacion, {Clave1, Clave2, Clave3, Clave4, Clave5, Clave6}, Condicion};

    // Every target's delivery is written down before the first is tried: a crash or a cut
    // from here on leaves it to the next retry.
    const QList<TerminalRow> terminals = terminalsFor(change.table).terminals;
    QList<PendingDelivery> fresh;
    for (const TerminalRow &terminal : terminals)
        fresh << PendingDelivery{{}, terminalTarget(terminal), change, {}, 0, QString()};
    if (const std::optional<ReplicationTarget> group = groupTarget(change.table))
        fresh << PendingDelivery{{}, *group, change, {}, 0, QString()};
    DeliveryLog log;
    if (sendsChange(change))
        log.record(fresh);

    app::Dll_Display &banner = app::sharedBanner();
    banner.CartelInicio(QStringLiteral("Enviando a los puntos de venta y al grupo"), false);
    Deliveries deliveries(log);
    QStringList ids;
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        ids << fresh[i].id;
        const QString notConnected =
            i < terminals.size()
                ? QStringLiteral("No se pudo conectar al Punto de ventas ") + terminals[i].descripcion
                : QString();
        deliveries.addFresh(fresh[i], notConnected);
    }
    deliveries.addRemembered(ids);
    deliveries.send(QStringLiteral("Puntos de venta y grupo"), QStringLiteral("Enviando ") + change.table);
    ReplicationResults results = deliveries.finish();
    banner.CartelCerrar();
    log.tellProblems();
    return results;
}

ReplicationResults retryPendingDeliveries() {
    DeliveryLog log;
    app::Dll_Display &banner = app::sharedBanner();
    banner.CartelInicio(QStringLiteral("Reintentando envíos"), false);
    Deliveries deliveries(log);
    deliveries.addRemembered({});
    deliveries.send(QStringLiteral("Reenviando los envíos pendientes"), QString());
    ReplicationResults results = deliveries.finish();
    banner.CartelCerrar();
    log.tellProblems();
    return results;
}

} // namespace vta::replication
