// The technicians window on a fresh demo company, logged in as the program is: the load
// sequence, code entry with real keys, the record shown against what the database holds,
// the toolbar's states and the commands that must change nothing. Built once for SQLite
// files and once for the private PostgreSQL server of the test run.

#include "WindowOnDemo.h"
#include "app/DemoSession.h"
#include "app/ParameterChannel.h"

#include "app/Session.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/core/RuntimeError.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"
#include "platform/support/ValueConversions.h"
#include "platform/toolbar/CommandToolbar.h"
#include "technicians/ControlArray.h"
#include "technicians/RepaintHold.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;
using vta::test::RecordingUi;

namespace {

// Each test function, once per data row, runs between init, which builds a fresh demo session and
// a RecordingUi, and cleanup, which closes the window, checks that every expected message box came
// and clears the session's additional parameter. The tests open the window through openWindow and
// drive it with real key clicks, by enterCode or by QTest directly, or with toolbar commands. They
// compare its fields, its bNuevo, bModifica and bError flags and its toolbar against rows read
// through m_demo. A message box must be registered with expectMessage before the action that
// raises it. PaintedTexts and ModalBoxUi record what a field painted, so that the paint order of a
// load can be checked, and settle runs the queued events between steps.
const DemoSession::Engine kEngine = test::kWindowEngine;
const QString kLogin = test::kOperatorLogin;
// Toolbar commands that must be enabled while the window waits for a code. verifyCodeEntryState
// requires every other command to be disabled, CONSULTAR excepted.
const QStringList kCodeEntryCommands = {"NUEVO", "PLANILLA", "REPORTE", "CERRAR"};
// The commands enabled while a record is edited, used by verifyEditingState in the same way.
const QStringList kEditingCommands = {"GRABAR", "BORRAR", "CANCELAR"};

// Section of the ini file that holds the photo preference. It joins the workstation name and the
// user name with '|', so a host HOST and user u give "HOST|u", and the preference is kept per
// workstation and user.
QString photoPreferenceSection() {
    return support::workstationName() + QLatin1Char('|') + support::workstationUserName();
}

// The texts a field showed each time it was painted.
class PaintedTexts : public QObject {
public:
    // The filter is installed here, so only paints that come after construction are recorded. The
    // tests therefore build it once the paints they want to ignore have run.
    explicit PaintedTexts(QLineEdit *field)
        : m_field(field) {
        field->installEventFilter(this);
    }
    QStringList texts;

protected:
    // The text is read when the Paint event reaches the filter, before the field handles it.
    // Returning false in every case lets the field still paint, so watching changes nothing on
    // screen.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_field && event->type() == QEvent::Paint)
            texts << m_field->text();
        return false;
    }

private:
    QLineEdit *m_field;
};

// Every event the window has queued, run as the event loop would once the operator stops.
void settle() {
    // One round can leave events that were posted while it ran. Later rounds run those as well.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// The message boxes answered as RecordingUi answers them, after doing to the window under a
// box what a real modal box does: it blocks the window and runs its events while it waits
// for the answer. `whileShown` looks at the window meanwhile.
class ModalBoxUi : public RecordingUi {
public:
    ModalBoxUi(QWidget *window, std::function<void()> whileShown)
        : m_window(window)
        , m_whileShown(std::move(whileShown)) {}

    // The order follows a modal box. WindowBlocked is sent synchronously, settle runs what the
    // block lets through, whileShown takes its look while the window is still blocked, and only
    // then is the window unblocked and the recorded answer returned.
    int messageBox(const QString &text, int flags, const QString &title) override {
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(m_window, &blocked);
        settle();
        m_whileShown();
        QEvent unblocked(QEvent::WindowUnblocked);
        QCoreApplication::sendEvent(m_window, &unblocked);
        return RecordingUi::messageBox(text, flags, title);
    }

private:
    QWidget *m_window;
    std::function<void()> m_whileShown;
};

// Where the operator clicks a check box: on its box, not on the empty width beyond its caption.
QPoint boxIndicator(const QWidget *box) {
    // The point is 8 pixels from the left edge at half the height. A box 20 pixels high is clicked
    // at (8, 10).
    return QPoint(8, box->height() / 2);
}

} // namespace

