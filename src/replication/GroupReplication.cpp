#include "replication/GroupReplication.h"

#include "app/Configuration.h"
#include "app/Dll_Display.h"
#include "app/ParameterLine.h"
#include "app/TerminalCheck.h"
#include "data/DB_Dll.h"
#include "data/Synonyms.h"
#include "platform/ado/SessionHandover.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"
#include "replication/DeliveryLog.h"
#include "replication/GroupTables.h"
#include "replication/LoginProbe.h"
#include "replication/ReplicationTargets.h"
#include "replication/RowReplication.h"
#include "replication/UnansweredTargets.h"

#include <QElapsedTimer>
#include <QSet>

namespace vta::replication {

namespace {

void showOnBanner(const QString &line1, const QString &line2, const QString &progress = {}) {
    bool cancelled = false;
    app::sharedBanner().CartelMostrar(cancelled, Variant(line1), Variant(line2), Variant(progress));
}

QString progressText(qsizetype done, qsizetype all) {
    return QStringLiteral("%1 de %2").arg(done).arg(all);
}

const QString kNotAnsweredLately = QStringLiteral("no respondió hace menos de un minuto");

// One attempt at a target, remembered when the target let it wait until the login gave up.
TargetResult attempt(data::DB_Dll &replica, const ReplicationTarget &target, const RowChange &change,
                     bool tellOperator) {
    QElapsedTimer timer;
    timer.start();
    TargetResult result = replicateToTarget(replica, target, change, tellOperator);
    if (result.reached)
        UnansweredTargets::noteAnswer(target);
    else
        UnansweredTargets::noteFailure(target, std::chrono::milliseconds(timer.elapsed()));
    return result;
}

TargetResult failedWithout(const ReplicationTarget &target, const QString &reason, bool reached) {
    return TargetResult{
        target.kind, target.name, target.server, target.database, TargetResult::Outcome::Failed,
        reason,      false,       reached};
}

TargetResult notSentTo(const ReplicationTarget &target, const QString &reason) {
    return TargetResult{
        target.kind, target.name, target.server, target.database, TargetResult::Outcome::NotSent,
        reason,      false,       false};
}

// The remembered deliveries, sent again quietly, each to its target as the terminal table
// and the group settings name it now: a target that is no longer one settles its entries.
// A target that cannot be reached is tried once per pass: its other entries wait for the
// next pass instead of costing the login timeout each. Entries in `skip` are left alone.
ReplicationResults retryQuietly(data::DB_Dll &replica, DeliveryLog &log, const QStringList &skip = {}) {
    ReplicationResults results;
    CurrentTargets current;
    QSet<QString> unreachable;
    for (const PendingDelivery &delivery : log.entries()) {
        if (skip.contains(delivery.id))
            continue;
        const std::optional<ReplicationTarget> target = current.targetOf(delivery);
        TargetResult result;
        if (!current.known(delivery.change.table)) {
            result = failedWithout(delivery.target,
                                   QStringLiteral("no se pudo leer la tabla de puntos de venta"), false);
        } else if (!target) {
            result = notSentTo(delivery.target, QStringLiteral("ya no es destino de estos envíos"));
        } else if (const QString where = (target->server + QLatin1Char('/') + target->database).toUpper();
                   unreachable.contains(where)) {
            result = failedWithout(*target, QStringLiteral("sigue sin responder"), false);
        } else if (UnansweredTargets::recently(*target)) {
            result = failedWithout(*target, kNotAnsweredLately, false);
        } else {
            showOnBanner(QStringLiteral("Reenviando a ") + target->name, delivery.change.table);
            result = attempt(replica, *target, delivery.change, false);
            if (!result.reached)
                unreachable.insert(where);
        }
        result.retried = true;
        log.finish(delivery, result);
        results << result;
    }
    if (replica.gCnn.State() != ado::objectstate::Closed)
        replica.gCnn.Close();
    return results;
}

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
    QList<PendingDelivery> deliveries;
    for (const TerminalRow &terminal : terminals)
        deliveries << PendingDelivery{{}, terminalTarget(terminal), change, {}, 0, QString()};
    if (const std::optional<ReplicationTarget> group = groupTarget(change.table))
        deliveries << PendingDelivery{{}, *group, change, {}, 0, QString()};
    DeliveryLog log;
    if (sendsChange(change))
        log.record(deliveries);

