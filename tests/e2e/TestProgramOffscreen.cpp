// The real program started and ended offscreen, as a script or a desktop session starts
// and ends it: nobody can type in it there, so these are its own paths in and out; the
// operator's walks run on a screen (TestOperatorWalks). Each run is checked in the access
// log from outside the program.
#include "Deadline.h"
#include "DemoCompany.h"
#include "ProgramUnderTest.h"

#include <QTest>

#include <csignal>

namespace {

#ifdef VTA_E2E_ON_POSTGRES
constexpr DemoCompany::Engine kEngine = DemoCompany::Engine::Postgres;
#else
constexpr DemoCompany::Engine kEngine = DemoCompany::Engine::Sqlite;
#endif

const QString kDemoLine = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
const QString kExitAfterLoad = QStringLiteral("VTA_EXIT_AFTER_LOAD=1");

enum class Ending { ByItself, Terminated };

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestProgramOffscreen : public QObject {
    Q_OBJECT

private slots:
    void startsAndEnds_data();
    void startsAndEnds();
};

void TestProgramOffscreen::startsAndEnds_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QStringList>("sessions"); // the access log afterwards, "user|open or closed"
    QTest::addColumn<QString>("said");         // what the program wrote on its way out

    QTest::newRow("connection data, loads and closes")
        << QStringList{kDemoLine} << QStringList{kExitAfterLoad} << Ending::ByItself
        << QStringList{QStringLiteral("demo|cerrada")} << QString();
    QTest::newRow("no connection data, nobody logs in")
        << QStringList{} << QStringList{kExitAfterLoad} << Ending::ByItself << QStringList{}
        << QStringLiteral("se cancela el inicio de sesion");
    QTest::newRow("connection data, the session ends (SIGTERM)")
        << QStringList{kDemoLine} << QStringList{} << Ending::Terminated
        << QStringList{QStringLiteral("demo|cerrada")} << QString();
}

void TestProgramOffscreen::startsAndEnds() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(Ending, ending);
    QFETCH(QStringList, sessions);
    QFETCH(QString, said);

    DemoCompany demo(kEngine);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    const QString sessionsQuery = QStringLiteral("SELECT NombreUsuario, CASE WHEN EGRESO IS NULL THEN "
                                                 "'abierta' ELSE 'cerrada' END FROM Control_Acceso");
    ProgramUnderTest program;
    QString why;
    QVERIFY2(program.start(demo.folder(), QString(), arguments, environment, &why), qPrintable(why));

    if (ending == Ending::Terminated) {
        // Once its session is logged the program is up; a logout then ends it.
        const Deadline deadline(kPatientWaitMs);
        while (demo.rows(sessionsQuery).size() != 1) {
            QVERIFY2(!deadline.passed() && program.isRunning(), qPrintable(program.output()));
            QTest::qWait(100);
        }
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    }
    int exitCode = -1;
    QVERIFY2(program.waitForExit(&exitCode, &why), qPrintable(why));
    QCOMPARE(exitCode, 0);
    QVERIFY2(program.output().contains(said), qPrintable(program.output()));

    QStringList logged;
    for (const QStringList &row : demo.rows(sessionsQuery))
        logged << row.join(QLatin1Char('|'));
    QVERIFY2(demo.error().isEmpty(), qPrintable(demo.error()));
    QCOMPARE(logged, sessions);
}

QTEST_MAIN(TestProgramOffscreen)
#include "TestProgramOffscreen.moc"