// QtTest runs the private slots in order. Each `_data` slot fills the table for the test function
// of the same name, and init and cleanup run around every row.
class TestTechniciansWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void proposesTheNextCode_data();
    void proposesTheNextCode();
    void parameterCodeIsEnteredAtLoad_data();
    void parameterCodeIsEnteredAtLoad();
    void tooLongParameterCodeLoadsNoOtherTechnician();
    void enterOnAnExistingCodeShowsTheRecord_data();
    void enterOnAnExistingCodeShowsTheRecord();
    void enterOnAnUnknownCodeStartsANewTechnician_data();
    void enterOnAnUnknownCodeStartsANewTechnician();
    void emptyCodeIsRefused();
    void bajaNoticeOncePerLoad();
    void enterPaintsTheRecordOnce_data();
    void enterPaintsTheRecordOnce();
    void noticeDuringTheLoadComesOverThePaintedRecord();
    void heldRepaintRunsOnceReleased_data();
    void heldRepaintRunsOnceReleased();
    void hideCustomerBox_data();
    void hideCustomerBox();
    void toolbarFollowsTheState();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void cancelAndNewReturnToCodeEntry_data();
    void cancelAndNewReturnToCodeEntry();
    void photoFolderAtLoad_data();
    void photoFolderAtLoad();
    void photoPreferenceRoundTrip();
    void reportStartsTheReportProgram();

private:
    // The window loaded on the session, as the program shows it.
    frmTa_Tecnicos &openWindow();
    // The operator's way: the code field's text selected, the code typed, Enter.
    void enterCode(const QString &code);
    // The window's txtfields by index: 0 is the code, 1 the name, up to 10. In the order of
    // frmTa_Tecnicos::fieldColumns.
    QLineEdit *field(int index) const;
    // What the status bar's message panel shows the operator.
    QString messagePanel() const;
    // Only the code field is enabled, the photo frame is disabled, and the toolbar shows exactly
    // kCodeEntryCommands.
    void verifyCodeEntryState();
    void verifyEditingState();
    qint64 technicianCount();
    // Every column of a technician as text, to see that nothing changed.
    QString rowText(const QString &code);

    // Declared before m_window, so these are destroyed after it. cleanup resets them in the same
    // order explicitly.
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

// A failed QVERIFY here returns from init, and QtTest then skips the test function.
void TestTechniciansWindow::init() {
    // A test that saves copies the row to the demo's terminals and group database.
    const bool saves = QByteArray(QTest::currentTestFunction()) == "deleteAsksFirst";
    m_demo = std::make_unique<DemoSession>(kEngine, saves ? DemoSession::Targets::Created
                                                          : DemoSession::Targets::Absent);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    // Starting the session under the operator login must not have asked the program to exit.
    QVERIFY(m_demo->exits.isEmpty());
    // The save stores the photo path in its column as the technicians program does.
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
}

void TestTechniciansWindow::cleanup() {
    // m_window is null when a test never opened the window, and the photo preference test resets
    // it itself.
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    // m_ui is null if init failed before creating it. The window is destroyed first, so anything
    // it shows while closing is recorded before the check.
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
    // The additional parameter is session state that outlives the test.
    // parameterCodeIsEnteredAtLoad sets it, and the next load would otherwise enter its code
    // again.
    app::session().gParametroAdicional.clear();
}

frmTa_Tecnicos &TestTechniciansWindow::openWindow() {
    // Replaces any window already held, which destroys the previous one.
    m_window = test::openLoadedWindow();
    return *m_window;
}

QLineEdit *TestTechniciansWindow::field(int index) const {
    return test::txtfield(m_window.get(), index);
}

QString TestTechniciansWindow::messagePanel() const {
    const auto *panel = m_window->statusBar()->findChild<QLabel *>("MENSAJE");
    // When the panel is missing, the marker text makes the comparisons with an empty message fail
    // instead of dereferencing null.
    return panel ? panel->text() : QStringLiteral("<no MENSAJE panel>");
}

void TestTechniciansWindow::enterCode(const QString &code) {
    test::enterCode(m_window.get(), code);
}

