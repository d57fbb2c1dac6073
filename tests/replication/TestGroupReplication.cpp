// The replication of a saved technician to the demo company's terminals and group
// database, on real databases: SQLite files, or (in the test's PostgreSQL run) the private
// PostgreSQL server of the test run.
#include "ReplicationCompany.h"

#include "common/EngineOfRun.h"
#include "common/RecordingUi.h"
#include "common/SilentServer.h"
#include "common/UiWithInterlude.h"
#include "platform/ado/sqlite/SqliteDatabaseFiles.h"
#include "platform/odbc/PgTestServer.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/ui/MessageFlags.h"
#include "replication/GroupReplication.h"
#include "replication/PendingDeliveries.h"
#include "replication/ReplicationStatus.h"
#include "replication/UnansweredTargets.h"

#include "app/DatabaseScripts.h"
#include "data/DB_Dll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using namespace vta;
using namespace vta::replication;
using vta::test::RecordingUi;
using vta::test::UiWithInterlude;

namespace {

const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();

const QString kPv1 = QStringLiteral("DEMO_PV1");
const QString kPv2 = QStringLiteral("DEMO_PV2");
const QString kGroup = QStringLiteral("DEMO_GRUPO");
const QString kPv1Name = QStringLiteral("Punto de venta mostrador Rosario");
const QString kPv2Name = QStringLiteral("Punto de venta sucursal Funes");
const QString kNotConnected = QStringLiteral("No se pudo conectar al Punto de ventas ");

// The call the technicians window makes after its save.
ReplicationResults replicate(QString table, qint32 operation, QString key1, QString condition = {}) {
    QString empty2, empty3, empty4, empty5, empty6, reserved;
    bool reservedFlag = false;
    return replicateRow(table, operation, key1, empty2, empty3, empty4, empty5, empty6, condition, reserved,
                        reservedFlag);
}

ReplicationResults replicateTechnician(const QString &code, qint32 operation = 1) {
    return replicate(QStringLiteral("V_TA_TECNICOS"), operation, sql::textLiteral(code));
}

const TargetResult *resultFor(const ReplicationResults &results, const QString &database) {
    for (const TargetResult &result : results)
        if (result.database.compare(database, Qt::CaseInsensitive) == 0 && !result.retried)
            return &result;
    return nullptr;
}

void setting(ReplicationCompany &company, const QString &key, const QString &value) {
    company.demo().execute(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = %1 WHERE Clave = %2")
                               .arg(sql::textLiteral(value), sql::textLiteral(key)));
}

// Changes a target's tables as another program would. On PostgreSQL it goes through the
// server's own client, so that nothing in this program hears of the change but the
// catalog itself; the embedded engine is reached through the program's connection.
void changeOutsideTheProgram(ReplicationCompany &company, const QStringList &statements,
                             const QString &database) {
    if (kEngine == DemoSession::Engine::Postgres) {
        PgTestServer server;
        QString error;
        QVERIFY2(server.load(&error), qPrintable(error));
        server.query(statements.join(QStringLiteral("; ")), database.toLower(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        return;
    }
    for (const QString &statement : statements)
        company.demo().execute(statement, database);
}

// A terminal whose server refuses every connection until it is pointed back at the demo's.
void stopTerminal(ReplicationCompany &company, const QString &database) {
    company.setServerAlias(QStringLiteral("CAIDO"),
                           QStringLiteral("postgresql:127.0.0.1:%1").arg(refusingPort()));
    company.demo().execute(QStringLiteral("UPDATE V_TA_TPV SET Server = 'CAIDO' WHERE Dbname = %1")
                               .arg(sql::textLiteral(database)));
}
void startTerminals(ReplicationCompany &company) {
    company.setServerAlias(QStringLiteral("CAIDO"), company.demoServerAlias());
}

// Another session of the company's database keeps the technicians from being read:
// on PostgreSQL a lock held by another client, on the embedded engine the table renamed by
// another program (its readers are never locked out). Undone by release().
class UnreadableTechnicians {
public:
    explicit UnreadableTechnicians(ReplicationCompany &company)
        : m_company(company) {}
    ~UnreadableTechnicians() { release(); }
    void hold() {
        if (kEngine == DemoSession::Engine::Postgres) {
            QVERIFY2(m_server.load(&m_why), qPrintable(m_why));
            m_lock = std::make_unique<LockedTechnicians>(m_server);
            QVERIFY2(m_lock->hold(&m_why), qPrintable(m_why));
        } else {
            m_company.demo().execute("ALTER TABLE V_TA_TECNICOS RENAME TO V_TA_TECNICOS_APARTE");
        }
        m_held = true;
    }
    void release() {
        if (!m_held)
            return;
        m_held = false;
        if (kEngine == DemoSession::Engine::Postgres)
            m_lock.reset();
        else
            m_company.demo().execute("ALTER TABLE V_TA_TECNICOS_APARTE RENAME TO V_TA_TECNICOS");
    }

private:
    ReplicationCompany &m_company;
    bool m_held = false;
    PgTestServer m_server;
    std::unique_ptr<LockedTechnicians> m_lock;
    QString m_why;
};

// `count` terminal databases DEMO_T01.. made empty from the company's schema, each the
// only active terminal row of that number; the group takes nothing.
QString terminalDatabase(int n) {
    return QStringLiteral("DEMO_T%1").arg(n, 2, 10, QLatin1Char('0'));
}
void makeTerminals(ReplicationCompany &company, int count) {
    const bool onPostgres = kEngine == DemoSession::Engine::Postgres;
    PgTestServer server;
    QString why;
    if (onPostgres)
        QVERIFY2(server.load(&why), qPrintable(why));
    company.demo().execute(QStringLiteral("DELETE FROM V_TA_TPV"));
    for (int n = 1; n <= count; ++n) {
        const QString name = terminalDatabase(n);
        if (onPostgres) {
            QVERIFY2(server.ensureLogin(name, name, &why), qPrintable(why));
            if (server.databaseExists(name))
                server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name.toLower()));
        }
        app::createDatabaseFromScripts(QStringLiteral("DEMO"), name,
                                       {QStringLiteral(VTA_DB_DIR "/schema.sql")});
        company.demo().execute(
            QStringLiteral(
                "INSERT INTO V_TA_TPV (Codigo, Descripcion, Server, Dbname, Usuario, INTERNET, BAJA, "
                "CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, "
                "OL_ExceptoTablas) VALUES (%1, %2, 'DEMO', %3, %3, 0, 0, 0, 0, 0, 0, 0)")
                .arg(sql::textLiteral(QStringLiteral("%1").arg(n, 4)),
                     sql::textLiteral(QStringLiteral("Terminal %1").arg(n)), sql::textLiteral(name)));
    }
    setting(company, QStringLiteral("GRP_DESHABILITADO"), QStringLiteral("1"));
}

// A terminal's database made anew by another program (a restore from a copy): every
// session it had is cut, and the technicians it held are gone.
void restoreTerminal(ReplicationCompany &company, const QString &database) {
    if (kEngine == DemoSession::Engine::Postgres) {
        PgTestServer server;
        QString why;
        QVERIFY2(server.load(&why), qPrintable(why));
        server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(database.toLower()),
                     QStringLiteral("postgres"), &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    } else {
        const QString folder = company.demoServerAlias().section(QLatin1Char(':'), 1);
        const QString file = ado::findDatabaseFile(folder, database);
        QVERIFY2(!file.isEmpty() && QFile::remove(file), qPrintable(folder));
    }
    app::createDatabaseFromScripts(QStringLiteral("DEMO"), database,
                                   {QStringLiteral(VTA_DB_DIR "/schema.sql")});
}

// The server's sessions on a database once they stopped coming and going (none on files).
QStringList settledSessions(const QString &database) {
    if (kEngine != DemoSession::Engine::Postgres)
        return {};
    PgTestServer server;
    QString why;
    if (!server.load(&why))
        return {why};
    const QString sql = QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = '%1' ORDER BY pid")
                            .arg(database.toLower());
    QStringList last = server.query(sql);
    for (int n = 0; n < 50; ++n) {
        QTest::qWait(100);
        const QStringList now = server.query(sql);
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

} // namespace

class TestGroupReplication : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newAndChangedTechnicianReachEveryTarget();
    void everySaveSendsTheRowAsTheCompanyHoldsItThen_data();
    void everySaveSendsTheRowAsTheCompanyHoldsItThen();
    void unreachableTerminalIsReportedAndTheOthersGetTheRow();
    void terminalExceptionSkipsTechniciansButNotConfiguration();
    void groupMaskAllowsOnlyInserts();
    void operationsThatSendNothing_data();
    void operationsThatSendNothing();
    void groupSettingsDecideWhetherTheGroupIsTried_data();
    void groupSettingsDecideWhetherTheGroupIsTried();
    void statementWithoutKeyIsNeverSent_data();
    void statementWithoutKeyIsNeverSent();
    void updateErrorIsRecordedAndShown();
    void targetTableWithAnotherColumn_data();
    void targetTableWithAnotherColumn();
    void stoppedServerGetsTheRowWhenRetried_data();
    void stoppedServerGetsTheRowWhenRetried();
    void targetTableChangedBetweenTwoReplications_data();
    void targetTableChangedBetweenTwoReplications();
    void newerVersionSavedMidReplicationEndsEverywhere();
    void failedReadOfTheCompanysRowKeepsTheDelivery();
    void deliveriesFollowTheCurrentTerminalTable_data();
    void deliveriesFollowTheCurrentTerminalTable();
    void groupDeliveriesFollowTheCurrentGroupSettings_data();
    void groupDeliveriesFollowTheCurrentGroupSettings();
    void pendingListTroubleIsToldAndNoRetryPromised_data();
    void pendingListTroubleIsToldAndNoRetryPromised();
    void twentyTerminalsWithThreeSilentAllEndRight();
    void nextSaveTakesTheKeptSessionsAndARestoredTerminalItsRow();
    void replayedDeleteLooksAtTheCompanysRow_data();
    void replayedDeleteLooksAtTheCompanysRow();

private:
    std::unique_ptr<ReplicationCompany> m_company;
    std::unique_ptr<UiWithInterlude> m_ui;
};

void TestGroupReplication::init() {
    m_company.reset(); // a failed test may have left its company behind
    UnansweredTargets::forgetAll();
    m_ui = std::make_unique<UiWithInterlude>();
    m_company = std::make_unique<ReplicationCompany>(kEngine);
    QVERIFY2(m_company->isValid(), qPrintable(m_company->why()));
}

void TestGroupReplication::cleanup() {
    const QStringList problems = m_ui->problems();
    m_company.reset();
    m_ui.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestGroupReplication::newAndChangedTechnicianReachEveryTarget() {
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  90"), QStringLiteral("Brian O'Brien"));

    const ReplicationResults inserted = replicateTechnician(QStringLiteral("  90"));
    QCOMPARE(inserted.size(), 3);
    for (const QString &database : {kPv1, kPv2, kGroup}) {
        QCOMPARE(company.technicianName(database, QStringLiteral("  90")).toString(),
                 QStringLiteral("Brian OBrien"));
        QVERIFY(resultFor(inserted, database));
        QCOMPARE(resultFor(inserted, database)->outcome, TargetResult::Outcome::Delivered);
    }
    QCOMPARE(company.demo()
                 .scalar("SELECT CostoHora FROM V_TA_TECNICOS WHERE IdTecnico = '  90'", kGroup)
                 .toDouble(),
             1234.5);
    QCOMPARE(replicationStatusText(inserted), QStringLiteral("Registro enviado a todos los destinos (3)."));

    // The technician is renamed and deleted (Baja) in the company: the targets follow.
    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Ana D''Angelo', CostoHora = 99.25, Baja = 1 "
                           "WHERE IdTecnico = '  90'");
    const ReplicationResults updated = replicateTechnician(QStringLiteral("  90"));
    for (const QString &database : {kPv1, kPv2, kGroup}) {
        QCOMPARE(company.technicianName(database, QStringLiteral("  90")).toString(),
                 QStringLiteral("Ana DAngelo"));
        QVERIFY(company.demo()
                    .scalar("SELECT Baja FROM V_TA_TECNICOS WHERE IdTecnico = '  90'", database)
                    .toBool());
        QCOMPARE(company.demo()
                     .scalar("SELECT CostoHora FROM V_TA_TECNICOS WHERE IdTecnico = '  90'", database)
                     .toDouble(),
                 99.25);
        QCOMPARE(resultFor(updated, database)->outcome, TargetResult::Outcome::Delivered);
    }
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::everySaveSendsTheRowAsTheCompanyHoldsItThen_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("name"); // empty: the row is no longer in the company
    QTest::newRow("renamed") << "UPDATE V_TA_TECNICOS SET Nombre = 'Tercero' WHERE IdTecnico = '  96'"
                             << "Tercero";
    QTest::newRow("deleted") << "DELETE FROM V_TA_TECNICOS WHERE IdTecnico = '  96'" << QString();
}

// Two saves in a row read the company's row with the same statement: the second one sends
// the row as it is at the second save, not as the first save read it.
void TestGroupReplication::everySaveSendsTheRowAsTheCompanyHoldsItThen() {
    QFETCH(QString, change);
    QFETCH(QString, name);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  96"), QStringLiteral("Primero"));
    replicateTechnician(QStringLiteral("  96"));
    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Segundo' WHERE IdTecnico = '  96'");
    replicateTechnician(QStringLiteral("  96"));
    for (const QString &database : {kPv1, kPv2, kGroup})
        QCOMPARE(company.technicianName(database, QStringLiteral("  96")).toString(),
                 QStringLiteral("Segundo"));

    company.demo().execute(change);
    const ReplicationResults results = replicateTechnician(QStringLiteral("  96"));
    QCOMPARE(results.size(), 3);
    for (const QString &database : {kPv1, kPv2, kGroup}) {
        QCOMPARE(company.technicianName(database, QStringLiteral("  96")).toString(),
                 name.isEmpty() ? QStringLiteral("Segundo") : name);
        QCOMPARE(resultFor(results, database)->outcome,
                 name.isEmpty() ? TargetResult::Outcome::NotSent : TargetResult::Outcome::Delivered);
    }
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::unreachableTerminalIsReportedAndTheOthersGetTheRow() {
    ReplicationCompany &company = *m_company;
    SilentServer silent(SilentServer::Kind::NeverAnswers);
    QVERIFY2(silent.isReady(), qPrintable(silent.errorString()));
    company.setServerAlias(QStringLiteral("MUDO"),
                           QStringLiteral("postgresql:%1:%2").arg(silent.host()).arg(silent.port()));
    company.demo().execute("UPDATE V_TA_TPV SET Server = 'MUDO' WHERE Dbname = 'DEMO_PV2'");
    company.addTechnician(QStringLiteral("  91"), QStringLiteral("Rosa Paz"));

    m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo conectar al Punto de ventas ") + kPv2Name,
                        QStringLiteral("Aviso al operador"));
    const ReplicationResults results = replicateTechnician(QStringLiteral("  91"));

    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Information);
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  91")).toString(), QStringLiteral("Rosa Paz"));
    QCOMPARE(company.technicianName(kGroup, QStringLiteral("  91")).toString(), QStringLiteral("Rosa Paz"));
    QVERIFY(company.technicianName(kPv2, QStringLiteral("  91")).isEmpty());
    QCOMPARE(resultFor(results, kPv2)->outcome, TargetResult::Outcome::Failed);
    QCOMPARE(
        replicationStatusText(results),
        QStringLiteral("Registro enviado a 2 de 3 destinos. %1: no lo recibió (no responde). Se reintentará.")
            .arg(kPv2Name));
    const QList<PendingDelivery> pending = PendingDeliveries().entries();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending[0].target.database, kPv2);
    QCOMPARE(pending[0].change.keyValues.value(0), QStringLiteral("'  91'"));
    // The check recorded the terminal as unreachable.
    QVERIFY(!company.demo().scalar("SELECT CONECTADO FROM V_TA_TPV WHERE Dbname = 'DEMO_PV2'").toBool());

    // The next save within the minute does not wait for it again: both deliveries wait.
    company.addTechnician(QStringLiteral("  89"), QStringLiteral("Sol Paz"));
    m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo conectar al Punto de ventas ") + kPv2Name);
    const ReplicationResults next = replicateTechnician(QStringLiteral("  89"));
    QCOMPARE(next.size(), 4); // the retried one first
    QVERIFY(next[0].retried);
    for (const TargetResult &result : {next[0], *resultFor(next, kPv2)}) {
        QCOMPARE(result.outcome, TargetResult::Outcome::Failed);
        QCOMPARE(result.reason, QStringLiteral("no respondió hace menos de un minuto"));
    }
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  89")).toString(), QStringLiteral("Sol Paz"));
    QCOMPARE(PendingDeliveries().entries().size(), 2);
}

