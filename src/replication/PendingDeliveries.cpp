/*
 * Keeps failed deliveries as a JSON array in one file, in the application folder or a given
 * folder. Reads take no lock, because the file is only ever replaced whole. Every change goes
 * through edit: it takes a lock file, reads the list, lets a callback change it, then writes a
 * synced copy and renames it over the old one. An unreadable list is renamed aside with a
 * timestamp, remembered in m_keptAside, and replaced by an empty list. add gives entries fresh ids
 * and folds in older ones for the same row and target; apply drops settled ids and counts
 * failures.
 */
#include "replication/PendingDeliveries.h"

#include "platform/support/AppFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include <optional>

namespace vta::replication {

namespace {

constexpr char kFileName[] = "pending-replication.json";
// QLockFile::tryLock takes milliseconds, so a read or edit waits up to ten seconds for the lock.
constexpr int kLockWaitMs = 10000;

// A random UUID without braces; apply matches entries by this text.
QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// These keys are the ones fromJson reads back; a key renamed on one side only would leave that
// field blank on reading.
QJsonObject toJson(const PendingDelivery &delivery) {
    const ReplicationTarget &t = delivery.target;
    const RowChange &c = delivery.change;
    return QJsonObject{
        {QStringLiteral("id"), delivery.id},
        {QStringLiteral("kind"),
         t.kind == TargetResult::Kind::Group ? QStringLiteral("group") : QStringLiteral("terminal")},
        {QStringLiteral("name"), t.name},
        {QStringLiteral("terminal"), t.terminalCode},
        {QStringLiteral("server"), t.server},
        {QStringLiteral("database"), t.database},
        {QStringLiteral("user"), t.user},
        {QStringLiteral("mask"), t.mask},
        {QStringLiteral("table"), c.table},
        {QStringLiteral("operation"), c.operation},
        {QStringLiteral("keys"), QJsonArray::fromStringList(c.keyValues)},
        {QStringLiteral("condition"), c.condition},
        {QStringLiteral("since"), delivery.since.toString(Qt::ISODateWithMs)},
        {QStringLiteral("attempts"), delivery.attempts},
        {QStringLiteral("reason"), delivery.reason},
    };
}

// Missing keys read as defaults: empty strings, zero for operation and attempts, and an invalid
// since.
PendingDelivery fromJson(const QJsonObject &o) {
    PendingDelivery d;
    d.id = o.value(QStringLiteral("id")).toString();
    // An entry written before entries had an identity gets one from its content, the same
    // at every read.
    if (d.id.isEmpty())
        d.id = QString::fromLatin1(QCryptographicHash::hash(QJsonDocument(o).toJson(QJsonDocument::Compact),
                                                            QCryptographicHash::Sha1)
                                       .toHex());
    // Any kind text but "group", a missing one included, reads as a terminal.
    d.target.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String("group")
                        ? TargetResult::Kind::Group
                        : TargetResult::Kind::Terminal;
    d.target.name = o.value(QStringLiteral("name")).toString();
    d.target.terminalCode = o.value(QStringLiteral("terminal")).toString();
    d.target.server = o.value(QStringLiteral("server")).toString();
    d.target.database = o.value(QStringLiteral("database")).toString();
    d.target.user = o.value(QStringLiteral("user")).toString();
    d.target.mask = o.value(QStringLiteral("mask")).toString();
    d.change.table = o.value(QStringLiteral("table")).toString();
    d.change.operation = o.value(QStringLiteral("operation")).toInt();
    for (const QJsonValue &key : o.value(QStringLiteral("keys")).toArray())
        d.change.keyValues << key.toString();
    d.change.condition = o.value(QStringLiteral("condition")).toString();
    d.since = QDateTime::fromString(o.value(QStringLiteral("since")).toString(), Qt::ISODateWithMs);
    d.attempts = o.value(QStringLiteral("attempts")).toInt();
    d.reason = o.value(QStringLiteral("reason")).toString();
    return d;
}

// The same row of the same table in the same target database.
bool sameRowAndTarget(const PendingDelivery &a, const PendingDelivery &b) {
    // Operation, terminal code, user and name are not compared, so a later change to a row
    // replaces an earlier pending one for the same server and database, whatever its operation.
    // Key values and condition must match exactly, case included.
    return a.target.kind == b.target.kind &&
           a.target.server.compare(b.target.server, Qt::CaseInsensitive) == 0 &&
           a.target.database.compare(b.target.database, Qt::CaseInsensitive) == 0 &&
           a.change.table.compare(b.change.table, Qt::CaseInsensitive) == 0 &&
           a.change.keyValues == b.change.keyValues && a.change.condition == b.change.condition;
}

// The entries of the list; nothing when the file exists but cannot be read as a list.
std::optional<QList<PendingDelivery>> readList(const QString &path) {
    QFile file(path);
    QList<PendingDelivery> list;
    // No file yet is an empty list, not a failure, so a first use needs nothing on disk.
    if (!file.exists())
        return list;
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    for (const QJsonValue &entry : document.array()) {
        // One entry that is not an object rejects the whole file, not just that entry.
        if (!entry.isObject())
            return std::nullopt;
        list << fromJson(entry.toObject());
    }
    return list;
}

bool syncFolder(const QString &folder) {
    // Opens the folder itself so it can be fsynced, which makes a rename inside it last through a
    // power cut; false if either step fails.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Written whole to a new file, synced, and renamed over the list: the list on the disk is
// always either the old one or the new one, also after a power cut.
bool writeList(const QString &path, const QList<PendingDelivery> &list) {
    QJsonArray array;
    for (const PendingDelivery &delivery : list)
        array.append(toJson(delivery));
    const QByteArray bytes = QJsonDocument(array).toJson();
    // The new copy sits beside the list, so the rename stays within one folder.
    const QString newPath = path + PendingDeliveries::newListSuffix();
    QFile file(newPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write, a failed flush or a failed fsync all count as not written, and the old list
    // stays as it was.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written ||
        ::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(newPath);
        return false;
    }
    // After a successful rename the result is the folder sync's: false here means the new list is
    // in place but its rename may not yet be durable.
    return syncFolder(QFileInfo(path).absolutePath());
}

// Moves an unreadable list out of the way under a name of its own; the new name.
QString moveAside(const QString &path) {
    // The suffix plus a timestamp down to milliseconds names each copy set aside; an empty result
    // means the rename failed and the file stayed.
    const QString aside = path + PendingDeliveries::asideSuffix() +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace

PendingDeliveries::PendingDeliveries(QString folder)
    : m_folder(folder.isEmpty() ? support::applicationFolder() : std::move(folder)) {}

QString PendingDeliveries::filePath() const {
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

QString PendingDeliveries::asideSuffix() {
    return QStringLiteral(".ilegible-");
}

QString PendingDeliveries::newListSuffix() {
    return QStringLiteral(".nueva");
}

PendingListRead PendingDeliveries::read() const {
    // The list is only ever replaced whole, so a reader needs no lock, but moving an
    // unreadable one aside does.
    if (std::optional<QList<PendingDelivery>> list = readList(filePath()))
        return {*list, {}};
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    // If the lock cannot be had in time, the result is an empty list with nothing kept aside,
    // which looks like no pending deliveries.
    if (!lock.tryLock(kLockWaitMs))
        return {};
    // Read again under the lock: another process may already have moved the bad file aside and
    // written a new list, which must not be moved too.
    if (std::optional<QList<PendingDelivery>> list = readList(filePath()))
        return {*list, {}};
    return {{}, moveAside(filePath())};
}

QList<PendingDelivery> PendingDeliveries::entries() const {
    PendingListRead found = read();
    // Only a non-empty path is stored, so a later clean read does not forget an earlier copy set
    // aside.
    if (!found.keptAside.isEmpty())
        m_keptAside = found.keptAside;
    return found.entries;
}

template <typename Change> bool PendingDeliveries::edit(Change change) {
    QDir().mkpath(m_folder);
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return false;
    std::optional<QList<PendingDelivery>> list = readList(filePath());
    if (!list) {
        // Kept for whoever can mend it; the list starts again.
        m_keptAside = moveAside(filePath());
        // If the bad list cannot be moved, nothing is written, so it is never overwritten.
        if (m_keptAside.isEmpty())
            return false;
        list.emplace();
    }
    // A callback that reports no change skips the write and counts as success.
    if (!change(*list))
        return true; // nothing changed: nothing to write
    return writeList(filePath(), *list);
}

bool PendingDeliveries::add(QList<PendingDelivery> &deliveries) {
    for (PendingDelivery &delivery : deliveries) {
        // Every delivery gets a new id, replacing any it had. Since `deliveries` is a reference,
        // the caller sees these ids and times even when the edit then fails.
        delivery.id = newId();
        if (!delivery.since.isValid())
            delivery.since = QDateTime::currentDateTime();
    }
    return edit([&](QList<PendingDelivery> &list) {
        for (PendingDelivery &delivery : deliveries) {
            for (const PendingDelivery &old : std::as_const(list)) {
                if (!sameRowAndTarget(old, delivery))
                    continue;
                // The new entry keeps the earlier since and the larger attempt count: an older
                // entry with 3 attempts turns a new one with 0 into 3.
                delivery.since = std::min(delivery.since, old.since.isValid() ? old.since : delivery.since);
                delivery.attempts = std::max(delivery.attempts, old.attempts);
            }
            // The old entries go and the merged one is appended at the end; a second delivery in
            // the same call for the same row and target replaces the first.
            list.removeIf([&](const PendingDelivery &old) { return sameRowAndTarget(old, delivery); });
            list.append(delivery);
        }
        return true;
    });
}

bool PendingDeliveries::apply(const QStringList &settled, const QList<QPair<QString, QString>> &failures) {
    // Nothing asked means no lock is taken and the file is not touched.
    if (settled.isEmpty() && failures.isEmpty())
        return true;
    return edit([&](QList<PendingDelivery> &list) {
        bool changed =
            list.removeIf([&](const PendingDelivery &old) { return settled.contains(old.id); }) > 0;
        // A failure whose id is unknown, or was settled in this same call, changes nothing; if
        // nothing changed at all, the file is left as it was.
        for (const auto &[id, reason] : failures) {
            for (PendingDelivery &entry : list) {
                if (entry.id != id)
                    continue;
                ++entry.attempts;
                entry.reason = reason;
                changed = true;
            }
        }
        return changed;
    });
}

bool PendingDeliveries::settle(const QStringList &ids) {
    return apply(ids, {});
}

bool PendingDeliveries::settle(const QString &id) {
    return settle(QStringList{id});
}

// Raises the entry's attempts by one and replaces its reason.
bool PendingDeliveries::noteFailure(const QString &id, const QString &reason) {
    return apply({}, {{id, reason}});
}

} // namespace vta::replication
