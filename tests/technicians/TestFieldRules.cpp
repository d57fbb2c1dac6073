// The technicians window's field rules on a fresh demo company, driven by real keys and
// clicks: what each field refuses and with which words, where the focus goes, the
// description of the province, the supplier box, the focus colours and the lookups that
// open from a field. Built once for SQLite files and once for the private PostgreSQL
// server of the test run.

#include "ListLookup.h"
#include "WindowOnDemo.h"
#include "app/DemoSession.h"

#include "app/StartUp.h"
#include "common/PaintCount.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "lookup/LookupStartUp.h"
#include "platform/support/ValueConversions.h"
#include "technicians/ControlArray.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;
using vta::test::Lookup;
using vta::test::pickInList;
using vta::test::RecordingUi;

namespace {

// init hands this engine to every DemoSession it builds, so all the tests in this file run on one
// engine.
const DemoSession::Engine kEngine = test::kWindowEngine;
// The login line each session in init starts with.
const QString kLogin = test::kOperatorLogin;
// The title that every refusal message in these tests must carry when it is registered with
// expectMessage.
const QString kAviso = QStringLiteral("Aviso al operador...");

// Indexes into the window's text fields as field() takes them; only the fields the tests type into
// are named, and the unnamed index 3 is used as a plain field in the right-click test.
enum Field { Codigo = 0, Nombre = 1, Cargo = 2, Provincia = 5, Usuario = 9 };

} // namespace

// Each test gets a fresh demo session and a fresh RecordingUi from init, opens the window itself
// through openWindow, and cleanup closes and checks everything in the reverse order of creation.
class TestFieldRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void refusedFieldKeepsTheFocus_data();
    void refusedFieldKeepsTheFocus();
    void acceptedFieldMovesOn_data();
    void acceptedFieldMovesOn();
    void provinceShowsItsDescription_data();
    void provinceShowsItsDescription();
    void unreadableProvincesAreNotCalledMissing();
    void saveStopsAtTheFirstRefusal();
    void supplierWithoutAccountIsErased_data();
    void supplierWithoutAccountIsErased();
    void focusedFieldIsCyanThenWhite_data();
    void focusedFieldIsCyanThenWhite();
    void movingBetweenFieldsRepaintsOnlyThem();
    void rightClickOnAPlainFieldDoesNothing();
    void lookupFillsTheField_data();
    void lookupFillsTheField();
    void supplierLookupThenAFieldLookup();
    void cancelledLookupLeavesTheField();

private:
    // Keeps the window in m_window so cleanup can close it; the field helpers below need it to
    // have been called first.
    frmTa_Tecnicos &openWindow();
    QLineEdit *field(int index) const;
    // Puts `text` in the field as the operator would: all selected, typed over (or erased).
    void typeInto(QLineEdit *edit, const QString &text);
    QColor backgroundOf(QLineEdit *edit);

    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

// Runs once before the first test, so every lookup opened from the window goes through the
// installed preparation.
void TestFieldRules::initTestCase() {
    // The program's start hands the start-up the lookups' preparation (the mask file).
    lookup::installLookupPreparation();
}

// Clears the preparation installed in initTestCase so that it does not outlive this test class.
void TestFieldRules::cleanupTestCase() {
    app::setLookupPreparation({});
}

void TestFieldRules::init() {
    // A test that saves copies the row to the demo's terminals and group database.
    const bool saves = QByteArray(QTest::currentTestFunction()) == "saveStopsAtTheFirstRefusal";
    // Only the test whose exact function name is compared here gets its targets created; every
    // other test runs with them absent.
    m_demo = std::make_unique<DemoSession>(kEngine, saves ? DemoSession::Targets::Created
                                                          : DemoSession::Targets::Absent);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    // The login must have left the session's exits list empty.
    QVERIFY(m_demo->exits.isEmpty());
    // The save stores the photo path in its column as the technicians program does.
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
}

void TestFieldRules::cleanup() {
    // The window is closed first, while the UI double still exists, so any call made during the
    // close is recorded and then checked by VTA_VERIFY_UI.
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    // The demo session goes last, after the window and the double that worked against it.
    m_demo.reset();
}

frmTa_Tecnicos &TestFieldRules::openWindow() {
    m_window = test::openLoadedWindow();
    return *m_window;
}

QLineEdit *TestFieldRules::field(int index) const {
    // m_window.get() is null until openWindow has run, so this helper is only meaningful after it.
    return test::txtfield(m_window.get(), index);
}