void TestGroupReplication::terminalExceptionSkipsTechniciansButNotConfiguration() {
    ReplicationCompany &company = *m_company;
    company.demo().execute("UPDATE V_TA_TPV SET OL_ExceptoTablas = 1 WHERE Dbname = 'DEMO_PV1'");
    company.addTechnician(QStringLiteral("  92"), QStringLiteral("Luis Sosa"));
    company.demo().execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                           "VALUES ('DATOS', 'PRUEBA_REPLICA', 'valor uno', 0)");

    const ReplicationResults technician = replicateTechnician(QStringLiteral("  92"));
    QVERIFY(company.technicianName(kPv1, QStringLiteral("  92")).isEmpty());
    QVERIFY(!resultFor(technician, kPv1));
    QCOMPARE(company.technicianName(kPv2, QStringLiteral("  92")).toString(), QStringLiteral("Luis Sosa"));

    const ReplicationResults configuration =
        replicate(QStringLiteral("@Admin_TA_CONFIGURACION"), 1, QStringLiteral("'PRUEBA_REPLICA'"));
    for (const QString &database : {kPv1, kPv2})
        QCOMPARE(company.demo()
                     .scalar("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'PRUEBA_REPLICA'", database)
                     .toString(),
                 QStringLiteral("valor uno"));
    // The group's list does not name the configuration table.
    QVERIFY(!resultFor(configuration, kGroup));
}

