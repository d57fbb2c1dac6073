/*
 * Remembers, for this whole process, the targets whose login made the program wait, each with a
 * deadline. A single mutex guards the shared map. noteFailure adds a target, noteAnswer removes it
 * and recently reads it. An entry that has passed its deadline stops counting at once, but it
 * stays in the map until the target answers or forgetAll clears the map.
 */
#include "replication/UnansweredTargets.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>

namespace vta::replication {

namespace {

QMutex mutex;
QHash<QString, QDeadlineTimer> &remembered() {
    static QHash<QString, QDeadlineTimer> targets;
    return targets;
}

QString keyOf(const ReplicationTarget &target) {
    // Example: server "host:1433" with database " ventas " gives the key "HOST/VENTAS", so the
    // port, surrounding blanks and letter case never make two keys for one target.
    return (target.server.section(QLatin1Char(':'), 0, 0).trimmed() + QLatin1Char('/') +
            target.database.trimmed())
        .toUpper();
}

} // namespace

bool UnansweredTargets::recently(const ReplicationTarget &target) {
    const QMutexLocker lock(&mutex);
    const auto found = remembered().constFind(keyOf(target));
    return found != remembered().constEnd() && !found->hasExpired();
}

void UnansweredTargets::noteFailure(const ReplicationTarget &target, std::chrono::milliseconds lasted) {
    // A quick failure returns here without taking the lock, so a refused connection never touches
    // the map.
    if (lasted < kLongWait)
        return;
    const QMutexLocker lock(&mutex);
    // Inserting replaces any earlier entry for the same key, so each long failure restarts the
    // full minute.
    remembered().insert(keyOf(target), QDeadlineTimer(kMemory));
}

void UnansweredTargets::noteAnswer(const ReplicationTarget &target) {
    const QMutexLocker lock(&mutex);
    remembered().remove(keyOf(target));
}

void UnansweredTargets::forgetAll() {
    const QMutexLocker lock(&mutex);
    remembered().clear();
}

} // namespace vta::replication