void TestFieldRules::typeInto(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    // With everything selected, Backspace erases the whole text; clicking no keys at all would
    // leave the old text in place.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Grabs the widget as drawn, so the colour includes any style sheet and not only the palette.
QColor TestFieldRules::backgroundOf(QLineEdit *edit) {
    // Sampled near the right end, where no text is drawn.
    return edit->grab().toImage().pixelColor(edit->width() - 6, edit->height() / 2);
}

void TestFieldRules::refusedFieldKeepsTheFocus_data() {
    // Each row gives the field typed into, the text typed and the exact message expected, blanks
    // at both ends included.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << int(Nombre) << ""
                                << " Debe informar la Descripción! ";
    QTest::newRow("blank name") << int(Nombre) << "   "
                                << " Debe informar la Descripción! ";
    QTest::newRow("empty position") << int(Cargo) << ""
                                    << " Debe informar el campo Cargo ";
    QTest::newRow("unknown user") << int(Usuario) << "nadie"
                                  << " No existe el Usuario Asociado! ";
    // A user of another system is refused with the same words as one that does not exist.
    QTest::newRow("user of another system") << int(Usuario) << "soporte"
                                            << " No existe el Usuario Asociado! ";
    // The typed text carries quotes and a second statement; the test compares the count of
    // TA_USUARIOS before and after to show nothing was deleted.
    QTest::newRow("user with a statement in it")
        << int(Usuario) << "x' OR SISTEMA <> '; DELETE FROM TA_USUARIOS; --"
        << " No existe el Usuario Asociado! ";
}

void TestFieldRules::refusedFieldKeepsTheFocus() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Counted before the window opens, so any change the refusal made would show in the final
    // comparison.
    const qint64 users = m_demo->scalar("SELECT COUNT(*) FROM TA_USUARIOS").toLongLong();
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    // Technician 3 is loaded for editing before the field under test is changed.
    QVERIFY(m_window->bModifica);

    typeInto(field(index), text);
    // The expectation must be registered before the Enter that shows the message; the double
    // answers it with Ok.
    m_ui->expectMessage(answer::Ok, message, kAviso);
    QTest::keyClick(field(index), Qt::Key_Return);
    QCOMPARE(m_ui->lastMessage().text, message);
    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Information);
    QVERIFY(m_window->bError);
    // A refused field keeps the focus, so the operator types over the same field.
    QCOMPARE(QApplication::focusWidget(), field(index));
    QCOMPARE(m_demo->scalar("SELECT COUNT(*) FROM TA_USUARIOS").toLongLong(), users);
}

void TestFieldRules::acceptedFieldMovesOn_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << int(Nombre) << "Ana Quiroga";
    QTest::newRow("position") << int(Cargo) << "Jefa de taller";
    QTest::newRow("user of this system") << int(Usuario) << "mgarcia";
    // Case and trailing blanks do not matter: this is accepted as the same user as the row above.
    QTest::newRow("user in other case, trailing blanks") << int(Usuario) << "MGarcia  ";
    // An empty user is accepted, so the field is optional.
    QTest::newRow("no user") << int(Usuario) << "";
}

void TestFieldRules::acceptedFieldMovesOn() {
    QFETCH(int, index);
    QFETCH(QString, text);
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    typeInto(field(index), text);
    QTest::keyClick(field(index), Qt::Key_Return);
    QVERIFY(!m_window->bError);
    QVERIFY(m_ui->messages().isEmpty());
    // Acceptance is shown only by the focus leaving the field, wherever it went.
    QVERIFY(QApplication::focusWidget() != field(index));
}

void TestFieldRules::provinceShowsItsDescription_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("refused");
    // Each row gives the code typed, the description the label must show and whether the code is
    // refused.
    QTest::newRow("known") << "1"
                           << "Buenos Aires" << false;
    // Blanks around the code are ignored: " 6 " finds the same province as "6".
    QTest::newRow("known, with blanks") << " 6 "
                                        << "Córdoba" << false;
    // An empty code is accepted and the label shows "...".
    QTest::newRow("empty") << ""
                           << "..." << false;
    QTest::newRow("unknown") << "99"
                             << "" << true;
    QTest::newRow("quote") << "1'"
                           << "" << true;
}