void TestTechniciansWindow::verifyCodeEntryState() {
    QVERIFY(field(0)->isEnabled());
    for (int i = 1; i <= 10; ++i)
        QVERIFY2(!field(i)->isEnabled(), qPrintable(QString("txtfields(%1)").arg(i)));
    QVERIFY(!m_window->findChild<QWidget *>("FrmFoto")->isEnabled());
    // CONSULTAR is left out because it follows the focused field, as toolbarFollowsTheState
    // checks.
    for (const QString &key : toolbar::CommandToolbar::commandKeys()) {
        if (key != "CONSULTAR")
            QVERIFY2(m_window->UtilKov1->isCommandEnabled(key) == kCodeEntryCommands.contains(key),
                     qPrintable(key));
    }
}

void TestTechniciansWindow::verifyEditingState() {
    for (int i = 0; i <= 10; ++i)
        QVERIFY2(field(i)->isEnabled(), qPrintable(QString("txtfields(%1)").arg(i)));
    QVERIFY(m_window->findChild<QWidget *>("FrmFoto")->isEnabled());
    for (const QString &key : toolbar::CommandToolbar::commandKeys()) {
        if (key != "CONSULTAR")
            QVERIFY2(m_window->UtilKov1->isCommandEnabled(key) == kEditingCommands.contains(key),
                     qPrintable(key));
    }
}

qint64 TestTechniciansWindow::technicianCount() {
    // Counts every row, those marked Baja included, so a delete that only marks the row leaves the
    // count unchanged.
    return m_demo->scalar("SELECT COUNT(*) FROM V_TA_TECNICOS").toLongLong();
}

