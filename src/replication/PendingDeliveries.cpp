#include "replication/PendingDeliveries.h"

#include "platform/support/AppFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

namespace vta::replication {

namespace {

constexpr char kFileName[] = "pending-replication.json";
constexpr int kLockWaitMs = 10000;

QJsonObject toJson(const PendingDelivery &delivery) {
    const ReplicationTarget &t = delivery.target;
    const RowChange &c = delivery.change;
    return QJsonObject{
        {QStringLiteral("kind"),
         t.kind == TargetResult::Kind::Group ? QStringLiteral("group") : QStringLiteral("terminal")},
        {QStringLiteral("name"), t.name},
        {QStringLiteral("server"), t.server},
        {QStringLiteral("database"), t.database},
        {QStringLiteral("user"), t.user},
        {QStringLiteral("mask"), t.mask},
        {QStringLiteral("table"), c.table},
        {QStringLiteral("operation"), c.operation},
        {QStringLiteral("keys"), QJsonArray::fromStringList(c.keyValues)},
        {QStringLiteral("condition"), c.condition},
        {QStringLiteral("reason"), delivery.reason},
    };
}

PendingDelivery fromJson(const QJsonObject &o) {
    PendingDelivery d;
    d.target.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String("group")
                        ? TargetResult::Kind::Group
                        : TargetResult::Kind::Terminal;
    d.target.name = o.value(QStringLiteral("name")).toString();
    d.target.server = o.value(QStringLiteral("server")).toString();
    d.target.database = o.value(QStringLiteral("database")).toString();
    d.target.user = o.value(QStringLiteral("user")).toString();
    d.target.mask = o.value(QStringLiteral("mask")).toString();
    d.change.table = o.value(QStringLiteral("table")).toString();
    d.change.operation = o.value(QStringLiteral("operation")).toInt();
    for (const QJsonValue &key : o.value(QStringLiteral("keys")).toArray())
        d.change.keyValues << key.toString();
    d.change.condition = o.value(QStringLiteral("condition")).toString();
    d.reason = o.value(QStringLiteral("reason")).toString();
    return d;
}

// The same row of the same table in the same target database.
bool sameRowAndTarget(const PendingDelivery &a, const PendingDelivery &b) {
    return a.target.kind == b.target.kind &&
           a.target.server.compare(b.target.server, Qt::CaseInsensitive) == 0 &&
           a.target.database.compare(b.target.database, Qt::CaseInsensitive) == 0 &&
           a.change.table.compare(b.change.table, Qt::CaseInsensitive) == 0 &&
           a.change.keyValues == b.change.keyValues && a.change.condition == b.change.condition;
}

QList<PendingDelivery> readList(const QString &path) {
    QFile file(path);
    QList<PendingDelivery> list;
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QJsonValue &entry : QJsonDocument::fromJson(file.readAll()).array())
        list << fromJson(entry.toObject());
    return list;
}

bool writeList(const QString &path, const QList<PendingDelivery> &list) {
    QJsonArray array;
    for (const PendingDelivery &delivery : list)
        array.append(toJson(delivery));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(array).toJson());
    return file.commit();
}

} // namespace

PendingDeliveries::PendingDeliveries(QString folder)
    : m_folder(folder.isEmpty() ? support::applicationFolder() : std::move(folder)) {}

QString PendingDeliveries::filePath() const {
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

QList<PendingDelivery> PendingDeliveries::entries() const {
    // The list is only ever replaced whole, so a reader needs no lock.
    return readList(filePath());
}

template <typename Change> bool PendingDeliveries::edit(Change change) {
    QDir().mkpath(m_folder);
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return false;
    QList<PendingDelivery> list = readList(filePath());
    if (!change(list))
        return true; // nothing changed: nothing to write
    return writeList(filePath(), list);
}

bool PendingDeliveries::remember(const PendingDelivery &delivery) {
    return edit([&](QList<PendingDelivery> &list) {
        list.removeIf([&](const PendingDelivery &old) { return sameRowAndTarget(old, delivery); });
        list.append(delivery);
        return true;
    });
}

bool PendingDeliveries::forget(const PendingDelivery &delivery) {
    return edit([&](QList<PendingDelivery> &list) {
        return list.removeIf([&](const PendingDelivery &old) {
            return sameRowAndTarget(old, delivery) && old.change.operation == delivery.change.operation;
        }) > 0;
    });
}

} // namespace vta::replication
