#include "RestorePoint.h"

#include "platform/odbc/PgTestServer.h"

namespace vta::test {

namespace {

const QString kSchema = QStringLiteral("vta_restore_point");

QString copyOf(qsizetype index) {
    return QStringLiteral("%1.t%2").arg(kSchema).arg(index);
}

// Runs the statements on one database as the server's superuser; false with the reason.
bool run(const QString &statements, const QString &database, QString *why) {
    PgTestServer server;
    if (!server.load(why))
        return false;
    QString error;
    server.query(statements, database, &error);
    if (error.isEmpty())
        return true;
    *why = QStringLiteral("%1: %2").arg(database, error);
    return false;
}

} // namespace

RestorePoint::~RestorePoint() {
    discard();
}

bool RestorePoint::take(const QStringList &databases, QString *why) {
    discard();
    PgTestServer server;
    if (!server.load(why))
        return false;
    for (const QString &name : databases) {
        Database database{name.toLower(), {}};
        QString error;
        database.tables = server.query(
            QStringLiteral("SELECT format('%I.%I', table_schema, table_name) FROM information_schema.tables "
                           "WHERE table_type = 'BASE TABLE' AND table_schema NOT IN ('pg_catalog', "
                           "'information_schema', '%1') ORDER BY 1")
                .arg(kSchema),
            database.name, &error);
        if (!error.isEmpty()) {
            *why = QStringLiteral("%1: %2").arg(database.name, error);
            return false;
        }
        QString copy = QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;").arg(kSchema);
        for (qsizetype i = 0; i < database.tables.size(); ++i)
            copy += QStringLiteral(" CREATE TABLE %1 AS TABLE %2;").arg(copyOf(i), database.tables.at(i));
        if (!run(copy, database.name, why))
            return false;
        m_databases.append(database);
    }
    return true;
}

bool RestorePoint::restore(QString *why) const {
    for (const Database &database : m_databases) {
        // Foreign keys and triggers stay quiet while the rows go back: the set put back is
        // the one that satisfied them. A session of the program that still holds a lock
        // makes the restore fail rather than wait.
        QString statements =
            QStringLiteral("SET lock_timeout = '10s'; SET session_replication_role = replica;");
        for (qsizetype i = 0; i < database.tables.size(); ++i)
            statements +=
                QStringLiteral(" DELETE FROM %1; INSERT INTO %1 OVERRIDING SYSTEM VALUE SELECT * FROM %2;")
                    .arg(database.tables.at(i), copyOf(i));
        if (!run(statements, database.name, why))
            return false;
    }
    return true;
}

void RestorePoint::discard() {
    QString ignored;
    for (const Database &database : std::as_const(m_databases))
        run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(kSchema), database.name, &ignored);
    m_databases.clear();
}

} // namespace vta::test