// Runs one query per column, passing the code through textLiteral so that a quote in it is
// escaped. The twelve values are joined with '|'. IdTecnico is not among them, since it is the key
// of the lookup.
QString TestTechniciansWindow::rowText(const QString &code) {
    QStringList values;
    for (const char *column :
         {"Nombre", "Cargo", "Domicilio", "Localidad", "IdProvincia", "Telefono", "CostoHora", "Fotografia",
          "UsuarioAsociado", "SistemaAsociado", "OcultarCliente", "Baja"})
        values << support::valueToText(
            m_demo->scalar(QString("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                               .arg(column, sql::textLiteral(code))));
    return values.join('|');
}

// The demo company's highest code is 30, so 31 is proposed. An empty table proposes 1. A row with
// code '  99' is read as the number 99 and gives 99 + 1 = 100.
void TestTechniciansWindow::proposesTheNextCode_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("demo company") << ""
                                  << "31";
    QTest::newRow("empty table") << "DELETE FROM V_TA_TECNICOS"
                                 << "1";
    QTest::newRow("codes read as numbers, not as text")
        << "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  99', 'Zeta')"
        << "100";
}

void TestTechniciansWindow::proposesTheNextCode() {
    QFETCH(QString, before);
    QFETCH(QString, proposed);
    // An empty statement leaves the demo company as it is.
    if (!before.isEmpty())
        m_demo->execute(before);
    openWindow();
    QCOMPARE(field(0)->text(), proposed);
    // The proposal is also selected, so the operator's typing replaces it.
    QCOMPARE(field(0)->selectedText(), proposed);
    verifyCodeEntryState();
}

void TestTechniciansWindow::parameterCodeIsEnteredAtLoad_data() {
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("name");
    QTest::newRow("existing code") << "3" << true << "Romero, Diego";
    // Blanks on both sides of the code. The field's code is compared trimmed, as is the parameter.
    QTest::newRow("existing code with blanks") << "  12 " << true << "Díaz, Matías";
    QTest::newRow("unknown code") << "777" << false << "";
}

void TestTechniciansWindow::parameterCodeIsEnteredAtLoad() {
    QFETCH(QString, parameter);
    QFETCH(bool, existing);
    QFETCH(QString, name);
    // Set before the load, which reads it.
    app::session().gParametroAdicional = parameter;
    openWindow();
    // The Enter was sent to the window as a keystroke, and the key loaded the record.
    QCOMPARE(m_ui->calls(test::UiCall::Kind::SendKey).size(), 1);
    // QTRY_VERIFY waits, up to its default five seconds, for the key to be handled through the
    // event loop.
    QTRY_VERIFY(m_window->bNuevo || m_window->bModifica);
    QCOMPARE(m_window->bModifica, existing);
    QCOMPARE(m_window->bNuevo, !existing);
    QCOMPARE(field(0)->text().trimmed(), parameter.trimmed());
    QCOMPARE(field(1)->text(), name);
    verifyEditingState();
}

void TestTechniciansWindow::tooLongParameterCodeLoadsNoOtherTechnician() {
    // The code field holds four characters: cut to them, this code would load technician 1234.
    m_demo->execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('1234', 'Otro')");
    // Five characters. 1234 is now the highest code, so the proposal stays 1235 and shows that
    // nothing was entered.
    app::session().gParametroAdicional = "12345";
    m_ui->expectMessage(answer::Ok, "tiene más de 4 caracteres", "Aviso al operador...");
    openWindow();
    // After the notice no key is sent, and the window stays at code entry.
    QVERIFY(m_ui->calls(test::UiCall::Kind::SendKey).isEmpty());
    QVERIFY(!m_window->bNuevo && !m_window->bModifica);
    QCOMPARE(field(0)->text(), QString("1235"));
    QVERIFY(field(1)->text().isEmpty());
    verifyCodeEntryState();
}

void TestTechniciansWindow::enterOnAnExistingCodeShowsTheRecord_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("supplierName");
    // The supplier's name holds an apostrophe, which the lookup must show as stored. Code 1 has no
    // supplier, so both the supplier and its description stay empty.
    QTest::newRow("supplier with a quote in its name") << "3"
                                                       << "P0003"
                                                       << "D'Angelo Hnos. S.R.L.";
    QTest::newRow("no supplier") << "1"
                                 << ""
                                 << "";
    QTest::newRow("two-digit code") << "12"
                                    << "P0005"
                                    << "Climatización Integral Paraná S.A.";
}

void TestTechniciansWindow::enterOnAnExistingCodeShowsTheRecord() {
    QFETCH(QString, code);
    QFETCH(QString, supplier);
    QFETCH(QString, supplierName);
    openWindow();
    enterCode(code);
    QVERIFY(m_window->bModifica);
    QVERIFY(!m_window->bNuevo);
    verifyEditingState();

    // Stored codes are right-justified to four characters, so "3" is looked up as "   3".
    const QString key = code.rightJustified(4, ' ');
    const QStringList columns = frmTa_Tecnicos::fieldColumns();
    for (int i = 0; i < columns.size(); ++i) {
        // The RutaImagen field is not compared with the row.
        if (columns[i] == "RutaImagen")
            continue;
        const Variant stored = m_demo->scalar(QString("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                                                  .arg(columns[i], sql::textLiteral(key)));
        // The hourly cost is compared as an amount, not as text, so the display format does not
        // count: 12.5 is 125000 ten-thousandths on both sides.
        if (columns[i] == "CostoHora")
            QCOMPARE(support::textToTenThousandths(field(i)->text()), stored.toCurrency());
        else
            QCOMPARE(field(i)->text(), support::valueToText(stored));
    }
    QCOMPARE(m_window->txtProveedor->text(), supplier);
    QCOMPARE(m_window->lblDescPROVEEDOR->text(), supplierName);
    // The focus went on to the name.
    QCOMPARE(QApplication::focusWidget(), field(1));
}

void TestTechniciansWindow::enterOnAnUnknownCodeStartsANewTechnician_data() {
    QTest::addColumn<QString>("code");
    // Codes holding an apostrophe are refused with a notice. "1;--" has none and is accepted.
    QTest::addColumn<bool>("refused"); // the save could not store an apostrophe in a code
    QTest::newRow("number") << "999" << false;
    QTest::newRow("quote") << "O'K" << true;
    QTest::newRow("quotes only") << "''''" << true;
    QTest::newRow("statement end") << "1';-" << true;
    QTest::newRow("statement end without a quote") << "1;--" << false;
    // The field takes only four characters, so the code becomes "7777".
    QTest::newRow("10 000 characters, cut by the field") << QString(10000, QChar('7')) << false;
}

void TestTechniciansWindow::enterOnAnUnknownCodeStartsANewTechnician() {
    QFETCH(QString, code);
    QFETCH(bool, refused);
    const qint64 before = technicianCount();
    openWindow();
    // The notice is expected before the Enter. The window flags the error, keeps no state and puts
    // the focus back on the code.
    if (refused) {
        m_ui->expectMessage(answer::Ok, "apóstrofos", "Aviso al operador...");
        enterCode(code);
        QVERIFY(m_window->bError);
        QVERIFY(!m_window->bNuevo && !m_window->bModifica);
        QCOMPARE(QApplication::focusWidget(), field(0));
        verifyCodeEntryState();
        QCOMPARE(technicianCount(), before);
        return;
    }
    enterCode("3"); // a record on screen first: the new one must not inherit its fields
    enterCode(code);
    QVERIFY(m_window->bNuevo);
    QVERIFY(!m_window->bModifica);
    // A code of four characters or fewer stays as typed. The long one is cut to its first four.
    QCOMPARE(field(0)->text(), code.left(4));
    for (int i = 1; i <= 10; ++i)
        QVERIFY2(field(i)->text().isEmpty(), qPrintable(QString("txtfields(%1)").arg(i)));
    QVERIFY(m_window->txtProveedor->text().isEmpty());
    QVERIFY(!m_window->ChkCliente->isChecked());
    verifyEditingState();
    // Starting a new technician adds no row until it is saved.
    QCOMPARE(technicianCount(), before);
}

void TestTechniciansWindow::emptyCodeIsRefused() {
    openWindow();
    m_ui->expectMessage(answer::Ok, " Debe informar el Codigo!", "Aviso al operador...");
    // Three blanks count as an empty code.
    enterCode("   ");
    QVERIFY(m_window->bError);
    QVERIFY(!m_window->bNuevo && !m_window->bModifica);
    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Information);
    QCOMPARE(QApplication::focusWidget(), field(0));
    verifyCodeEntryState();
}

// Technician 28 is marked Baja in the demo company. Each load of that technician raises the notice
// exactly once, and the message count below is cumulative.
void TestTechniciansWindow::bajaNoticeOncePerLoad() {
    openWindow();
    m_ui->expectMessage(answer::Ok, "Este registro fue dado de baja, si continua sera habilitado nuevamente",
                        "Atencion");
    enterCode("28");
    QCOMPARE(m_ui->messages().size(), 1);
    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Information);
    QCOMPARE(field(1)->text(), QString("Rojas, Alejandro"));
    // An active technician next: no notice.
    enterCode("1");
    QCOMPARE(m_ui->messages().size(), 1);
    // The deleted one again: the notice again, once.
    m_ui->expectMessage(answer::Ok, "dado de baja");
    enterCode("28");
    QCOMPARE(m_ui->messages().size(), 2);
}

void TestTechniciansWindow::enterPaintsTheRecordOnce_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("photo, no supplier") << "1"
                                        << "García, Martín";
    QTest::newRow("photo thumbnail and supplier") << "3"
                                                  << "Romero, Diego";
    QTest::newRow("supplier, no photo") << "12"
                                        << "Díaz, Matías";
}