    data::DB_Dll replica;
    app::Dll_Display &banner = app::sharedBanner();
    banner.CartelInicio(QStringLiteral("Enviando a los puntos de venta y al grupo"), false);
    QStringList fresh;
    for (const PendingDelivery &delivery : std::as_const(deliveries))
        fresh << delivery.id;
    // The logins of the targets not heard of within the minute tried at once first: the
    // ones that do not answer cost one login timeout together, and neither the retries nor
    // this save wait for them again.
    QList<bool> silentLately;
    QList<ReplicationTarget> toProbe;
    for (const PendingDelivery &delivery : std::as_const(deliveries)) {
        silentLately << UnansweredTargets::recently(delivery.target);
        // One that answered within the minute is taken to answer still.
        if (!silentLately.constLast() && !UnansweredTargets::answeredRecently(delivery.target))
            toProbe << delivery.target;
    }
    if (sendsChange(change) && !toProbe.isEmpty())
        probeLogins(toProbe);
    ReplicationResults results = retryQuietly(replica, log, fresh);

    qsizetype next = 0;
    for (const TerminalRow &terminal : terminals) {
        const PendingDelivery &delivery = deliveries[next++];
        const ReplicationTarget &target = delivery.target;
        const QString progress = progressText(next, deliveries.size());
        showOnBanner(QStringLiteral("Punto de venta: ") + terminal.descripcion.trimmed(),
                     QStringLiteral("Comprobando la conexión con ") + terminal.server.trimmed(), progress);
        // The copy reaches the terminal the check has just reached: the check's session is
        // handed over to it instead of logging in a second time.
        const ado::SessionHandover handover;
        // A terminal that let a login of the last minute (or of the logins above) wait in
        // vain is not waited for again.
        const bool lately = silentLately[next - 1];
        const bool silent = lately || UnansweredTargets::recently(target);
        QElapsedTimer timer;
        timer.start();
        if (silent || !app::VerificaTerminal(terminal.server, terminal.dbname, terminal.dbname,
                                             terminal.dbname, terminal.codigo, QString())) {
            if (!silent)
                UnansweredTargets::noteFailure(target, std::chrono::milliseconds(timer.elapsed()));
            else if (!lately)
                app::recordTerminalState(terminal.codigo, false); // as the check would have
            ui::services().messageBox(QStringLiteral("No se pudo conectar al Punto de ventas ") +
                                          terminal.descripcion,
                                      ui::mb::Information, QStringLiteral("Aviso al operador"));
            TargetResult result =
                failedWithout(target, lately ? kNotAnsweredLately : QStringLiteral("no responde"), false);
            log.finish(delivery, result);
            results << result;
            continue;
        }
        showOnBanner(QStringLiteral("Punto de venta: ") + target.name,
                     QStringLiteral("Enviando ") + change.table, progress);
        UnansweredTargets::noteAnswer(target);
        TargetResult result = replicateToTarget(replica, target, change, true);
        log.finish(delivery, result);
        results << result;
    }

    if (next < deliveries.size()) {
        const PendingDelivery &delivery = deliveries[next];
        showOnBanner(QStringLiteral("Base del grupo: ") + delivery.target.database,
                     QStringLiteral("Enviando ") + change.table, progressText(next + 1, deliveries.size()));
        TargetResult result =
            UnansweredTargets::recently(delivery.target)
                ? failedWithout(delivery.target,
                                silentLately[next] ? kNotAnsweredLately : QStringLiteral("no responde"),
                                false)
                : attempt(replica, delivery.target, change, true);
        log.finish(delivery, result);
        results << result;
    }
    if (replica.gCnn.State() != ado::objectstate::Closed)
        replica.gCnn.Close();
    banner.CartelCerrar();
    log.tellProblems();
    return results;
}

ReplicationResults retryPendingDeliveries() {
    data::DB_Dll replica;
    DeliveryLog log;
    app::Dll_Display &banner = app::sharedBanner();
    banner.CartelInicio(QStringLiteral("Reintentando envíos"), false);
    ReplicationResults results = retryQuietly(replica, log);
    banner.CartelCerrar();
    log.tellProblems();
    return results;
}

} // namespace vta::replication
