/*
 * Checks how ReportaError reports a runtime error: it shows a message box, returns the operator's
 * answer and then appends one line to the error log. RecordingUi supplies the scripted answers and
 * records each box it shows. The log's location follows TMPDIR, so initTestCase has to set it
 * before anything reads errorLogPath. Each test starts without a log file and ends with the
 * workstation clock reset, so no test sees another's lines or fixed time. logLines reads back what
 * the report wrote.
 */
#include "app/ErrorReport.h"
#include "app/ServerClock.h"
#include "common/RecordingUi.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answerIsReturnedAndLoggedAfterTheBox_data();
    void answerIsReturnedAndLoggedAfterTheBox();
    void withoutRoutineTheTextsJoinDirectly();
    void okOnlyBoxLogsAnEmptyAnswer();
    void errorNumberZeroShowsAndWritesNothing();
    void linesAreAppended();
    void lineIsStampedMonthFirst_data();
    void lineIsStampedMonthFirst();
    void stepHandlerRetriesThenIgnores();

private:
    QStringList logLines() const;
    QTemporaryDir m_temp;
};

void TestErrorReport::initTestCase() {
    QVERIFY(m_temp.isValid());
    // TMPDIR has to be set before errorLogPath is first asked for; the next check confirms the log
    // lands in the temporary folder and not the real one.
    qputenv("TMPDIR", m_temp.path().toUtf8());
    QCOMPARE(errorLogPath(), m_temp.path() + "/QXERR.LOG");
}

void TestErrorReport::init() {
    // Each test starts with no log, so line counts and the first line are its own.
    QFile::remove(errorLogPath());
}

void TestErrorReport::cleanup() {
    // Clears the fixed clock that lineIsStampedMonthFirst installs, so it does not carry into the
    // next test.
    setWorkstationClock({});
}

QStringList TestErrorReport::logLines() const {
    QFile log(errorLogPath());
    // A missing log reads as no lines, so value(0) in the tests gives an empty string rather than
    // failing.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline, so one written report counts
    // as one line.
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestErrorReport::answerIsReturnedAndLoggedAfterTheBox_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("answerText");
    QTest::newRow("retry") << answer::Retry << "Reintentar";
    QTest::newRow("ignore") << answer::Ignore << "Ignorar";
    QTest::newRow("abort") << answer::Abort << "Abortar";
}

void TestErrorReport::answerIsReturnedAndLoggedAfterTheBox() {
    QFETCH(int, answer);
    QFETCH(QString, answerText);
    RecordingUi ui;
    ui.expectMessage(answer);

    // The description's surrounding blanks are expected trimmed in both the box and the log; the
    // empty second argument leaves the box's default buttons.
    const int result = ReportaError(RuntimeError(3021, "  No hay registro actual.  ", "ADODB.Recordset"), {},
                                    QString("FormLoad"));

    QCOMPARE(result, answer);
    const auto box = ui.lastMessage();
    QCOMPARE(box.text, QString("Ha ocurrido el Siguiente Error (3021) No hay registro actual."));
    // The source and the routine are joined with no separator between them, and the fixed caption
    // follows after " - ".
    QCOMPARE(box.title, QString("ADODB.RecordsetFormLoad -  Aviso al operador!!! - 2 "));
    QCOMPARE(box.flags, 18);

    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    static const QRegularExpression format("^(\\d\\d)-(\\d\\d)-(\\d{4}) \\d\\d:\\d\\d:\\d\\d Rutina: "
                                           "FormLoad - Mensaje Ha ocurrido el Siguiente "
                                           "Error \\(3021\\) No hay registro actual\\. Respondió : (.*)$");
    const auto match = format.match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    // Today's date only catches a day-first stamp when the day exceeds 12; lineIsStampedMonthFirst
    // pins the order with fixed dates.
    QVERIFY(match.captured(1).toInt() >= 1 && match.captured(1).toInt() <= 12); // month first
    QCOMPARE(match.captured(4), answerText);
}

void TestErrorReport::withoutRoutineTheTextsJoinDirectly() {
    RecordingUi ui;
    ui.expectMessage(answer::Ignore);
    // With no routine, the title is the source followed by one blank, and the log's routine field
    // is empty, leaving two blanks before "Mensaje".
    ReportaError(RuntimeError(5, "Llamada a procedimiento no válida", "V_TA_Tecnicos"));
    QCOMPARE(ui.lastMessage().title, QString("V_TA_Tecnicos Aviso al operador!!! - 2 "));
    QVERIFY2(logLines().value(0).contains(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) "),
             qPrintable(logLines().value(0)));
}