void TestGroupReplication::groupMaskAllowsOnlyInserts() {
    ReplicationCompany &company = *m_company;
    setting(company, QStringLiteral("GRP_TIPOS"), QStringLiteral("100"));
    company.addTechnician(QStringLiteral("  93"), QStringLiteral("Eva Ruiz"));
    replicateTechnician(QStringLiteral("  93"));
    QCOMPARE(company.technicianName(kGroup, QStringLiteral("  93")).toString(), QStringLiteral("Eva Ruiz"));

    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Eva Ruiz Díaz' WHERE IdTecnico = '  93'");
    const ReplicationResults updated = replicateTechnician(QStringLiteral("  93"));
    QCOMPARE(company.technicianName(kGroup, QStringLiteral("  93")).toString(), QStringLiteral("Eva Ruiz"));
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  93")).toString(),
             QStringLiteral("Eva Ruiz Díaz"));
    QCOMPARE(resultFor(updated, kGroup)->outcome, TargetResult::Outcome::NotSent);

    const ReplicationResults deleted = replicateTechnician(QStringLiteral("  93"), 3);
    QCOMPARE(company.technicianName(kGroup, QStringLiteral("  93")).toString(), QStringLiteral("Eva Ruiz"));
    QVERIFY(company.technicianName(kPv1, QStringLiteral("  93")).isEmpty());
    QVERIFY(company.technicianName(kPv2, QStringLiteral("  93")).isEmpty());
    QCOMPARE(resultFor(deleted, kGroup)->outcome, TargetResult::Outcome::NotSent);
    // A change the group does not take is no failure to retry.
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::operationsThatSendNothing_data() {
    QTest::addColumn<int>("operation");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
}

