// A saved technician copied to a point-of-sale terminal whose database lives on a server of
// its own that really fails: stopped between two saves and started again, or ending the
// replication's session in the middle of its statement. The company row is saved, the
// operator is told, the terminal's row is the old one or the new one (never half of it),
// the failed delivery waits and a retry delivers it. The company lives on the test run's
// PostgreSQL server; the terminal on a private one that the test stops and starts.

#include "PrivatePgServer.h"
#include "app/DemoSession.h"
#include "technicians/WindowOnDemo.h"

#include "app/DatabaseScripts.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"
#include "replication/PendingDeliveries.h"
#include "replication/ReplicationStatus.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;

namespace {

const QString kTerminal = QStringLiteral("DEMO_PV1");
const QString kTerminalServer = QStringLiteral("MOSTRADOR");
const QString kTerminalName = QStringLiteral("Punto de venta mostrador Rosario");
const QString kCode = QStringLiteral("3");

} // namespace

class TestReplicationRealFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stoppedTerminalGetsTheRowOnceBack_data();
    void stoppedTerminalGetsTheRowOnceBack();
    void sessionEndedInTheTerminalsStatementLeavesItsRowWhole();

private:
    QLineEdit *field(int index) const { return test::txtfield(m_window.get(), index); }
    void saveCargo(const QString &cargo);
    void retryDeliveries();
    QString cargoIn(const QString &database);

    PrivatePgServer m_terminalServer;
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<test::RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

void TestReplicationRealFaults::initTestCase() {
    QString why;
    QVERIFY2(m_terminalServer.start(&why), qPrintable(why));
}

void TestReplicationRealFaults::init() {
    m_demo = std::make_unique<DemoSession>(DemoSession::Engine::Postgres, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    // The first terminal's database moves to its own server, made from the company's schema.
    const PgTestServer &server = m_terminalServer.server();
    QString why;
    QVERIFY2(server.ensureLogin(kTerminal, kTerminal, &why), qPrintable(why));
    if (server.databaseExists(kTerminal))
        server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(kTerminal.toLower()));
    support::writeIni(QLatin1String(support::kIniFileName), QLatin1String(ado::kServerAliasSection),
                      kTerminalServer, server.alias());
    app::createDatabaseFromScripts(kTerminalServer, kTerminal, {QStringLiteral(VTA_DB_DIR "/schema.sql")});
    m_demo->execute(QStringLiteral("UPDATE V_TA_TPV SET Server = %1 WHERE Dbname = %2")
                        .arg(sql::textLiteral(kTerminalServer), sql::textLiteral(kTerminal)));

    m_demo->start(test::kOperatorLogin);
    QVERIFY(m_demo->exits.isEmpty());
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<test::RecordingUi>();
    m_window = test::openLoadedWindow();
}

void TestReplicationRealFaults::cleanup() {
    QString why;
    m_terminalServer.resume(&why); // a test that failed half way leaves the server running again
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
}

void TestReplicationRealFaults::saveCargo(const QString &cargo) {
    test::enterCode(m_window.get(), kCode);
    field(2)->setFocus();
    field(2)->selectAll();
    QTest::keyClick(field(2), Qt::Key_Delete);
    QTest::keyClicks(field(2), cargo);
    QTest::keyClick(field(2), Qt::Key_F3);
}

// "Reintentar envíos" beside the status bar, then "Reintentar ahora" in the window of the
// waiting deliveries it opens.
void TestReplicationRealFaults::retryDeliveries() {
    auto *button = m_window->statusBar()->findChild<QToolButton *>("cmdReintentarEnvios");
    QVERIFY(button);
    m_ui->expectModal(
        [](QWidget *window) {
            QTest::mouseClick(window->findChild<QPushButton *>("cmdReintentar"), Qt::LeftButton);
            return int(QDialog::Accepted);
        },
        "PendingDeliveriesWindow");
    QTest::mouseClick(button, Qt::LeftButton);
}

QString TestReplicationRealFaults::cargoIn(const QString &database) {
    if (database == kTerminal) {
        const QStringList rows = m_terminalServer.server().query(
            QStringLiteral("SELECT coalesce(cargo, '<null>') FROM v_ta_tecnicos WHERE idtecnico = %1")
                .arg(sql::textLiteral(kCode.rightJustified(4, QLatin1Char(' ')))),
            kTerminal.toLower());
        return rows.value(0);
    }
    return m_demo
        ->scalar(QStringLiteral("SELECT Cargo FROM V_TA_TECNICOS WHERE IdTecnico = %1")
                     .arg(sql::textLiteral(kCode.rightJustified(4, QLatin1Char(' ')))),
                 database)
        .toString();
}

