// The company's database failing under the replication's own reads of the saved row: the
// session a delivery reads with ended by the server's administrator, or the whole company
// server stopped, while the targets wait for the row. The deliveries are kept with the real
// reason, never settled as "the row is gone", the program goes on, and the row reaches every
// target once the company can be read again. Then the targets of one save on different
// engines at once (database files, server databases, a listener that never answers, a
// refused connection, a table that refuses the update): every target that can take the row
// holds it, and what went wrong is told in the order of the terminal table.
//
// The company lives on a PostgreSQL server of the test's own, to end its sessions and to
// stop it.

#include "PrivatePgServer.h"
#include "replication/ReplicationCompany.h"

#include "app/DatabaseScripts.h"
#include "common/RecordingUi.h"
#include "common/SilentServer.h"
#include "common/UiWithInterlude.h"
#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"
#include "platform/ui/MessageFlags.h"
#include "replication/GroupReplication.h"
#include "replication/PendingDeliveries.h"
#include "replication/UnansweredTargets.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace vta;
using namespace vta::replication;
using vta::test::RecordingUi;
using vta::test::UiWithInterlude;

namespace {

const QString kPv1 = QStringLiteral("DEMO_PV1");
const QString kPv2 = QStringLiteral("DEMO_PV2");
const QString kGroup = QStringLiteral("DEMO_GRUPO");
const QString kNotConnected = QStringLiteral("No se pudo conectar al Punto de ventas ");
const QString kReadFailed = QStringLiteral("no se pudo leer la fila en la base de la empresa");

ReplicationResults replicateTechnician(const QString &code) {
    QString table = QStringLiteral("V_TA_TECNICOS");
    qint32 operation = 1;
    QString key = sql::textLiteral(code);
    QString empty2, empty3, empty4, empty5, empty6, condition, reserved;
    bool reservedFlag = false;
    return replicateRow(table, operation, key, empty2, empty3, empty4, empty5, empty6, condition, reserved,
                        reservedFlag);
}

// The technician's name in a database of the server named `server` (an alias of the INI).
QString nameIn(const QString &server, const QString &database, const QString &code) {
    ado::Connection connection;
    connection.Open(
        QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%2;Pwd=%2;").arg(server, database));
    ado::Recordset rs;
    rs.Open(
        QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = %1").arg(sql::textLiteral(code)),
        connection);
    const QString name = rs.Eof() ? QString() : rs.Fields()[0].Value().toString();
    rs.Close();
    connection.Close();
    return name;
}

const TargetResult *resultFor(const ReplicationResults &results, const QString &database) {
    for (const TargetResult &result : results)
        if (result.database.compare(database, Qt::CaseInsensitive) == 0 && !result.retried)
            return &result;
    return nullptr;
}

// Calls `action` once, on the interface thread, as soon as `ready` holds: while the
// replication waits for its workers, the window's events still run.
class WhenReady : public QObject {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> action)
        : m_ready(std::move(ready))
        , m_action(std::move(action)) {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_done || !m_ready())
                return;
            m_done = true;
            m_timer.stop();
            m_action();
        });
        m_timer.start();
    }
    bool done() const { return m_done; }

private:
    std::function<bool()> m_ready;
    std::function<void()> m_action;
    QTimer m_timer;
    bool m_done = false;
};

} // namespace

class TestReplicationSourceFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void companySessionEndedWhileReadingKeepsTheDeliveries();
    void companyServerStoppedWhileReadingKeepsTheDeliveries();
    void targetsOnEveryEngineAtOnceEndInTheTerminalTablesOrder();

private:
    void saveAndReplicateFirst(const QString &code, const QString &name);
    void expectKeptWithTheirReason(const ReplicationResults &results, const QString &code);
    void expectDeliveredOnceReadable(const QString &code, const QString &name);

    PrivatePgServer m_server;
    PgTestServer m_client;
    std::unique_ptr<UiWithInterlude> m_ui;
    std::unique_ptr<ReplicationCompany> m_company;
};