void TestGroupReplication::operationsThatSendNothing() {
    QFETCH(int, operation);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  94"), QStringLiteral("Ciro Gil"));
    company.addTechnician(QStringLiteral("  95"), QStringLiteral("Viejo"), kPv1);

    const ReplicationResults results = replicateTechnician(QStringLiteral("  94"), operation);
    QVERIFY(company.technicianName(kPv1, QStringLiteral("  94")).isEmpty());
    QCOMPARE(company.technicianCount(kPv1), 1);
    QCOMPARE(company.technicianCount(kPv2), 0);
    QCOMPARE(company.technicianCount(kGroup), 0);
    // The targets are still reached.
    QCOMPARE(results.size(), 3);
    for (const TargetResult &result : results)
        QCOMPARE(result.outcome, TargetResult::Outcome::NotSent);
}

void TestGroupReplication::groupSettingsDecideWhetherTheGroupIsTried_data() {
    QTest::addColumn<QString>("deshabilitado");
    QTest::addColumn<QString>("tablas");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("groupGetsRow");
    QTest::newRow("active") << "0"
                            << "|V_TA_TECNICOS|"
                            << "DEMO" << true;
    QTest::newRow("disabled left empty") << ""
                                         << "|V_TA_TECNICOS|"
                                         << "DEMO" << false;
    QTest::newRow("list without leading bar") << "0"
                                              << "V_TA_TECNICOS|"
                                              << "DEMO" << true;
    QTest::newRow("last name without closing bar") << "0"
                                                   << "|V_TA_RUBROS|V_TA_TECNICOS"
                                                   << "DEMO" << false;
    QTest::newRow("server with port") << "0"
                                      << "|v_ta_tecnicos|"
                                      << "DEMO:1433" << true;
}

void TestGroupReplication::groupSettingsDecideWhetherTheGroupIsTried() {
    QFETCH(QString, deshabilitado);
    QFETCH(QString, tablas);
    QFETCH(QString, server);
    QFETCH(bool, groupGetsRow);
    ReplicationCompany &company = *m_company;
    setting(company, QStringLiteral("GRP_DESHABILITADO"), deshabilitado);
    setting(company, QStringLiteral("GRP_TABLAS"), tablas);
    setting(company, QStringLiteral("GRP_SERVER"), server);
    company.addTechnician(QStringLiteral("  96"), QStringLiteral("Ema Luz"));

    const ReplicationResults results = replicateTechnician(QStringLiteral("  96"));
    QCOMPARE(!company.technicianName(kGroup, QStringLiteral("  96")).isEmpty(), groupGetsRow);
    QCOMPARE(resultFor(results, kGroup) != nullptr, groupGetsRow);
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  96")).toString(), QStringLiteral("Ema Luz"));
}

void TestGroupReplication::statementWithoutKeyIsNeverSent_data() {
    QTest::addColumn<int>("operation");
    QTest::newRow("copy") << 1;
    QTest::newRow("delete") << 3;
}

void TestGroupReplication::statementWithoutKeyIsNeverSent() {
    QFETCH(int, operation);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  97"), QStringLiteral("Uno"), kPv1);
    company.addTechnician(QStringLiteral("  98"), QStringLiteral("Dos"), kPv1);

    // No key value and no condition: such a statement would reach every row of the target.
    const ReplicationResults results = replicate(QStringLiteral("V_TA_TECNICOS"), operation, QString());
    QCOMPARE(company.technicianCount(kPv1), 2);
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  97")).toString(), QStringLiteral("Uno"));
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  98")).toString(), QStringLiteral("Dos"));
    QCOMPARE(resultFor(results, kPv1)->outcome, TargetResult::Outcome::Failed);
}