void TestErrorReport::okOnlyBoxLogsAnEmptyAnswer() {
    RecordingUi ui;
    ui.expectMessage(answer::Ok);
    // Passing 0 as the flags gives an OK-only box, and the OK answer is logged as empty text after
    // "Respondió : ".
    QCOMPARE(ReportaError(RuntimeError(13, "No coinciden los tipos"), 0, QString("Cfg")), int(answer::Ok));
    QCOMPARE(ui.lastMessage().buttons(), int(ui::mb::OkOnly));
    QVERIFY(logLines().value(0).endsWith(
        " Rutina: Cfg - Mensaje Ha ocurrido el Siguiente Error (13) No coinciden "
        "los tipos Respondió : "));
}

void TestErrorReport::errorNumberZeroShowsAndWritesNothing() {
    RecordingUi ui;
    // Error number 0 returns 0 at once: no box is shown and the log file is never created.
    QCOMPARE(ReportaError(RuntimeError(0, "nada"), {}, QString("Cfg")), 0);
    QVERIFY(ui.calls().isEmpty());
    QVERIFY(!QFile::exists(errorLogPath()));
}

void TestErrorReport::linesAreAppended() {
    RecordingUi ui;
    // Answers are given out in the order they were scripted, one per box.
    ui.expectMessage(answer::Retry).expectMessage(answer::Cancel);
    ReportaError(RuntimeError(1, "uno"), {}, QString("A"));
    // Retry-and-cancel buttons allow the Cancel answer, which is logged as "Cancelar".
    ReportaError(RuntimeError(2, "dos"), ui::mb::RetryCancel, QString("B"));
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith("(1) uno Respondió : Reintentar"));
    QVERIFY(lines[1].endsWith("(2) dos Respondió : Cancelar"));
}

void TestErrorReport::lineIsStampedMonthFirst_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("stamp");
    // Day and month both 12 or less: only the order tells them apart.
    QTest::newRow("5 March") << QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)) << "03-05-2026 14:07:09";
    QTest::newRow("3 May") << QDateTime(QDate(2026, 5, 3), QTime(9, 0, 0)) << "05-03-2026 09:00:00";
    QTest::newRow("1 December, last second")
        << QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59)) << "12-01-2026 23:59:59";
}

// The line carries the program's clock, month first.
void TestErrorReport::lineIsStampedMonthFirst() {
    QFETCH(QDateTime, now);
    QFETCH(QString, stamp);
    // The lambda captures the row's time by value, so every read of the clock during this report
    // gives that same instant.
    setWorkstationClock([now] { return now; });
    RecordingUi ui;
    ui.expectMessage(answer::Abort);
    ReportaError(RuntimeError(3021, "No hay registro actual."), {}, QString("FormLoad"));
    QCOMPARE(logLines(),
             QStringList{stamp + " Rutina: FormLoad - Mensaje Ha ocurrido el Siguiente Error (3021) No "
                                 "hay registro actual. Respondió : Abortar"});
}

void TestErrorReport::stepHandlerRetriesThenIgnores() {
    RecordingUi ui;
    ui.expectMessage(answer::Retry).expectMessage(answer::Ignore);
    int attempts = 0;
    bool afterRan = false;
    // The handler shows a box when a step throws: Retry runs the same step again and Ignore moves
    // on, so the failing step runs twice and the second step still runs.
    const StepOutcome outcome = runSteps({[&] {
                                              ++attempts;
                                              throw RuntimeError(75, "Error de acceso");
                                          },
                                          [&] { afterRan = true; }},
                                         reportaErrorHandler(QString("MenuExes")));
    QVERIFY(outcome.completed);
    QCOMPARE(attempts, 2);
    QVERIFY(afterRan);
    // The error carries no source here, so the title starts with the routine name given to the
    // handler.
    QCOMPARE(ui.lastMessage().title, QString("MenuExes -  Aviso al operador!!! - 2 "));
}

QTEST_MAIN(TestErrorReport)
#include "TestErrorReport.moc"
