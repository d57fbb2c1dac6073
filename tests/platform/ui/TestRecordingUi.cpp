/*
 * Checks the test double that stands in for the UI services. A RecordingUi becomes what services()
 * returns while it lives. It answers modal calls from a script queued with its expect calls, and
 * records every call with its text, title, flags and answer. Unscripted or mismatched calls get a
 * default answer and are reported at once through a failure reporter. Script entries never used
 * show up in problems(). QuietUi collects the reports in a list so the tests can inspect them. One
 * test reruns this executable as a child so the default reporter can be seen failing a real QTest
 * function.
 */
#include "common/RecordingUi.h"
#include "platform/ui/QtUiServices.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace vta;
using namespace vta::ui;
using vta::test::RecordingUi;
using vta::test::UiCall;

namespace {

// Set only in the child process started by defaultReporterFailsTheRunningTest; main checks it to
// decide which test object runs.
constexpr char childEnvironment[] = "VTA_RECORDINGUI_CHILD";

// The double with its failures collected here instead of failing this suite.
struct QuietUi {
    // Declared first, so the double is installed as services() before the constructor sets the
    // reporter that refers to it.
    RecordingUi ui;
    // Every message handed to the reporter, in order; answersNeverAskedForAreProblems relies on it
    // staying empty until the test's own check.
    QStringList reported;
    QuietUi() {
        // The lambda captures this, so reports land in this object's list.
        ui.setFailureReporter([this](const QString &message) { reported << message; });
    }
};

} // namespace

class TestRecordingUi : public QObject {
    Q_OBJECT

private slots:
    void scriptedAnswersComeBackInOrderAndAreRecorded();
    void unscriptedModalCallFailsAtOnceAndEndsTheRoutine_data();
    void unscriptedModalCallFailsAtOnceAndEndsTheRoutine();
    void scriptThatDoesNotFitTheCallIsAFailure();
    void answersNeverAskedForAreProblems();
    void defaultReporterFailsTheRunningTest();
    void modalHandlerPlaysTheOperator();
    void nonModalCallsAreRecordedWithTheirResults();
    void installsItselfAndRestoresWhatWasThere();
    void withoutADoubleOfItsOwnATestStillNeverOpensARealDialog();
};

// Queues six answers and makes the six calls in the same order. The scripted text and titles are
// shorter than the real ones, as with 'Confirma la baja' against the full question, and the calls
// still fit them.
void TestRecordingUi::scriptedAnswersComeBackInOrderAndAreRecorded() {
    RecordingUi ui;
    ui.expectMessage(answer::Yes, "Confirma la baja", "Atención")
        .expectInput("clave", "password")
        .expectInputCancelled()
        .expectInput(QString())
        .expectOpenFile("/tmp/foto.png", "Buscar Archivos")
        .expectDate(QDate(2024, 2, 29));

    // The calls go through services(), as the routines under test do; the double answers only
    // because constructing it installed it.
    UiServices &s = services();
    QCOMPARE(s.messageBox("Confirma la baja de este registro?",
                          mb::YesNo | mb::Exclamation | mb::DefaultButton2, "Atención!"),
             answer::Yes);
    // The call fits the expectation's 'password' fragment, and the scripted text comes back.
    QCOMPARE(s.inputBox("ingrese el password:", "Password Access"), std::optional<QString>("clave"));
    // expectInputCancelled answers with an empty optional, which is how a cancel differs from the
    // empty text answered next.
    QVERIFY(!s.inputBox("otra").has_value());
    const std::optional<QString> emptyAnswer = s.inputBox("vacía");
    QVERIFY(emptyAnswer.has_value()); // empty text is an answer, not a cancel
    QVERIFY(emptyAnswer->isEmpty());
    // Only the title 'Buscar Archivos' was scripted for this file request, and it matches the
    // request's title.
    QCOMPARE(s.openFileName({"Buscar Archivos", "Imagenes|*.png", 1, true, {}, false, {}}),
             QString("/tmp/foto.png"));
    // The start date passed here differs from the scripted date, and the scripted date is what
    // comes back.
    QCOMPARE(s.pickDate("Fecha", QDate(2024, 1, 1)), std::optional<QDate>(QDate(2024, 2, 29)));

    // messages() holds only message-box calls, so there is one here although six calls were made
    // in all.
    QCOMPARE(ui.messages().size(), 1);
    const UiCall box = ui.lastMessage();
    QCOMPARE(box.title, QString("Atención!"));
    QCOMPARE(box.text, QString("Confirma la baja de este registro?"));
    // buttons(), icon() and defaultButton() each read one part of the combined flags passed to
    // messageBox.
    QCOMPARE(box.buttons(), mb::YesNo);
    QCOMPARE(box.icon(), mb::Exclamation);
    QCOMPARE(box.defaultButton(), mb::DefaultButton2);
    QCOMPARE(box.answer, answer::Yes);
    QCOMPARE(ui.calls().size(), 6);
    // The cancelled input is the second Input call, and it is recorded with answer::Cancel even
    // though inputBox returned an empty optional.
    QCOMPARE(ui.calls(UiCall::Kind::Input).at(1).answer, answer::Cancel);
    // Every expectation was used and none was a mismatch, so nothing is left as a problem.
    QVERIFY(ui.problems().isEmpty());
}