void TestReplicationSourceFaults::initTestCase() {
    QString why;
    QVERIFY2(m_server.start(&why), qPrintable(why));
    // The demo company, its terminals and its group database are made on this server.
    qputenv("VTA_PGTEST_ENV", m_server.envFile().toLocal8Bit());
    QVERIFY2(m_client.load(&why, m_server.envFile()), qPrintable(why));
}

void TestReplicationSourceFaults::init() {
    m_company.reset();
    UnansweredTargets::forgetAll();
    m_ui = std::make_unique<UiWithInterlude>();
    m_company = std::make_unique<ReplicationCompany>(DemoSession::Engine::Postgres);
    QVERIFY2(m_company->isValid(), qPrintable(m_company->why()));
}

void TestReplicationSourceFaults::cleanup() {
    QString why;
    m_server.resume(&why); // a test that failed half way leaves the server running again
    const QStringList problems = m_ui->problems();
    m_company.reset();
    m_ui.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The technician saved and sent everywhere, then changed in the company only: every target
// holds the older name, and the next replication has to read the newer one.
void TestReplicationSourceFaults::saveAndReplicateFirst(const QString &code, const QString &name) {
    m_company->addTechnician(code, name);
    const ReplicationResults first = replicateTechnician(code);
    for (const QString &database : {kPv1, kPv2, kGroup})
        QCOMPARE(m_company->technicianName(database, code).toString(), name);
    m_company->demo().execute(
        QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = %1 WHERE IdTecnico = %2")
            .arg(sql::textLiteral(name + QStringLiteral(" Díaz")), sql::textLiteral(code)));
}

void TestReplicationSourceFaults::expectKeptWithTheirReason(const ReplicationResults &results,
                                                            const QString &code) {
    QVERIFY(m_company->demo().exits.isEmpty()); // the program goes on
    for (const QString &database : {kPv1, kPv2, kGroup}) {
        const TargetResult *result = resultFor(results, database);
        QVERIFY2(result, qPrintable(database));
        QCOMPARE(result->outcome, TargetResult::Outcome::Failed);
        QVERIFY2(result->reason.startsWith(kReadFailed), qPrintable(result->reason));
        QVERIFY(result->recorded);
    }
    const QList<PendingDelivery> pending = PendingDeliveries().entries();
    QCOMPARE(pending.size(), 3);
    for (const PendingDelivery &entry : pending) {
        QVERIFY2(entry.reason.startsWith(kReadFailed), qPrintable(entry.reason));
        QCOMPARE(entry.attempts, 1);
    }
    for (const QString &database : {kPv1, kPv2, kGroup})
        QVERIFY(!m_company->technicianName(database, code).toString().endsWith(QStringLiteral("Díaz")));
}

void TestReplicationSourceFaults::expectDeliveredOnceReadable(const QString &code, const QString &name) {
    const ReplicationResults retried = retryPendingDeliveries();
    QCOMPARE(retried.size(), 3);
    for (const TargetResult &result : retried)
        QCOMPARE(result.outcome, TargetResult::Outcome::Delivered);
    for (const QString &database : {kPv1, kPv2, kGroup})
        QCOMPARE(m_company->technicianName(database, code).toString(), name + QStringLiteral(" Díaz"));
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestReplicationSourceFaults::companySessionEndedWhileReadingKeepsTheDeliveries() {
    saveAndReplicateFirst(QStringLiteral("  81"), QStringLiteral("Rita Sosa"));
    std::optional<LockedTechnicians> lock(std::in_place, m_client);
    QString why;
    QVERIFY2(lock->hold(&why), qPrintable(why));
    // Once the three targets' reads of the row wait for the lock, the administrator ends
    // the sessions they read with.
    WhenReady endReaders([&] { return lock->waitingReaders().size() == 3; },
                         [&] {
                             for (const QString &pid : lock->waitingReaders())
                                 m_client.query(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
                         });
    // The session comes back, the read still fails, and the data layer's question about it
    // is answered by then (neither answer sends anything again): one per target.
    for (int n = 0; n < 3; ++n)
        m_ui->expectMessage(answer::Abort, QStringLiteral("Ha ocurrido el Siguiente Error"));
    const ReplicationResults results = replicateTechnician(QStringLiteral("  81"));
    QVERIFY(endReaders.done());
    expectKeptWithTheirReason(results, QStringLiteral("  81"));

    lock.reset();
    expectDeliveredOnceReadable(QStringLiteral("  81"), QStringLiteral("Rita Sosa"));
}

void TestReplicationSourceFaults::companyServerStoppedWhileReadingKeepsTheDeliveries() {
    saveAndReplicateFirst(QStringLiteral("  82"), QStringLiteral("Hugo Paz"));
    std::optional<LockedTechnicians> lock(std::in_place, m_client);
    QString why;
    QVERIFY2(lock->hold(&why), qPrintable(why));
    // Halted, not stopped in good order: a fast stop may end the lock's holder first, and a
    // reader given the lock would then read the row before its own end.
    WhenReady stop([&] { return lock->waitingReaders().size() == 3; },
                   [&] { QVERIFY2(m_server.halt(&why), qPrintable(why)); });
    // The readers' sessions cannot come back: they give up without asking and without
    // ending the program. The program's own session is asked about once the attempts are
    // over; the operator retries when the server is back.
    m_ui->expectMessage(answer::Yes, QStringLiteral("Se perdio la conexion con la base de datos"));
    m_ui->during(QStringLiteral("Se perdio la conexion"),
                 [&] { QVERIFY2(m_server.resume(&why), qPrintable(why)); });
    const ReplicationResults results = replicateTechnician(QStringLiteral("  82"));
    QVERIFY(stop.done());
    expectKeptWithTheirReason(results, QStringLiteral("  82"));

    lock.reset();
    expectDeliveredOnceReadable(QStringLiteral("  82"), QStringLiteral("Hugo Paz"));
}

void TestReplicationSourceFaults::targetsOnEveryEngineAtOnceEndInTheTerminalTablesOrder() {
    ReplicationCompany &company = *m_company;
    DemoSession &demo = company.demo();
    // Terminals on database files of a folder of their own, beside the two on the server.
    QTemporaryDir files;
    QVERIFY(files.isValid());
    company.setServerAlias(QStringLiteral("ARCHIVOS"), QStringLiteral("sqlite:") + files.path());
    for (const QString &name :
         {QStringLiteral("DEMO_AR1"), QStringLiteral("DEMO_AR2"), QStringLiteral("DEMO_AR3")})
        app::createDatabaseFromScripts(QStringLiteral("ARCHIVOS"), name,
                                       {QStringLiteral(VTA_DB_DIR "/schema.sql")});
    SilentServer silent(SilentServer::Kind::NeverAnswers);
    QVERIFY2(silent.isReady(), qPrintable(silent.errorString()));
    company.setServerAlias(QStringLiteral("MUDO"),
                           QStringLiteral("postgresql:%1:%2").arg(silent.host()).arg(silent.port()));
    company.setServerAlias(QStringLiteral("CAIDO"),
                           QStringLiteral("postgresql:127.0.0.1:%1").arg(refusingPort()));

    // In code order: the silent one first (the last to end), a file, the server's first
    // terminal whose table refuses the update, a file, a refused connection, the server's
    // second terminal, a file; then the group.
    struct Terminal {
        const char *server;
        const char *database;
        const char *name;
    };
    const QList<Terminal> terminals = {
        {"MUDO", "DEMO_MUDO", "Caja apagada"},     {"ARCHIVOS", "DEMO_AR1", "Archivo uno"},
        {"DEMO", "DEMO_PV1", "Mostrador"},         {"ARCHIVOS", "DEMO_AR2", "Archivo dos"},
        {"CAIDO", "DEMO_CAIDO", "Caja rechazada"}, {"DEMO", "DEMO_PV2", "Sucursal"},
        {"ARCHIVOS", "DEMO_AR3", "Archivo tres"},
    };
    demo.execute(QStringLiteral("DELETE FROM V_TA_TPV"));
    for (qsizetype n = 0; n < terminals.size(); ++n)
        demo.execute(
            QStringLiteral("INSERT INTO V_TA_TPV (Codigo, Descripcion, Server, Dbname, Usuario, INTERNET, "
                           "BAJA, CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, "
                           "OL_ExceptoCuentas, OL_ExceptoTablas) VALUES (%1, %2, %3, %4, %4, 0, 0, 0, 0, "
                           "0, 0, 0)")
                .arg(sql::textLiteral(QStringLiteral("%1").arg(n + 1, 4)),
                     sql::textLiteral(QString::fromLatin1(terminals[n].name)),
                     sql::textLiteral(QString::fromLatin1(terminals[n].server)),
                     sql::textLiteral(QString::fromLatin1(terminals[n].database))));
    const QString code = QStringLiteral("  83");
    company.addTechnician(code, QStringLiteral("Antiguo"), kPv1);
    m_client.query("ALTER TABLE v_ta_tecnicos DROP COLUMN cargo", kPv1.toLower());
    const qint64 errorsBefore = demo.scalar("SELECT COUNT(*) FROM AUX_ERR").toLongLong();

    const QStringList names = {QStringLiteral("Eva Luna"), QStringLiteral("Eva Luna Ríos")};
    for (const QString &name : names) {
        if (name == names.first())
            company.addTechnician(code, name);
        else
            demo.execute(QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = %1 WHERE IdTecnico = %2")
                             .arg(sql::textLiteral(name), sql::textLiteral(code)));
        m_ui->expectMessage(answer::Ok, kNotConnected + QStringLiteral("Caja apagada"));
        m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo actualizar la base de datos DEMO_PV1"),
                            QStringLiteral("Atención"));
        m_ui->expectMessage(answer::Ok, kNotConnected + QStringLiteral("Caja rechazada"));
        const ReplicationResults results = replicateTechnician(code);
        QCOMPARE(m_ui->pendingExpectations(), 0);

        const QList<Terminal> holding = {
            terminals[1], terminals[3], terminals[5], terminals[6], {"DEMO", "DEMO_GRUPO", ""}};
        for (const Terminal &target : holding) {
            const TargetResult *result = resultFor(results, QLatin1String(target.database));
            QVERIFY2(result, target.database);
            QCOMPARE(result->outcome, TargetResult::Outcome::Delivered);
            QCOMPARE(nameIn(QLatin1String(target.server), QLatin1String(target.database), code), name);
        }
        for (const char *database : {"DEMO_MUDO", "DEMO_PV1", "DEMO_CAIDO"})
            QCOMPARE(resultFor(results, QLatin1String(database))->outcome, TargetResult::Outcome::Failed);
        // The silent one is not waited for again by the second save.
        if (name == names.last())
            QCOMPARE(resultFor(results, QStringLiteral("DEMO_MUDO"))->reason,
                     QStringLiteral("no respondió hace menos de un minuto"));
        QCOMPARE(company.technicianName(kPv1, code).toString(), QStringLiteral("Antiguo"));
    }
    // One error-table row per refused update, and every terminal's state as its login found it.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM AUX_ERR").toLongLong(), errorsBefore + 2);
    const QList<QList<Variant>> states =
        demo.rows(QStringLiteral("SELECT Dbname, CONECTADO FROM V_TA_TPV ORDER BY Codigo"));
    QCOMPARE(states.size(), terminals.size());
    for (const QList<Variant> &state : states) {
        const QString database = state.value(0).toString().trimmed();
        const bool answers =
            database != QStringLiteral("DEMO_MUDO") && database != QStringLiteral("DEMO_CAIDO");
        QCOMPARE(state.value(1).toBool(), answers);
    }
}

QTEST_MAIN(TestReplicationSourceFaults)
#include "TestReplicationSourceFaults.moc"