void TestReplicationRealFaults::stoppedTerminalGetsTheRowOnceBack_data() {
    QTest::addColumn<bool>("onRequest"); // the operator asks for the retry, or the next save sends it
    QTest::newRow("retry on request") << true;
    QTest::newRow("with the next save") << false;
}

void TestReplicationRealFaults::stoppedTerminalGetsTheRowOnceBack() {
    QFETCH(bool, onRequest);
    saveCargo("Jefe de taller");
    QVERIFY(!m_window->bError);
    QCOMPARE(cargoIn(kTerminal), QString("Jefe de taller"));

    QString why;
    QVERIFY2(m_terminalServer.pause(&why), qPrintable(why));
    m_ui->expectMessage(answer::Ok, "No se pudo conectar al Punto de ventas " + kTerminalName);
    saveCargo("Supervisor");
    QVERIFY(!m_window->bError); // the company row is saved all the same
    QCOMPARE(cargoIn("DEMO"), QString("Supervisor"));
    QCOMPARE(cargoIn("DEMO_PV2"), QString("Supervisor"));
    QVERIFY2(m_window->replicationPanel->text().contains(kTerminalName + ": no lo recibió"),
             qPrintable(m_window->replicationPanel->text()));
    QCOMPARE(replication::PendingDeliveries().entries().size(), 1);
    QVERIFY(field(0)->isEnabled()); // the window is back at code entry, usable

    QVERIFY2(m_terminalServer.resume(&why), qPrintable(why));
    QCOMPARE(cargoIn(kTerminal), QString("Jefe de taller")); // the row it had, whole
    if (onRequest) {
        retryDeliveries();
        QVERIFY2(m_window->replicationPanel->text().contains("recibió el envío pendiente"),
                 qPrintable(m_window->replicationPanel->text()));
        QCOMPARE(cargoIn(kTerminal), QString("Supervisor"));
    } else {
        saveCargo("Encargado");
        QVERIFY(!m_window->bError);
        QCOMPARE(cargoIn(kTerminal), QString("Encargado"));
    }
    QVERIFY(replication::PendingDeliveries().entries().isEmpty());
}

void TestReplicationRealFaults::sessionEndedInTheTerminalsStatementLeavesItsRowWhole() {
    saveCargo("Jefe de taller");
    QCOMPARE(cargoIn(kTerminal), QString("Jefe de taller"));
    // The terminal's server ends the session that writes the technician, in the middle of
    // the statement, as a crash or an administrator would.
    const PgTestServer &server = m_terminalServer.server();
    QString why;
    server.query("CREATE FUNCTION vta_end_session() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$",
                 kTerminal.toLower(), &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    server.query("CREATE TRIGGER vta_end_session BEFORE INSERT OR UPDATE ON v_ta_tecnicos FOR EACH ROW "
                 "EXECUTE FUNCTION vta_end_session()",
                 kTerminal.toLower(), &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    m_ui->setFailureReporter([](const QString &) {}); // whatever the program says, the operator closes
    saveCargo("Supervisor");
    QVERIFY(!m_window->bError);
    QCOMPARE(cargoIn("DEMO"), QString("Supervisor"));
    QCOMPARE(cargoIn("DEMO_PV2"), QString("Supervisor"));
    QCOMPARE(cargoIn(kTerminal), QString("Jefe de taller"));
    QVERIFY2(!m_ui->messages().isEmpty(), "the failed delivery went unsaid");
    QVERIFY2(m_window->replicationPanel->text().contains(kTerminalName + ": no lo recibió"),
             qPrintable(m_window->replicationPanel->text()));
    QCOMPARE(replication::PendingDeliveries().entries().size(), 1);
    m_ui->reset();

    server.query("DROP TRIGGER vta_end_session ON v_ta_tecnicos", kTerminal.toLower(), &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    retryDeliveries();
    QCOMPARE(cargoIn(kTerminal), QString("Supervisor"));
    QVERIFY(replication::PendingDeliveries().entries().isEmpty());
}

QTEST_MAIN(TestReplicationRealFaults)
#include "TestReplicationRealFaults.moc"
