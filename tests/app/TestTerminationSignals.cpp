// The real program, started on a demo company, is asked to stop by a signal as a desktop
// logging out or a terminal does; its session must end as the close button ends it.
#include "DemoSession.h"

#include <QProcess>
#include <QTest>

#include <csignal>

using namespace vta;

namespace {

const QString kDemoLine = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");

qint64 accessLogRows(DemoSession &demo, const QString &condition = {}) {
    return demo.scalar(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso") + condition).toLongLong();
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT

private slots:
    void signalClosesTheSessionAsTheCloseButton_data();
    void signalClosesTheSessionAsTheCloseButton();
    void signalIgnoredAtStartStaysIgnored();

private:
    // Starts the program on `demo`'s company with the signals in their default state, except
    // `ignored` (0: none), and waits until its session is logged.
    static void startProgram(QProcess &program, DemoSession &demo, int ignored);
};

void TestTerminationSignals::startProgram(QProcess &program, DemoSession &demo, int ignored) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VTA_APP_DIR"), demo.folder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("VTA_EXIT_AFTER_LOAD"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // A test run started in the background inherits SIGINT ignored: the program is given the
    // dispositions a desktop gives it.
    program.setChildProcessModifier([ignored] {
        for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT})
            std::signal(signalNumber, signalNumber == ignored ? SIG_IGN : SIG_DFL);
    });
    program.start(QStringLiteral(VTA_PROGRAM_PATH), {kDemoLine});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(accessLogRows(demo) == 1, 30000);
    QCOMPARE(program.state(), QProcess::Running);
}

void TestTerminationSignals::signalClosesTheSessionAsTheCloseButton_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM (logout, kill)") << int(SIGTERM);
    QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
}

void TestTerminationSignals::signalClosesTheSessionAsTheCloseButton() {
    QFETCH(int, signalNumber);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    QProcess program;
    startProgram(program, demo, 0);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);

    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(accessLogRows(demo), qint64(1));
    QCOMPARE(accessLogRows(demo, QStringLiteral(" WHERE EGRESO IS NOT NULL")), qint64(1));
}

void TestTerminationSignals::signalIgnoredAtStartStaysIgnored() {
    // Started with nohup, a closed terminal must not end the program.
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    QProcess program;
    startProgram(program, demo, SIGHUP);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(::kill(pid_t(program.processId()), SIGHUP), 0);
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(accessLogRows(demo, QStringLiteral(" WHERE EGRESO IS NULL")), qint64(1));

    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(accessLogRows(demo, QStringLiteral(" WHERE EGRESO IS NOT NULL")), qint64(1));
}

QTEST_MAIN(TestTerminationSignals)
#include "TestTerminationSignals.moc"