void TestTechniciansWindow::enterPaintsTheRecordOnce() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    openWindow();
    // Code typed key by key rather than through enterCode. The watcher can then be installed after
    // the typing has painted, so only the paints caused by the Return are recorded.
    enterCode("5"); // another technician on screen before
    QLineEdit *codeField = field(0);
    codeField->setFocus();
    codeField->selectAll();
    QTest::keyClicks(codeField, code);
    settle(); // the operator sees what he typed
    const PaintedTexts painted(field(1));
    QTest::keyClick(codeField, Qt::Key_Return);
    settle();
    QCOMPARE(field(1)->text(), name);
    // The description label next to a field is filled by the same load.
    QVERIFY(!m_window->lblDesc[0]->text().isEmpty());
    // The reads of the load let window events run; the record is still painted only once,
    // whole, never half-filled on the way.
    QCOMPARE(painted.texts, QStringList{name});
}

// The blocked event the box sends releases the window's repaint hold, as the modal row of
// heldRepaintRunsOnceReleased shows. The record is therefore painted before the notice looks at
// it.
void TestTechniciansWindow::noticeDuringTheLoadComesOverThePaintedRecord() {
    openWindow();
    QStringList paintedUnderTheNotice;
    const PaintedTexts painted(field(1));
    // Copies the texts painted up to the moment the box is shown.
    ModalBoxUi ui(m_window.get(), [&] { paintedUnderTheNotice = painted.texts; });
    ui.expectMessage(answer::Ok, "dado de baja", "Atencion");
    enterCode("28");
    settle();
    // Checked here because cleanup checks only m_ui.
    VTA_VERIFY_UI(ui);
    // The window under the notice shows the deleted technician already.
    QVERIFY2(paintedUnderTheNotice.contains("Rojas, Alejandro"), qPrintable(paintedUnderTheNotice.join('|')));
    QCOMPARE(painted.texts.last(), QString("Rojas, Alejandro"));
}