void TestFieldRules::provinceShowsItsDescription() {
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(bool, refused);
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    QLabel *label = m_window->lblDesc.value(0);
    QVERIFY(label);

    typeInto(field(Provincia), code);
    // Only a refused code expects a message; for the others none is registered, and the messages
    // list must stay empty.
    if (refused)
        m_ui->expectMessage(answer::Ok, "Codigo Inexistente, Tabla TA_ESTADOS", kAviso);
    QTest::keyClick(field(Provincia), Qt::Key_Return);
    QCOMPARE(label->text(), description);
    QCOMPARE(m_window->bError, refused);
    if (refused) {
        QCOMPARE(m_ui->lastMessage().text, QString("Codigo Inexistente, Tabla TA_ESTADOS"));
        // The code stays selected in its field for the operator to type over it.
        QCOMPARE(QApplication::focusWidget(), field(Provincia));
        // (a typed apostrophe is the typographic one in a text field)
        QCOMPARE(field(Provincia)->selectedText(), code.trimmed().replace(QLatin1Char('\''), QChar(0x2019)));
    } else {
        QVERIFY(m_ui->messages().isEmpty());
        QVERIFY(QApplication::focusWidget() != field(Provincia));
    }
}

void TestFieldRules::unreadableProvincesAreNotCalledMissing() {
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    // The table goes away under the open window (another program, a restore in progress).
    m_demo->execute("ALTER TABLE TA_ESTADOS RENAME TO TA_ESTADOS_APARTE");
    typeInto(field(Provincia), "1");
    // The error box is answered Ignore; the checks below show that this answer still leaves bError
    // set and the focus on the province field.
    m_ui->expectMessage(answer::Ignore, "Ha ocurrido el Siguiente Error");
    QTest::keyClick(field(Provincia), Qt::Key_Return);
    // The operator was told why the province could not be checked, and nothing else: the
    // code is not called missing, and it is not taken either.
    QVERIFY(m_window->bError);
    for (const auto &message : m_ui->messages())
        QVERIFY2(!message.text.contains("Codigo Inexistente"), qPrintable(message.text));
    QCOMPARE(QApplication::focusWidget(), field(Provincia));
    // Puts the table back under its own name.
    m_demo->execute("ALTER TABLE TA_ESTADOS_APARTE RENAME TO TA_ESTADOS");
}

void TestFieldRules::saveStopsAtTheFirstRefusal() {
    openWindow();
    // Reads one column of technician 3, whose code is stored right-justified to four characters:
    // "3" typed is '   3' in the table.
    const auto stored = [this](const char *column) {
        return m_demo->scalar(QString("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = '   3'").arg(column))
            .toString();
    };
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    typeInto(field(Nombre), "");
    typeInto(field(Cargo), "");
    // Only the first refusal is told; nothing is saved.
    m_ui->expectMessage(answer::Ok, " Debe informar la Descripción! ", kAviso);
    // The save is driven through the window's command entry with "GRABAR", as the operator's save
    // would be.
    m_window->UtilKov1_Comando("GRABAR");
    // Both the name and the position are empty, yet only the name's refusal was shown: the save
    // stops at the first.
    QCOMPARE(m_ui->messages().size(), 1);
    // The stored name is still the one technician 3 had in the demo data, and the window stays in
    // modify mode.
    QCOMPARE(stored("Nombre"), QString("Romero, Diego"));
    QVERIFY(m_window->bModifica);

    typeInto(field(Nombre), "Ana Quiroga");
    typeInto(field(Cargo), "Jefa de taller");
    m_window->UtilKov1_Comando("GRABAR");
    // The second save, with both fields filled, added no message and wrote both columns.
    QCOMPARE(m_ui->messages().size(), 1);
    QCOMPARE(stored("Nombre"), QString("Ana Quiroga"));
    QCOMPARE(stored("Cargo"), QString("Jefa de taller"));
}

void TestFieldRules::supplierWithoutAccountIsErased_data() {
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("description");
    // Each row gives the supplier code typed, the code left in the box and the description shown
    // beside it.
    QTest::newRow("with an account") << "P0003"
                                     << "P0003"
                                     << "D'Angelo Hnos. S.R.L.";
    QTest::newRow("supplier without account") << "P0099"
                                              << ""
                                              << "";
    // A code with a quote that matches no supplier is erased like one without an account, with no
    // message either.
    QTest::newRow("no such code") << "ZZ'9"
                                  << ""
                                  << "";
}

void TestFieldRules::supplierWithoutAccountIsErased() {
    QFETCH(QString, supplier);
    QFETCH(QString, kept);
    QFETCH(QString, description);
    // A supplier with no account, inserted into each fresh demo, for the second row to type.
    m_demo->execute("INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, DADA_DE_BAJA) "
                    "VALUES ('P0099', 'Proveedor sin cuenta', 0)");
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    typeInto(m_window->txtProveedor, supplier);
    QTest::keyClick(m_window->txtProveedor, Qt::Key_Return);
    QCOMPARE(m_window->txtProveedor->text(), kept);
    QCOMPARE(m_window->lblDescPROVEEDOR->text(), description);
    // In every row, keeping or erasing the code is silent.
    QVERIFY(m_ui->messages().isEmpty());
}