void TestGroupReplication::updateErrorIsRecordedAndShown() {
    ReplicationCompany &company = *m_company;
    setting(company, QStringLiteral("GRP_DESHABILITADO"), QStringLiteral("1"));
    company.demo().execute("UPDATE V_TA_TPV SET BAJA = 1 WHERE Dbname = 'DEMO_PV2'");
    company.addTechnician(QStringLiteral("  99"), QStringLiteral("Nuevo"));
    company.addTechnician(QStringLiteral("  99"), QStringLiteral("Antiguo"), kPv1);
    // The terminal's table lacks a column the company's has: the update cannot name it.
    company.demo().execute("ALTER TABLE V_TA_TECNICOS DROP COLUMN Cargo", kPv1);
    const qint64 errorsBefore = company.demo().scalar("SELECT COUNT(*) FROM AUX_ERR").toLongLong();

    m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo actualizar la base de datos DEMO_PV1"),
                        QStringLiteral("Atención"));
    const ReplicationResults results = replicateTechnician(QStringLiteral("  99"));

    QVERIFY(m_ui->lastMessage().text.contains(QStringLiteral("Server: DEMO")));
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  99")).toString(), QStringLiteral("Antiguo"));
    QCOMPARE(company.demo().scalar("SELECT COUNT(*) FROM AUX_ERR").toLongLong(), errorsBefore + 1);
    QCOMPARE(company.demo().scalar("SELECT SQL FROM AUX_ERR").toString(), QStringLiteral("DEMO"));
    QCOMPARE(resultFor(results, kPv1)->outcome, TargetResult::Outcome::Failed);
    QCOMPARE(PendingDeliveries().entries().size(), 1);
}

void TestGroupReplication::targetTableWithAnotherColumn_data() {
    QTest::addColumn<QString>("extraColumn");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("optional") << "Extra varchar(5) NULL" << true;
    QTest::newRow("required") << "Extra varchar(5) NOT NULL" << false;
}

void TestGroupReplication::targetTableWithAnotherColumn() {
    QFETCH(QString, extraColumn);
    QFETCH(bool, delivered);
    ReplicationCompany &company = *m_company;
    // The first terminal's technicians have a column the company's do not.
    company.demo().execute("DROP TABLE V_TA_TECNICOS", kPv1);
    company.demo().execute(QStringLiteral("CREATE TABLE dbo.V_TA_TECNICOS (IdTecnico varchar(4) NOT NULL, "
                                          "Nombre varchar(50) NOT NULL, Cargo varchar(40) NULL, %1, "
                                          "CONSTRAINT PK_V_TA_TECNICOS PRIMARY KEY (IdTecnico))")
                               .arg(extraColumn),
                           kPv1);
    company.addTechnician(QStringLiteral("  70"), QStringLiteral("Ada Mir"));
    if (!delivered)
        m_ui->expectMessage(answer::Ok, QStringLiteral("Error en base de datos "),
                            QStringLiteral("Atencion"));

    const ReplicationResults results = replicateTechnician(QStringLiteral("  70"));
    QCOMPARE(!company.technicianName(kPv1, QStringLiteral("  70")).isEmpty(), delivered);
    QCOMPARE(resultFor(results, kPv1)->outcome,
             delivered ? TargetResult::Outcome::Delivered : TargetResult::Outcome::Failed);
    QCOMPARE(company.technicianName(kPv2, QStringLiteral("  70")).toString(), QStringLiteral("Ada Mir"));
    QCOMPARE(PendingDeliveries().entries().size(), delivered ? 0 : 1);
}

void TestGroupReplication::stoppedServerGetsTheRowWhenRetried_data() {
    QTest::addColumn<bool>("onRequest");
    QTest::newRow("on request") << true;
    QTest::newRow("before the next save") << false;
}

void TestGroupReplication::stoppedServerGetsTheRowWhenRetried() {
    QFETCH(bool, onRequest);
    ReplicationCompany &company = *m_company;
    // The second terminal lives on a server of its own, stopped for the first two saves.
    company.setServerAlias(QStringLiteral("SUCURSAL"),
                           QStringLiteral("postgresql:127.0.0.1:%1").arg(refusingPort()));
    company.demo().execute("UPDATE V_TA_TPV SET Server = 'SUCURSAL' WHERE Dbname = 'DEMO_PV2'");
    for (const QString &code : {QStringLiteral("  80"), QStringLiteral("  79")}) {
        company.addTechnician(code, QStringLiteral("Juan O'Neill"));
        m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo conectar al Punto de ventas ") + kPv2Name);
        replicateTechnician(code);
        QVERIFY(company.technicianName(kPv2, code).isEmpty());
    }
    QCOMPARE(PendingDeliveries().entries().size(), 2);

    // Still stopped: the retry keeps both entries, and tries the server once.
    const ReplicationResults stillDown = retryPendingDeliveries();
    QCOMPARE(stillDown.size(), 2);
    QCOMPARE(stillDown[0].outcome, TargetResult::Outcome::Failed);
    QVERIFY(!stillDown[0].reached);
    QCOMPARE(stillDown[1].outcome, TargetResult::Outcome::Failed);
    QCOMPARE(stillDown[1].reason, QStringLiteral("sigue sin responder"));
    QCOMPARE(PendingDeliveries().entries().size(), 2);

    // The server is started again.
    company.setServerAlias(QStringLiteral("SUCURSAL"), company.demoServerAlias());
    ReplicationResults results;
    if (onRequest) {
        results = retryPendingDeliveries();
    } else {
        company.addTechnician(QStringLiteral("  81"), QStringLiteral("Otro"));
        results = replicateTechnician(QStringLiteral("  81"));
        QCOMPARE(company.technicianName(kPv2, QStringLiteral("  81")).toString(), QStringLiteral("Otro"));
    }
    for (const QString &code : {QStringLiteral("  80"), QStringLiteral("  79")})
        QCOMPARE(company.technicianName(kPv2, code).toString(), QStringLiteral("Juan ONeill"));
    QVERIFY(results.size() >= 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(results[i].retried);
        QCOMPARE(results[i].outcome, TargetResult::Outcome::Delivered);
    }
    QCOMPARE(targetStatusLine(results[0]), kPv2Name + QStringLiteral(": recibió el envío pendiente."));
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::targetTableChangedBetweenTwoReplications_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<bool>("cargoArrives");

    const QString dropCargo = QStringLiteral("ALTER TABLE V_TA_TECNICOS DROP COLUMN Cargo");
    QTest::newRow("column dropped") << QStringList() << QStringList{dropCargo} << false;
    QTest::newRow("column added") << QStringList{dropCargo}
                                  << QStringList{QStringLiteral(
                                         "ALTER TABLE V_TA_TECNICOS ADD Cargo varchar(40) NULL")}
                                  << true;
    QTest::newRow("table created anew with other columns")
        << QStringList()
        << QStringList{QStringLiteral("DROP TABLE V_TA_TECNICOS"),
                       QStringLiteral("CREATE TABLE V_TA_TECNICOS (IdTecnico varchar(4) NOT NULL, Nombre "
                                      "varchar(50) NOT NULL, Movil varchar(20) NULL, CONSTRAINT "
                                      "PK_V_TA_TECNICOS PRIMARY KEY (IdTecnico))")}
        << false;
}