void TestTechniciansWindow::heldRepaintRunsOnceReleased_data() {
    QTest::addColumn<QString>("release");
    QTest::newRow("the load ends") << "end";
    QTest::newRow("the load throws") << "throw";
    QTest::newRow("a modal window opens over it") << "modal";
}

// RepaintHold is tested on a plain widget. The hold ends when it leaves scope, when an exception
// unwinds it, or when a WindowBlocked event reaches the widget.
void TestTechniciansWindow::heldRepaintRunsOnceReleased() {
    QFETCH(QString, release);
    QWidget window;
    auto *field = new QLineEdit(QStringLiteral("antes"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    // Installed after the first paints of "antes" have run, so only paints made under the hold or
    // after it count.
    const PaintedTexts painted(field);
    try {
        technicians::RepaintHold hold(&window);
        field->setText(QStringLiteral("después"));
        settle(); // what a statement of the load lets run
        // While held, the field does not paint even with its events processed.
        QVERIFY(painted.texts.isEmpty());
        if (release == "throw")
            throw RuntimeError(errnum::Unspecified, QStringLiteral("falla la carga"));
        if (release == "modal") {
            QEvent blocked(QEvent::WindowBlocked);
            QCoreApplication::sendEvent(&window, &blocked);
            settle();
            // The block releases the hold early. The pending paint runs with the new text and the
            // hold reports it no longer holds.
            QCOMPARE(painted.texts, QStringList{"después"});
            QVERIFY(!hold.isHolding());
        }
    } catch (const RuntimeError &) {
    }
    settle();
    // In every case exactly one paint follows the change. In the modal case, leaving the scope
    // afterwards adds no second paint.
    QCOMPARE(painted.texts, QStringList{"después"});
}

void TestTechniciansWindow::hideCustomerBox_data() {
    QTest::addColumn<QString>("update");
    QTest::addColumn<bool>("checked");
    // Technician 5 has OcultarCliente set in the demo company, so the first row needs no update. A
    // zero or a NULL both show the box unchecked.
    QTest::newRow("true") << "" << true;
    QTest::newRow("false") << "UPDATE V_TA_TECNICOS SET OcultarCliente = 0 WHERE IdTecnico = '   5'" << false;
    QTest::newRow("null") << "UPDATE V_TA_TECNICOS SET OcultarCliente = NULL WHERE IdTecnico = '   5'"
                          << false;
    // Every column that may be NULL is NULL. The window must still load the row, and a NULL Baja
    // raises no notice.
    QTest::newRow("every nullable column null")
        << "UPDATE V_TA_TECNICOS SET Cargo = NULL, Domicilio = NULL, Localidad = NULL, IdProvincia = NULL, "
           "Telefono = NULL, CostoHora = NULL, Fotografia = NULL, UsuarioAsociado = NULL, SistemaAsociado = "
           "NULL, "
           "OcultarCliente = NULL, Baja = NULL WHERE IdTecnico = '   5'"
        << false;
}

void TestTechniciansWindow::hideCustomerBox() {
    QFETCH(QString, update);
    QFETCH(bool, checked);
    if (!update.isEmpty())
        m_demo->execute(update);
    // Snapshot taken before the window opens, so the final comparison shows that loading writes
    // nothing back.
    const QString before = rowText("   5");
    openWindow();
    enterCode("5");
    QVERIFY(m_window->bModifica);
    QCOMPARE(m_window->ChkCliente->isChecked(), checked);
    QCOMPARE(field(1)->text(), QString("O'Connor, Patricio"));
    QVERIFY(m_ui->messages().isEmpty()); // a Null Baja is no deleted mark
    QCOMPARE(rowText("   5"), before);
}

void TestTechniciansWindow::toolbarFollowsTheState() {
    openWindow();
    verifyCodeEntryState();
    enterCode("7");
    verifyEditingState();
    // The lookup button follows the focused field: the province offers one, the name none.
    field(5)->setFocus();
    // Field 5 is the province.
    QVERIFY(m_window->UtilKov1->isCommandEnabled("CONSULTAR"));
    field(1)->setFocus();
    QVERIFY(!m_window->UtilKov1->isCommandEnabled("CONSULTAR"));
}

void TestTechniciansWindow::deleteAsksFirst_data() {
    // Kept as int because expectMessage takes the answer as an int.
    QTest::addColumn<int>("reply");
    QTest::newRow("No changes nothing") << int(answer::No);
    QTest::newRow("Yes marks the row deleted") << int(answer::Yes);
}

void TestTechniciansWindow::deleteAsksFirst() {
    QFETCH(int, reply);
    const QString before = rowText("   3");
    const qint64 count = technicianCount();
    openWindow();
    enterCode("3");
    // Answered with the row's reply. The question must offer Yes and No with the exclamation icon
    // and the second button, No, as default.
    m_ui->expectMessage(reply, "Confirma la baja de este registro?", "Atención!");
    QTest::keyClick(field(1), Qt::Key_F4); // the toolbar's BORRAR key
    const test::UiCall asked = m_ui->lastMessage();
    QCOMPARE(asked.buttons(), ui::mb::YesNo);
    QCOMPARE(asked.icon(), ui::mb::Exclamation);
    QCOMPARE(asked.defaultButton(), ui::mb::DefaultButton2);
    // No keeps the record on screen and in editing, with nothing written.
    if (reply == answer::No) {
        QVERIFY(m_window->bModifica && !m_window->bBorrar);
        QCOMPARE(field(1)->text(), QString("Romero, Diego"));
        verifyEditingState();
        QCOMPARE(rowText("   3"), before);
    } else {
        // The row stays, marked deleted; its data is the window's, which showed it unchanged.
        QVERIFY(m_demo->scalar("SELECT Baja FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toBool());
        QCOMPARE(m_demo->scalar("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toString(),
                 QString("Romero, Diego"));
        // Code 3 still exists, now marked, so the highest code is still 30 and the proposal is
        // again 31.
        QCOMPARE(field(0)->text(), QString("31"));
        verifyCodeEntryState();
    }
    // Neither reply removes a row.
    QCOMPARE(technicianCount(), count);
}

void TestTechniciansWindow::cancelAndNewReturnToCodeEntry_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape is CANCELAR") << "escape";
    QTest::newRow("NUEVO") << "nuevo";
}

void TestTechniciansWindow::cancelAndNewReturnToCodeEntry() {
    QFETCH(QString, how);
    openWindow();
    enterCode("3");
    // An unsaved change to the name, which both ways must discard.
    QTest::keyClicks(field(1), " editado");
    if (how == "escape")
        QTest::keyClick(field(1), Qt::Key_Escape);
    else
        m_window->UtilKov1_Comando("nuevo");
    // Only NUEVO sets bNuevo. Escape leaves both flags clear.
    QCOMPARE(m_window->bNuevo, how == "nuevo");
    QVERIFY(!m_window->bModifica);
    QCOMPARE(field(0)->text(), QString("31"));
    QCOMPARE(field(0)->selectedText(), QString("31"));
    QVERIFY(field(1)->text().isEmpty());
    QVERIFY(m_window->txtProveedor->text().isEmpty());
    verifyCodeEntryState();
    // The edit never reached the database.
    QCOMPARE(m_demo->scalar("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").toString(),
             QString("Romero, Diego"));
}

void TestTechniciansWindow::photoFolderAtLoad_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("default folder is created") << "default";
    QTest::newRow("absolute folder creates none") << "absolute";
    QTest::newRow("folder that cannot be created") << "blocked";
}

void TestTechniciansWindow::photoFolderAtLoad() {
    QFETCH(QString, setup);
    // The demo's folder. The default photo folder is created relative to it.
    const QString app = m_demo->folder() + "/";
    // The absolute folder lies under a temporary directory and is never created, so the test can
    // check that the load did not create it.
    QTemporaryDir elsewhere;
    const QString absolute = elsewhere.filePath("fotos tecnicos");
    if (setup == "absolute")
        m_demo->execute("UPDATE TA_CONFIGURACION SET Valor = " + sql::textLiteral(absolute) +
                        " WHERE Clave = 'RUTA_RUTAABSOLUTAIMAGENES'");
    if (setup == "blocked") {
        // A file named Imagenes where the folder must go, so creating the folder beneath it fails.
        QFile blocker(app + "Imagenes");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    openWindow();
    const QString technicians = "Imagenes/ImagenesWeb/DEMO/TECNICOS";
    if (setup == "default") {
        // The default relative path is kept, and its folder is created under the demo's folder at
        // load.
        QCOMPARE(m_window->sRutaImagenes, technicians);
        QVERIFY(QFileInfo(app + technicians).isDir());
        QVERIFY2(messagePanel().isEmpty(), qPrintable(messagePanel()));
    } else if (setup == "absolute") {
        QCOMPARE(m_window->sRutaImagenes, absolute);
        // With an absolute path configured, the load creates neither that folder nor the default
        // one.
        QVERIFY(!QFileInfo::exists(absolute));
        QVERIFY(!QFileInfo::exists(app + "Imagenes"));
    } else {
        // The failure is shown in the status bar's panel, not in a message box. A box would not
        // have been expected by RecordingUi, and cleanup would fail on it.
        QVERIFY2(messagePanel().contains("No se pudo crear la carpeta de fotografías"),
                 qPrintable(messagePanel()));
        QVERIFY2(messagePanel().contains("ImagenesWeb"), qPrintable(messagePanel()));
        QVERIFY(m_window->isVisible());
        QCOMPARE(field(0)->text(), QString("31"));
        enterCode("3"); // the window works without its photo folder
        QCOMPARE(field(1)->text(), QString("Romero, Diego"));
    }
}

void TestTechniciansWindow::photoPreferenceRoundTrip() {
    const QString ini = QString::fromLatin1(support::kIniFileName);
    // Writes a value that is not a number under the photo preference key.
    QVERIFY(support::writeIni(ini, photoPreferenceSection(), "VerFotosEnTecnicos", "tal vez"));
    openWindow();
    QVERIFY(!m_window->ChkFotos->isChecked()); // a value that is no number reads as 0
    // Clicking the box writes "1" at once, and leaves no message in the panel.
    QTest::mouseClick(m_window->ChkFotos, Qt::LeftButton, {}, boxIndicator(m_window->ChkFotos));
    QVERIFY(m_window->ChkFotos->isChecked());
    QVERIFY2(messagePanel().isEmpty(), qPrintable(messagePanel()));
    QCOMPARE(support::readIni(ini, photoPreferenceSection(), "VerFotosEnTecnicos"), QString("1"));
    // Destroys the window only. The session and the ini file stay, so the second load reads the
    // stored "1".
    m_window.reset(); // a second run of the window on the same session
    openWindow();
    QVERIFY(m_window->ChkFotos->isChecked());
    QTest::mouseClick(m_window->ChkFotos, Qt::LeftButton, {}, boxIndicator(m_window->ChkFotos));
    // Unchecking the box writes "0".
    QCOMPARE(support::readIni(ini, photoPreferenceSection(), "VerFotosEnTecnicos"), QString("0"));
}

void TestTechniciansWindow::reportStartsTheReportProgram() {
    openWindow();
    // The process id RecordingUi reports for any program the window starts.
    m_ui->setStartedProcessId(31337);
    QTest::keyClick(field(0), Qt::Key_F7); // the toolbar's REPORTE key
    const QList<test::UiCall> started = m_ui->calls(test::UiCall::Kind::StartProgram);
    // The report program is started exactly once, with the database name on its command line.
    QCOMPARE(started.size(), 1);
    QVERIFY2(started[0].text.endsWith("rp_tecnicos"), qPrintable(started[0].text));
    QVERIFY(started[0].arguments.join(' ').contains("@dbname=DEMO"));
    // The password goes only in the program's environment, never on its command line.
    QVERIFY(!started[0].arguments.join(' ').contains("@Password", Qt::CaseInsensitive));
    // A single environment entry, named by kSessionLineVariable, carries both the password and the
    // database name.
    QCOMPARE(started[0].environment.size(), 1);
    QVERIFY2(started[0].environment[0].startsWith(QString(app::kSessionLineVariable) + "=") &&
                 started[0].environment[0].contains("@Password=") &&
                 started[0].environment[0].contains("@dbname=DEMO"),
             qPrintable(started[0].environment[0]));
}

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTechniciansWindow)
#include "TestTechniciansWindow.moc"