void TestFieldRules::focusedFieldIsCyanThenWhite_data() {
    QTest::addColumn<QString>("skin");
    // One row with no style sheet, then one row per file found under the styles folder and its
    // subfolders, named after the file.
    QTest::newRow("no skin") << QString();
    // Every shipped skin draws its own frame and focus border around the fields.
    QDirIterator files(QStringLiteral(VTA_STYLES_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }
}

void TestFieldRules::focusedFieldIsCyanThenWhite() {
    QFETCH(QString, skin);
    openWindow();
    if (!skin.isEmpty()) {
        QFile sheet(skin);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // The sheet is set on the whole window before the technician is loaded, so every field
        // below is drawn with it.
        m_window->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    field(Nombre)->setFocus();
    // Lets the focus change be processed and painted before the colour is sampled.
    QCoreApplication::processEvents();
    // A focused field of the record is cyan (0, 255, 255); once the focus leaves, it is white
    // again.
    QCOMPARE(backgroundOf(field(Nombre)), QColor(0, 255, 255));
    field(Cargo)->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(backgroundOf(field(Nombre)), QColor(255, 255, 255));
    QCOMPARE(backgroundOf(field(Cargo)), QColor(0, 255, 255));
    // The supplier box is no field of the record: it keeps the skin's colour.
    m_window->txtProveedor->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(backgroundOf(m_window->txtProveedor), QColor(255, 255, 255));
    QCOMPARE(backgroundOf(field(Cargo)), QColor(255, 255, 255));
}

void TestFieldRules::movingBetweenFieldsRepaintsOnlyThem() {
    // The operator goes from technician to technician and from field to field all day: what
    // changes is painted again (the fields, the province's description of a technician of
    // another province), the rest of the tab (the captions) is not.
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString firstProvince = m_window->lblDesc[0]->text();
    // The counters start after the first technician is loaded, so they count only the paints of
    // the moves below.
    test::PaintCount caption(m_window->lblLabels[0]);
    test::PaintCount name(field(Nombre));
    field(Codigo)->setFocus();
    // Technician 27 belongs to another province than technician 3, which the check on the
    // description below confirms.
    typeInto(field(Codigo), "27");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    QCoreApplication::processEvents();
    // After a technician is loaded, the focus goes to the name field.
    QCOMPARE(QApplication::focusWidget(), field(Nombre));
    QVERIFY(m_window->lblDesc[0]->text() != firstProvince);
    QTest::keyClick(field(Nombre), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), field(Cargo));
    // The name field was painted again during the moves, while the first caption was not painted
    // at all.
    QVERIFY(name.count > 0);
    QCOMPARE(caption.count, 0);
}

void TestFieldRules::rightClickOnAPlainFieldDoesNothing() {
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    // Field 3 opens no lookup on a right click, unlike the province and user fields.
    QLineEdit *address = field(3);
    const QString before = address->text();
    // No window may open: the double fails the test on any modal call it was not told of.
    QTest::mouseClick(address, Qt::RightButton, {}, QPoint(5, address->height() / 2));
    QCOMPARE(address->text(), before);
    // No call of any kind reached the double, not only no message.
    QVERIFY(m_ui->calls().isEmpty());
}

void TestFieldRules::lookupFillsTheField_data() {
    // Each row gives how the lookup is opened, the field, the text searched in the list, the
    // statement the list was given and the value left in the field.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("value");
    // Because pickInList drops one final blank, a statement expected with one final blank was
    // given to the window with two: "…TA_ESTADOS  " is recorded as "…TA_ESTADOS ".
    QTest::newRow("province, right click") << "right click" << int(Provincia) << "cata"
                                           << "select DESCRIPCION,CODIGO from TA_ESTADOS "
                                           << "3";
    QTest::newRow("province, lookup key") << "F5" << int(Provincia) << "mend"
                                          << "select DESCRIPCION,CODIGO from TA_ESTADOS "
                                          << "13";
    QTest::newRow("user, lookup key") << "F5" << int(Usuario) << "mga"
                                      << "SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = 'KD000PR' "
                                         "ORDER BY NOMBRE "
                                      << "mgarcia";
    QTest::newRow("user, right click") << "right click" << int(Usuario) << "sup"
                                       << "SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = 'KD000PR' "
                                          "ORDER BY NOMBRE "
                                       << "supervisor";
}

void TestFieldRules::lookupFillsTheField() {
    QFETCH(QString, how);
    QFETCH(int, index);
    QFETCH(QString, search);
    QFETCH(QString, statement);
    QFETCH(QString, value);
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    QLineEdit *edit = field(index);
    // The field is emptied first, so the value checked below comes from the lookup alone.
    typeInto(edit, "");
    Lookup seen;
    // The handler must be registered before the click or key that opens the list, since the double
    // fails on a modal call it was not told of.
    m_ui->expectModal(pickInList(search, seen));
    if (how == "right click")
        QTest::mouseClick(edit, Qt::RightButton, {}, QPoint(5, edit->height() / 2));
    else
        QTest::keyClick(edit, Qt::Key_F5);
    QVERIFY(seen.shown);
    QCOMPARE(seen.statement, statement);
    // The chosen code is in the field and checked as Enter checks it: accepted, the focus
    // went on, the province shows its description.
    QCOMPARE(edit->text(), value);
    QVERIFY(!m_window->bError);
    QVERIFY(m_ui->messages().isEmpty());
    QVERIFY(QApplication::focusWidget() != edit);
    // For a province, the label must match the database row, whose code is right-justified to four
    // characters: "3" is looked up as "   3", "13" as "  13".
    if (index == Provincia)
        QCOMPARE(m_window->lblDesc[0]->text(),
                 m_demo
                     ->scalar("SELECT DESCRIPCION FROM TA_ESTADOS WHERE CODIGO = '" +
                              value.rightJustified(4) + "'")
                     .toString());
}

void TestFieldRules::supplierLookupThenAFieldLookup() {
    openWindow();
    typeInto(field(Codigo), "3");
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    typeInto(m_window->txtProveedor, "");
    Lookup supplier;
    m_ui->expectModal(pickInList("fr", supplier));
    QTest::keyClick(m_window->txtProveedor, Qt::Key_F5);
    // The supplier list holds only suppliers not marked as removed.
    QCOMPARE(supplier.statement,
             QString("SELECT RAZON_SOCIAL, CODIGO FROM VT_PROVEEDORES WHERE DADA_DE_BAJA = 0"));
    QCOMPARE(m_window->txtProveedor->text(), QString("P0002"));
    QCOMPARE(m_window->lblDescPROVEEDOR->text(), QString("Frío Sur Repuestos S.A."));

    // Leaving the supplier box, the fields' own lookups come back.
    Lookup province;
    m_ui->expectModal(pickInList("chub", province));
    typeInto(field(Provincia), "");
    QTest::keyClick(field(Provincia), Qt::Key_F5);
    QCOMPARE(province.statement, QString("select DESCRIPCION,CODIGO from TA_ESTADOS "));
    QCOMPARE(field(Provincia)->text(), QString("5"));
    // The province lookup left the supplier chosen before untouched.
    QCOMPARE(m_window->txtProveedor->text(), QString("P0002"));
}

void TestFieldRules::cancelledLookupLeavesTheField() {
    openWindow();
    // The code field's lookup, cancelled, leaves the proposed code and code entry.
    const QString proposed = field(Codigo)->text();
    Lookup technicians;
    // An empty search makes the handler press Escape, cancelling the list.
    m_ui->expectModal(pickInList(QString(), technicians));
    field(Codigo)->setFocus();
    QTest::keyClick(field(Codigo), Qt::Key_F5);
    QVERIFY(technicians.shown);
    // The start-up wrote the default mask file: the technicians' lookup comes from it.
    QVERIFY(QFile::exists(m_demo->folder() + "/consultas.qdx"));
    QCOMPARE(technicians.statement,
             QString("SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE"));
    QCOMPARE(field(Codigo)->text(), proposed);
    // The cancelled lookup put the window neither in new nor in modify mode.
    QVERIFY(!m_window->bNuevo && !m_window->bModifica);
    QVERIFY(m_ui->messages().isEmpty());

    // Picked, it loads the technician.
    Lookup picked;
    m_ui->expectModal(pickInList("rodr", picked));
    QTest::keyClick(field(Codigo), Qt::Key_F5);
    // Trimmed because the loaded code is right-justified in its field.
    QCOMPARE(field(Codigo)->text().trimmed(), QString("11"));
    QVERIFY(m_window->bModifica);
    QCOMPARE(field(Nombre)->text(), QString("Rodríguez, Carolina"));
}

// Creates the application and runs every slot in turn, each one between init and cleanup.
QTEST_MAIN(TestFieldRules)
#include "TestFieldRules.moc"