// A terminal's table changed by someone else between two saves: the second copy sends
// the columns the table has now.
void TestGroupReplication::targetTableChangedBetweenTwoReplications() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, change);
    QFETCH(bool, cargoArrives);
    ReplicationCompany &company = *m_company;
    if (!before.isEmpty())
        changeOutsideTheProgram(company, before, kPv1);
    company.addTechnician(QStringLiteral("  71"), QStringLiteral("Ada Mir"));
    QCOMPARE(resultFor(replicateTechnician(QStringLiteral("  71")), kPv1)->outcome,
             TargetResult::Outcome::Delivered);

    changeOutsideTheProgram(company, change, kPv1);
    company.addTechnician(QStringLiteral("  72"), QStringLiteral("Brian O'Brien"));
    const ReplicationResults results = replicateTechnician(QStringLiteral("  72"));
    QCOMPARE(resultFor(results, kPv1)->outcome, TargetResult::Outcome::Delivered);
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  72")).toString(), QStringLiteral("Brian OBrien"));
    if (cargoArrives)
        QCOMPARE(company.demo()
                     .scalar(QStringLiteral("SELECT Cargo FROM V_TA_TECNICOS WHERE IdTecnico = '  72'"), kPv1)
                     .toString(),
                 QStringLiteral("Técnico"));
    QCOMPARE(company.technicianName(kPv2, QStringLiteral("  72")).toString(), QStringLiteral("Brian OBrien"));
}

// Another workstation saves a newer version of the row, and sends it, while this one is
// still replicating the older: every target ends with the newer one (this call reads the
// row anew for every target; a call that kept its first read would put the older version
// back in the group).
void TestGroupReplication::newerVersionSavedMidReplicationEndsEverywhere() {
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  60"), QStringLiteral("Primero"));
    replicateTechnician(QStringLiteral("  60"));
    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Segundo' WHERE IdTecnico = '  60'");
    stopTerminal(company, kPv2);

    m_ui->expectMessage(answer::Ok, kNotConnected + kPv2Name);
    m_ui->during(kNotConnected + kPv2Name, [&] {
        const QString newer =
            QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = 'Tercero' WHERE IdTecnico = '  60'");
        for (const QString &database : {QStringLiteral("DEMO"), kPv1, kGroup})
            company.demo().execute(newer, database);
    });
    const ReplicationResults results = replicateTechnician(QStringLiteral("  60"));
    QCOMPARE(resultFor(results, kGroup)->outcome, TargetResult::Outcome::Delivered);
    for (const QString &database : {kPv1, kGroup})
        QCOMPARE(company.technicianName(database, QStringLiteral("  60")).toString(),
                 QStringLiteral("Tercero"));

    startTerminals(company);
    retryPendingDeliveries();
    QCOMPARE(company.technicianName(kPv2, QStringLiteral("  60")).toString(), QStringLiteral("Tercero"));
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

// The company's row cannot be read (locked by another session, or its table out of reach):
// that is no "row gone". The targets that missed it keep their entries, with the reason,
// and get the row once it can be read.
void TestGroupReplication::failedReadOfTheCompanysRowKeepsTheDelivery() {
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  61"), QStringLiteral("Lía Ramos"));
    replicateTechnician(QStringLiteral("  61"));
    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Lía Ramos Díaz' WHERE IdTecnico = '  61'");
    stopTerminal(company, kPv1);
    data::mainDb().gCnn.setCommandTimeout(1);
    UnreadableTechnicians unreadable(company);
    unreadable.hold();

    // Told after the attempts, in the order of the targets: the terminal that did not
    // answer, then the data layer's question about the failed read, for the other terminal
    // and the group (answered by then: neither answer sends anything again).
    m_ui->expectMessage(answer::Ok, kNotConnected + kPv1Name);
    m_ui->expectMessage(answer::Ignore, QStringLiteral("Ha ocurrido el Siguiente Error"));
    m_ui->expectMessage(answer::Abort, QStringLiteral("Ha ocurrido el Siguiente Error"));
    const ReplicationResults results = replicateTechnician(QStringLiteral("  61"));
    unreadable.release();

    for (const QString &database : {kPv2, kGroup}) {
        const TargetResult *result = resultFor(results, database);
        QVERIFY(result);
        QCOMPARE(result->outcome, TargetResult::Outcome::Failed);
        QVERIFY2(
            result->reason.startsWith(QStringLiteral("no se pudo leer la fila en la base de la empresa")),
            qPrintable(result->reason));
        QCOMPARE(company.technicianName(database, QStringLiteral("  61")).toString(),
                 QStringLiteral("Lía Ramos"));
    }
    QVERIFY(!replicationStatusText(results).contains(QStringLiteral("ya no está")));
    const QList<PendingDelivery> pending = PendingDeliveries().entries();
    QCOMPARE(pending.size(), 3);
    for (const PendingDelivery &entry : pending)
        QCOMPARE(entry.attempts, 1);

    startTerminals(company);
    const ReplicationResults retried = retryPendingDeliveries();
    QCOMPARE(retried.size(), 3);
    for (const QString &database : {kPv1, kPv2, kGroup})
        QCOMPARE(company.technicianName(database, QStringLiteral("  61")).toString(),
                 QStringLiteral("Lía Ramos Díaz"));
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::deliveriesFollowTheCurrentTerminalTable_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stillTarget");
    QTest::newRow("deleted") << "UPDATE V_TA_TPV SET BAJA = 1 WHERE Dbname = 'DEMO_PV2'" << false;
    QTest::newRow("moved to the internet")
        << "UPDATE V_TA_TPV SET INTERNET = 1 WHERE Dbname = 'DEMO_PV2'" << false;
    QTest::newRow("excepted from the tables")
        << "UPDATE V_TA_TPV SET OL_ExceptoTablas = 1 WHERE Dbname = 'DEMO_PV2'" << false;
    QTest::newRow("removed") << "DELETE FROM V_TA_TPV WHERE Dbname = 'DEMO_PV2'" << false;
    QTest::newRow("its server named anew")
        << "UPDATE V_TA_TPV SET Server = 'DEMO' WHERE Dbname = 'DEMO_PV2'" << true;
}

// A terminal that missed a row and is no longer a target when the row is sent again is
// not sent it: its entry settles as no longer a target. One still in the table is sent the
// row where the table names it now.
void TestGroupReplication::deliveriesFollowTheCurrentTerminalTable() {
    QFETCH(QString, change);
    QFETCH(bool, stillTarget);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  62"), QStringLiteral("Teo Paz"));
    stopTerminal(company, kPv2);
    m_ui->expectMessage(answer::Ok, kNotConnected + kPv2Name);
    replicateTechnician(QStringLiteral("  62"));
    QCOMPARE(PendingDeliveries().entries().size(), 1);

    company.demo().execute(change);
    const ReplicationResults results = retryPendingDeliveries();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].outcome,
             stillTarget ? TargetResult::Outcome::Delivered : TargetResult::Outcome::NotSent);
    if (!stillTarget)
        QCOMPARE(results[0].reason, QStringLiteral("ya no es destino de estos envíos"));
    QCOMPARE(!company.technicianName(kPv2, QStringLiteral("  62")).isEmpty(), stillTarget);
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::groupDeliveriesFollowTheCurrentGroupSettings_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("stillTarget");
    QTest::newRow("group replication disabled") << "GRP_DESHABILITADO"
                                                << "1" << false;
    QTest::newRow("table no longer listed") << "GRP_TABLAS"
                                            << "|V_TA_RUBROS|" << false;
    QTest::newRow("another group database") << "GRP_BASE"
                                            << "OTRO_GRUPO" << false;
    QTest::newRow("its server back") << "GRP_SERVER"
                                     << "DEMO" << true;
}