// Each row gives the call kind, the message-box flags (0 for other kinds) and the result the
// routine gets with nothing scripted. Results are turned to text so one column serves every kind;
// message rows expect the answer code their row name gives.
void TestRecordingUi::unscriptedModalCallFailsAtOnceAndEndsTheRoutine_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expectedResult");

    QTest::newRow("OK box answers OK") << int(UiCall::Kind::Message) << mb::OkOnly << "1";
    QTest::newRow("Yes/No answers No")
        << int(UiCall::Kind::Message) << (mb::YesNo | mb::DefaultButton1) << "7";
    QTest::newRow("Yes/No/Cancel answers Cancel") << int(UiCall::Kind::Message) << mb::YesNoCancel << "2";
    QTest::newRow("Abort/Retry/Ignore answers Abort")
        << int(UiCall::Kind::Message) << (mb::AbortRetryIgnore | mb::Critical) << "3";
    QTest::newRow("Retry/Cancel answers Cancel") << int(UiCall::Kind::Message) << mb::RetryCancel << "2";
    QTest::newRow("input box is cancelled") << int(UiCall::Kind::Input) << 0 << "cancelled";
    QTest::newRow("file dialog chooses nothing") << int(UiCall::Kind::OpenFile) << 0 << "";
    QTest::newRow("date picker picks nothing") << int(UiCall::Kind::DatePick) << 0 << "cancelled";
    // QDialog::Rejected is 0, so an unscripted modal window comes back rejected.
    QTest::newRow("modal window is rejected") << int(UiCall::Kind::Modal) << 0 << "0";
}

void TestRecordingUi::unscriptedModalCallFailsAtOnceAndEndsTheRoutine() {
    QFETCH(int, kind);
    QFETCH(int, flags);
    QFETCH(QString, expectedResult);

    QuietUi quiet;
    QDialog dialog;
    // Stays -1 unless the reporter runs. It ends at 1 only if the single report came from the call
    // itself.
    int reportedDuringCall = -1;
    QString result;
    // The failure is reported before the call returns, while the routine is still inside it.
    quiet.ui.setFailureReporter([&](const QString &message) {
        quiet.reported << message;
        reportedDuringCall = int(quiet.reported.size());
    });
    // The kind is stored as an int in the data table and cast back here; any kind not listed goes
    // to showModal.
    switch (UiCall::Kind(kind)) {
    case UiCall::Kind::Message:
        result = QString::number(services().messageBox("¿Seguro?", flags, "Atención"));
        break;
    case UiCall::Kind::Input:
        result = services().inputBox("Cantidad").value_or("cancelled");
        break;
    case UiCall::Kind::OpenFile:
        result = services().openFileName({});
        break;
    case UiCall::Kind::DatePick:
        // Only whether a date came back is compared.
        result = services().pickDate({}, {}) ? "picked" : "cancelled";
        break;
    default:
        // The dialog is handed to the double, and its int result is compared as text.
        result = QString::number(services().showModal(&dialog));
        break;
    }

    QCOMPARE(result, expectedResult);
    QCOMPARE(reportedDuringCall, 1);
    QCOMPARE(quiet.ui.failures().size(), 1);
    // failures() holds the same messages the reporter got, and an unscripted call's message starts
    // with 'Unscripted'.
    QVERIFY2(quiet.ui.failures().first().startsWith("Unscripted"), qPrintable(quiet.ui.failures().first()));
    QVERIFY(quiet.ui.lastCall().unscripted);
    // Nothing was scripted, so problems() holds only the failures.
    QCOMPARE(quiet.ui.problems(), quiet.ui.failures());
}

