// The program's start-up while the company's server really fails: the server is stopped
// when the program starts, or it ends the program's session in the middle of the access
// log's entry. The operator is told, the program ends cleanly or opens a usable window, and
// the access log holds a whole entry or none. On a PostgreSQL server of the test's own.

#include "PrivatePgServer.h"
#include "app/DemoSession.h"
#include "technicians/WindowOnDemo.h"

#include "app/Session.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace vta;

class TestStartUpRealFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stoppedServerEndsTheProgramCleanly();
    void sessionEndedInTheEntryLeavesNoHalfEntry();

private:
    qint64 entries() { return m_demo->scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(); }
    qint64 incompleteEntries() {
        return m_demo
            ->scalar("SELECT COUNT(*) FROM Control_Acceso WHERE Maquina IS NULL OR Usuario IS NULL OR "
                     "Formulario IS NULL OR Ingreso IS NULL OR NombreUsuario IS NULL")
            .toLongLong();
    }

    PrivatePgServer m_server;
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<test::RecordingUi> m_ui;
};

void TestStartUpRealFaults::initTestCase() {
    QString why;
    QVERIFY2(m_server.start(&why), qPrintable(why));
    // The demo company's helpers make it on the server VTA_PGTEST_ENV names.
    qputenv("VTA_PGTEST_ENV", m_server.envFile().toLocal8Bit());
}

void TestStartUpRealFaults::init() {
    m_demo = std::make_unique<DemoSession>(DemoSession::Engine::Postgres, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<test::RecordingUi>();
    m_ui->setFailureReporter([](const QString &) {}); // the operator closes whatever is asked
}

void TestStartUpRealFaults::cleanup() {
    QString why;
    m_server.resume(&why); // a test that failed half way leaves the server running again
    m_ui.reset();
    m_demo.reset();
}

void TestStartUpRealFaults::stoppedServerEndsTheProgramCleanly() {
    const qint64 before = entries();
    QString why;
    QVERIFY2(m_server.pause(&why), qPrintable(why));
    m_demo->start(test::kOperatorLogin);
    QVERIFY2(m_server.resume(&why), qPrintable(why));
    QCOMPARE(m_demo->exits.size(), 1);
    QVERIFY2(!m_ui->calls().isEmpty(), "the program ended without a word");
    for (const test::UiCall &call : m_ui->calls())
        QVERIFY2(!call.text.trimmed().isEmpty() || call.kind == test::UiCall::Kind::Modal,
                 qPrintable(call.title));
    QCOMPARE(entries(), before);
    QCOMPARE(app::session().gIdAcceso, 0);

    // Started again once the server is back, the program logs in and writes its entry.
    m_demo->exits.clear();
    m_ui->clearCalls();
    m_demo->start(test::kOperatorLogin);
    QVERIFY(m_demo->exits.isEmpty());
    QCOMPARE(entries(), before + 1);
    QCOMPARE(incompleteEntries(), 0);
}

void TestStartUpRealFaults::sessionEndedInTheEntryLeavesNoHalfEntry() {
    const qint64 before = entries();
    // The server ends the session that writes the entry, in the middle of the statement.
    const PgTestServer &server = m_server.server();
    QString why;
    server.query("CREATE FUNCTION vta_end_session() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$",
                 "demo", &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    server.query("CREATE TRIGGER vta_end_session BEFORE INSERT ON control_acceso FOR EACH ROW "
                 "EXECUTE FUNCTION vta_end_session()",
                 "demo", &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    m_demo->start(test::kOperatorLogin);
    QVERIFY(m_demo->exits.isEmpty()); // the session goes on without its entry
    QCOMPARE(app::session().gIdAcceso, 0);
    auto window = test::openLoadedWindow();
    QLineEdit *code = test::txtfield(window.get(), 0);
    QVERIFY(code->isEnabled());
    QVERIFY(!code->text().trimmed().isEmpty()); // the next free code, read on a new session

    server.query("DROP TRIGGER vta_end_session ON control_acceso", "demo", &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    window->close(); // no exit is stamped on an entry of someone else
    QCOMPARE(entries(), before);
    QCOMPARE(m_demo->scalar("SELECT COUNT(*) FROM Control_Acceso WHERE EGRESO IS NOT NULL").toLongLong(), 0);
}

QTEST_MAIN(TestStartUpRealFaults)
#include "TestStartUpRealFaults.moc"
