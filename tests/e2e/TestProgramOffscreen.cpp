// The real program started and ended offscreen, as a script or a desktop session starts
// and ends it: nobody can type in it there, so these are its own paths in and out; the
// operator's walks run on a screen (TestOperatorWalks). Each run is checked in the access
// log from outside the program.
#include "Deadline.h"
#include "DemoCompany.h"
#include "ProgramUnderTest.h"
#include "common/EngineOfRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <csignal>

namespace {

const DemoCompany::Engine kEngine = vta::test::engineOfRun<DemoCompany::Engine>();

const QString kDemoLine = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
const QString kExitAfterLoad = QStringLiteral("VTA_EXIT_AFTER_LOAD=1");

enum class Ending { ByItself, Terminated };

// The rows `sql` gives on a copy of the database file alone, as a backup that copies only
// the .sqlite file gets it: whatever is left in the write-ahead log beside it is not there.
bool rowsOfFileAlone(const QString &file, const QString &sql, QStringList *rows, QString *why) {
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copia.sqlite"));
    if (!elsewhere.isValid() || !QFile::copy(file, copy)) {
        *why = QStringLiteral("No se pudo copiar %1").arg(file);
        return false;
    }
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    bool read =
        sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (read && (step = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList fields;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            fields << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
        *rows << fields.join(QLatin1Char('|'));
    }
    read = read && step == SQLITE_DONE;
    if (!read)
        *why = QStringLiteral("%1: %2").arg(copy, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return read;
}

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

    if (kEngine == DemoCompany::Engine::Sqlite) {
        // Read before this test opens the database itself: its own close would move into the
        // file what the program left in the log.
        QStringList inFileAlone;
        QVERIFY2(rowsOfFileAlone(demo.sqliteFile(QStringLiteral("DEMO")), sessionsQuery, &inFileAlone, &why),
                 qPrintable(why));
        QCOMPARE(inFileAlone, sessions);
    }

    QStringList logged;
    for (const QStringList &row : demo.rows(sessionsQuery))
        logged << row.join(QLatin1Char('|'));
    QVERIFY2(demo.error().isEmpty(), qPrintable(demo.error()));
    QCOMPARE(logged, sessions);
}

QTEST_MAIN(TestProgramOffscreen)
#include "TestProgramOffscreen.moc"