// The group's delivery waits while its server refuses; when it is sent again, the group
// settings of that moment decide whether the group is still a target.
void TestGroupReplication::groupDeliveriesFollowTheCurrentGroupSettings() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, stillTarget);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  64"), QStringLiteral("Ada Sol"));
    company.setServerAlias(QStringLiteral("CAIDO"),
                           QStringLiteral("postgresql:127.0.0.1:%1").arg(refusingPort()));
    setting(company, QStringLiteral("GRP_SERVER"), QStringLiteral("CAIDO"));
    m_ui->expectMessage(answer::No, {}, QStringLiteral("Error de Conexion"));
    replicateTechnician(QStringLiteral("  64"));
    const QList<PendingDelivery> pending = PendingDeliveries().entries();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending[0].target.kind, TargetResult::Kind::Group);

    setting(company, key, value);
    const ReplicationResults results = retryPendingDeliveries();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].outcome,
             stillTarget ? TargetResult::Outcome::Delivered : TargetResult::Outcome::NotSent);
    QCOMPARE(!company.technicianName(kGroup, QStringLiteral("  64")).isEmpty(), stillTarget);
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::pendingListTroubleIsToldAndNoRetryPromised_data() {
    QTest::addColumn<bool>("unwritable"); // otherwise unreadable
    QTest::newRow("list cannot be written") << true;
    QTest::newRow("list cannot be read") << false;
}

// The list cannot be written: the operator is told, and the status does not promise the
// retry. The list cannot be read: it is kept aside, the operator is told, and the new
// list holds this save's failure.
void TestGroupReplication::pendingListTroubleIsToldAndNoRetryPromised() {
    QFETCH(bool, unwritable);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  63"), QStringLiteral("Noa Gil"));
    stopTerminal(company, kPv2);
    const QString list = PendingDeliveries().filePath();
    const QByteArray broken("[{\"kind\": \"terminal\", \"name\": \"Punto");
    if (unwritable) {
        QVERIFY(QDir().mkpath(list + PendingDeliveries::newListSuffix()));
    } else {
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }

    m_ui->expectMessage(answer::Ok, kNotConnected + kPv2Name);
    m_ui->expectMessage(answer::Ok,
                        unwritable ? QStringLiteral("No se pudo escribir la lista de envíos pendientes")
                                   : QStringLiteral("La lista de envíos pendientes no se podía leer"),
                        QStringLiteral("Aviso al operador"));
    const ReplicationResults results = replicateTechnician(QStringLiteral("  63"));
    QCOMPARE(company.technicianName(kPv1, QStringLiteral("  63")).toString(), QStringLiteral("Noa Gil"));
    const QString status = replicationStatusText(results);
    QCOMPARE(status.contains(QStringLiteral("Se reintentará")), !unwritable);
    QCOMPARE(status.contains(QStringLiteral("No quedó anotado para reintentarlo")), unwritable);
    if (unwritable) {
        QVERIFY(!QFile::exists(list));
        return;
    }
    QCOMPARE(PendingDeliveries().entries().size(), 1);
    const QStringList aside =
        QDir(QFileInfo(list).absolutePath())
            .entryList({QFileInfo(list).fileName() + PendingDeliveries::asideSuffix() + "*"});
    QCOMPARE(aside.size(), 1);
    QFile kept(QFileInfo(list).absoluteDir().filePath(aside[0]));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), broken);
}