void TestRecordingUi::scriptThatDoesNotFitTheCallIsAFailure() {
    {
        // The next answer is for an input box: the message box is not answered with it,
        // and the answer stays for the input box that may still come.
        QuietUi quiet;
        quiet.ui.expectInput("5");
        // With no answer that fits, Retry/Cancel gets Cancel, the same default as an unscripted
        // call.
        QCOMPARE(services().messageBox("Error", mb::RetryCancel), answer::Cancel);
        QCOMPARE(quiet.reported.size(), 1);
        QCOMPARE(quiet.ui.pendingExpectations(), 1);
        QCOMPARE(services().inputBox("Cantidad"), std::optional<QString>("5"));
        // The earlier mismatch stays among the problems even after the queued answer is used.
        QCOMPARE(quiet.ui.problems().size(), 1);
    }
    {
        QuietUi quiet;
        quiet.ui.expectMessage(answer::Yes, "Confirma la baja");
        // The answer's text does not fit this box's text. It is used up and reported, unlike the
        // kind mismatch above, and the box gets the default No.
        QCOMPARE(services().messageBox("Desea salir?", mb::YesNo), answer::No);
        // value(0) gives an empty string when nothing was reported, so the check fails instead of
        // reading past the list.
        QVERIFY(quiet.reported.value(0).contains("Confirma la baja"));
        QCOMPARE(quiet.ui.pendingExpectations(), 0);
    }
    {
        QuietUi quiet;
        quiet.ui.expectMessage(answer::Yes, {}, "Atención!");
        // Only a title was scripted, and 'Aviso al operador' does not contain it, so the call is
        // reported.
        QCOMPARE(services().messageBox("Texto", mb::YesNo, "Aviso al operador"), answer::No);
        QCOMPARE(quiet.reported.size(), 1);
    }
    {
        // Yes cannot be pressed on a box that only has OK.
        QuietUi quiet;
        quiet.ui.expectMessage(answer::Yes);
        // The box still gets OK, its only button.
        QCOMPARE(services().messageBox("Listo", mb::OkOnly | mb::Information), answer::Ok);
        QVERIFY(quiet.reported.value(0).contains("not a button"));
    }
}

void TestRecordingUi::answersNeverAskedForAreProblems() {
    QuietUi quiet;
    quiet.ui.expectMessage(answer::Ok, "Debe informar el Codigo");
    // An expectation that is queued and not yet used already counts as a problem, and its message
    // names the expected text.
    QCOMPARE(quiet.ui.problems().size(), 1);
    QVERIFY(quiet.ui.problems().first().contains("Debe informar el Codigo"));
    QVERIFY(quiet.reported.isEmpty()); // only reported when the test checks, in its cleanup
}

// The child run (below) uses the double as every suite does, with QTest's own failure.
class UnscriptedChild : public QObject {
    Q_OBJECT
private slots:
    // This double keeps its default reporter, which fails the running QTest function. The call
    // still returns an answer and the routine goes on to the qInfo line that the parent looks for.
    void routineShowsABoxNobodyScripted() {
        RecordingUi ui;
        const int answerGiven =
            services().messageBox("Confirma la baja de este registro?", mb::YesNo, "Atención!");
        qInfo("routine went on with answer %d", answerGiven);
    }
};

void TestRecordingUi::defaultReporterFailsTheRunningTest() {
    // The failure happens in a separate run of this executable, so it shows up in that run's
    // output and exit code and does not fail this suite.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childEnvironment, "1");
    child.setProcessEnvironment(environment);
    // Merged channels put QTest's FAIL line and the qInfo line into one output for the checks
    // below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Gives up after 60000 ms, so a child that hangs makes this check fail.
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    // A non-zero exit code shows that QTest counted the failure in the child.
    QVERIFY2(child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains("FAIL!  : UnscriptedChild::routineShowsABoxNobodyScripted()"),
             qPrintable(output));
    QVERIFY2(output.contains("Unscripted message box titled \"Atención!\""), qPrintable(output));
    // The failure did not stop the routine: the call returned and the routine went on to log the
    // answer.
    QVERIFY2(output.contains("routine went on with answer 7"), qPrintable(output));
}