// Twenty terminals, three of them behind servers that never answer: the seventeen get the
// row, the three are told in the terminal table's order and wait in the list; a save within
// the minute does not wait for them again; once they answer, the retry sends them the row.
void TestGroupReplication::twentyTerminalsWithThreeSilentAllEndRight() {
    ReplicationCompany &company = *m_company;
    makeTerminals(company, 20);
    const QList<int> silentOnes{5, 12, 18};
    std::vector<std::unique_ptr<SilentServer>> silent;
    for (const int n : silentOnes) {
        silent.push_back(std::make_unique<SilentServer>(SilentServer::Kind::NeverAnswers));
        QVERIFY2(silent.back()->isReady(), qPrintable(silent.back()->errorString()));
        company.setServerAlias(
            QStringLiteral("MUDO%1").arg(n),
            QStringLiteral("postgresql:%1:%2").arg(silent.back()->host()).arg(silent.back()->port()));
        company.demo().execute(QStringLiteral("UPDATE V_TA_TPV SET Server = 'MUDO%1' WHERE Dbname = %2")
                                   .arg(n)
                                   .arg(sql::textLiteral(terminalDatabase(n))));
    }
    for (const QString &code : {QStringLiteral("  40"), QStringLiteral("  41")}) {
        company.addTechnician(code, QStringLiteral("Ana Pérez"));
        for (const int n : silentOnes)
            m_ui->expectMessage(answer::Ok, kNotConnected + QStringLiteral("Terminal %1").arg(n));
        const ReplicationResults results = replicateTechnician(code);
        QCOMPARE(m_ui->pendingExpectations(), 0);
        for (int n = 1; n <= 20; ++n) {
            const TargetResult *result = resultFor(results, terminalDatabase(n));
            QVERIFY(result);
            QCOMPARE(result->outcome, silentOnes.contains(n) ? TargetResult::Outcome::Failed
                                                             : TargetResult::Outcome::Delivered);
            QCOMPARE(company.technicianName(terminalDatabase(n), code).isEmpty(), silentOnes.contains(n));
            // The second save does not wait for them again.
            if (silentOnes.contains(n) && code == QStringLiteral("  41"))
                QCOMPARE(result->reason, QStringLiteral("no respondió hace menos de un minuto"));
        }
    }
    QCOMPARE(PendingDeliveries().entries().size(), 6);

    // A minute later they answer again.
    UnansweredTargets::forgetAll();
    for (const int n : silentOnes)
        company.setServerAlias(QStringLiteral("MUDO%1").arg(n), company.demoServerAlias());
    const ReplicationResults retried = retryPendingDeliveries();
    QCOMPARE(retried.size(), 6);
    for (const TargetResult &result : retried)
        QCOMPARE(result.outcome, TargetResult::Outcome::Delivered);
    for (int n = 1; n <= 20; ++n)
        for (const QString &code : {QStringLiteral("  40"), QStringLiteral("  41")})
            QCOMPARE(company.technicianName(terminalDatabase(n), code).toString(),
                     QStringLiteral("Ana Pérez"));
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

void TestGroupReplication::replayedDeleteLooksAtTheCompanysRow_data() {
    QTest::addColumn<bool>("backInTheCompany");
    QTest::newRow("still gone") << false;
    QTest::newRow("back in the company") << true;
}

// A delete a terminal missed is sent later only while the row is still gone from the
// company: a row saved again since reaches the terminal as it is now, instead of being
// deleted there.
void TestGroupReplication::replayedDeleteLooksAtTheCompanysRow() {
    QFETCH(bool, backInTheCompany);
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  65"), QStringLiteral("Uno"));
    replicateTechnician(QStringLiteral("  65"));
    QCOMPARE(company.technicianName(kPv2, QStringLiteral("  65")).toString(), QStringLiteral("Uno"));
    company.demo().execute("DELETE FROM V_TA_TECNICOS WHERE IdTecnico = '  65'");
    stopTerminal(company, kPv2);
    m_ui->expectMessage(answer::Ok, kNotConnected + kPv2Name);
    replicateTechnician(QStringLiteral("  65"), 3);
    QVERIFY(company.technicianName(kPv1, QStringLiteral("  65")).isEmpty());
    QCOMPARE(PendingDeliveries().entries().size(), 1);

    if (backInTheCompany)
        company.addTechnician(QStringLiteral("  65"), QStringLiteral("Dos"));
    startTerminals(company);
    const ReplicationResults results = retryPendingDeliveries();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].outcome, TargetResult::Outcome::Delivered);
    QCOMPARE(company.technicianName(kPv2, QStringLiteral("  65")).toString(),
             backInTheCompany ? QStringLiteral("Dos") : QString());
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

// Save after save the terminals' sessions serve again instead of logging in; a terminal
// whose database was restored between two saves (its sessions cut) gets the next row all
// the same, with nothing told to the operator and nothing left to retry.
void TestGroupReplication::nextSaveTakesTheKeptSessionsAndARestoredTerminalItsRow() {
    ReplicationCompany &company = *m_company;
    company.addTechnician(QStringLiteral("  70"), QStringLiteral("Eva Gil"));
    replicateTechnician(QStringLiteral("  70"));
    const QStringList before = settledSessions(kPv1);
    QCOMPARE(before.isEmpty(), kEngine != DemoSession::Engine::Postgres);
    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Eva Gil Paz' WHERE IdTecnico = '  70'");
    const ReplicationResults second = replicateTechnician(QStringLiteral("  70"));
    for (const QString &database : {kPv1, kPv2, kGroup}) {
        QCOMPARE(resultFor(second, database)->outcome, TargetResult::Outcome::Delivered);
        QCOMPARE(company.technicianName(database, QStringLiteral("  70")).toString(),
                 QStringLiteral("Eva Gil Paz"));
    }
    // No login: the terminal's server has the very sessions it had after the first save.
    QCOMPARE(settledSessions(kPv1), before);

    restoreTerminal(company, kPv2);
    QVERIFY(company.technicianName(kPv2, QStringLiteral("  70")).isEmpty());
    company.demo().execute("UPDATE V_TA_TECNICOS SET Nombre = 'Eva Gil Ruiz' WHERE IdTecnico = '  70'");
    const ReplicationResults third = replicateTechnician(QStringLiteral("  70"));
    for (const QString &database : {kPv1, kPv2, kGroup}) {
        QCOMPARE(resultFor(third, database)->outcome, TargetResult::Outcome::Delivered);
        QCOMPARE(company.technicianName(database, QStringLiteral("  70")).toString(),
                 QStringLiteral("Eva Gil Ruiz"));
    }
    QCOMPARE(replicationStatusText(third), QStringLiteral("Registro enviado a todos los destinos (3)."));
    QVERIFY(PendingDeliveries().entries().isEmpty());
}

QTEST_MAIN(TestGroupReplication)
#include "TestGroupReplication.moc"