void TestRecordingUi::modalHandlerPlaysTheOperator() {
    RecordingUi ui;
    QDialog dialog;
    dialog.setObjectName("frmAcceso");
    dialog.setWindowTitle("Acceso");
    auto *user = new QLineEdit(&dialog);
    user->setObjectName("TxtUserId");
    // The handler plays the operator. It gets the window, fills the field and returns the result;
    // 'frmAcceso' is the dialog's object name.
    ui.expectModal(
        [](QWidget *window) {
            window->findChild<QLineEdit *>("TxtUserId")->setText("ADMIN");
            return int(QDialog::Accepted);
        },
        "frmAcceso");

    // showModal returns the handler's value, also sets it as the dialog's result, and leaves the
    // dialog hidden.
    QCOMPARE(services().showModal(&dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(user->text(), QString("ADMIN"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ui.lastCall().title, QString("Acceso"));
    VTA_VERIFY_UI(ui);
}

void TestRecordingUi::nonModalCallsAreRecordedWithTheirResults() {
    // Non-modal services need no script. They return values set on the double beforehand and are
    // recorded like the other calls.
    RecordingUi ui;
    QVERIFY(!services().clipboardHasImage());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ui.setClipboardImage(picture);
    QVERIFY(services().clipboardHasImage());
    QCOMPARE(services().clipboardImage(), picture);

    // With nothing set, the started process id is 4242; the call after setStartedProcessId(0)
    // returns 0 instead.
    QCOMPARE(services().startProgram("/opt/suite/rp_tecnicos", {" ; @server=SRV;"}, "/opt/suite"),
             qint64(4242));
    ui.setStartedProcessId(0);
    QCOMPARE(services().startProgram("/opt/suite/otro"), qint64(0));
    QVERIFY(services().openDocument("https://www.example.com/"));
    ui.setOpenDocumentResult(false);
    QVERIFY(!services().openDocument("/no/existe.pdf"));

    // A program call records the program as text, the arguments as arguments and the working
    // folder as title.
    const QList<UiCall> programs = ui.calls(UiCall::Kind::StartProgram);
    QCOMPARE(programs.size(), 2);
    QCOMPARE(programs.first().text, QString("/opt/suite/rp_tecnicos"));
    QCOMPARE(programs.first().arguments, QStringList{" ; @server=SRV;"});
    QCOMPARE(programs.first().title, QString("/opt/suite"));
    QCOMPARE(ui.calls(UiCall::Kind::OpenDocument).last().text, QString("/no/existe.pdf"));
    VTA_VERIFY_UI(ui);
}

// Doubles nest. Each one installs itself while it lives, and ScopedServices does the same for the
// real Qt services. After each inner scope ends, the outer double is what services() returns
// again, and afterwards the original.
void TestRecordingUi::installsItselfAndRestoresWhatWasThere() {
    UiServices *before = &services();
    {
        RecordingUi outer;
        QCOMPARE(&services(), static_cast<UiServices *>(&outer));
        {
            RecordingUi inner;
            QCOMPARE(&services(), static_cast<UiServices *>(&inner));
        }
        QCOMPARE(&services(), static_cast<UiServices *>(&outer));
        {
            QtUiServices qt;
            ScopedServices useReal(&qt);
            QCOMPARE(&services(), static_cast<UiServices *>(&qt));
        }
        QCOMPARE(&services(), static_cast<UiServices *>(&outer));
    }
    QCOMPARE(&services(), before);
}

void TestRecordingUi::withoutADoubleOfItsOwnATestStillNeverOpensARealDialog() {
    // Outside any RecordingUi scope, services() is a shared fallback double, never the real Qt
    // services.
    RecordingUi &fallback = RecordingUi::fallback();
    QCOMPARE(&services(), static_cast<UiServices *>(&fallback));
    QVERIFY(!dynamic_cast<QtUiServices *>(&services()));

    QStringList reported;
    // The fallback is shared by every test, so its reporter is replaced only around this one call
    // and cleared again.
    fallback.setFailureReporter([&](const QString &message) { reported << message; });
    const int answerGiven = services().messageBox("Se perdio la conexion", mb::YesNo | mb::Critical);
    fallback.setFailureReporter({});
    // The failures are copied before reset() so they can still be compared after the fallback is
    // reset.
    const QStringList failures = fallback.failures();
    fallback.reset();

    QCOMPARE(answerGiven, answer::No);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(failures, reported);
}

int main(int argc, char *argv[]) {
    // The tests build QDialog and QLineEdit widgets, so a QApplication must exist first.
    QApplication app(argc, argv);
    // This is true only in the child started by defaultReporterFailsTheRunningTest, which runs
    // just UnscriptedChild.
    if (qEnvironmentVariableIsSet(childEnvironment)) {
        UnscriptedChild child;
        return QTest::qExec(&child, argc, argv);
    }
    TestRecordingUi tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "TestRecordingUi.moc"
