// What the operator saw is what is stored, from one technician to the next: the photo and
// its path, a delete that failed, a save that stored nothing, a code typed over a loaded
// technician, a supplier that could not be read, the code proposed after codes with
// letters, and closing the window with changes. Driven by real keys and clicks on a fresh
// demo company whose terminals and group database receive the rows; built once for SQLite
// files and once for the PostgreSQL test server.

#include "ListLookup.h"
#include "WindowOnDemo.h"
#include "app/DemoSession.h"

#include "app/Configuration.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/ado/FaultHook.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/ValueConversions.h"
#include "replication/ReplicationStatus.h"
#include "technicians/PhotoArea.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;
using vta::test::RecordingUi;

namespace {

// The photo folder under the demo company's folder, written with forward slashes so the test can
// create and check files on disk; the line after holds the same path with backslashes, which is
// how the Fotografia column stores it (see the stored path built in
// chosenPhotoIsStoredForEveryWorkstation).
const QString kPhotoFolder = QStringLiteral("Imagenes/ImagenesWeb/DEMO/TECNICOS/");
const QString kStoredPhotoFolder = QStringLiteral("Imagenes\\ImagenesWeb\\DEMO\\TECNICOS\\");
// Where a saved row goes besides the company: a terminal and the group database.
const QStringList kDatabases = {QStringLiteral("DEMO"), QStringLiteral("DEMO_PV1"),
                                QStringLiteral("DEMO_GRUPO")};

// Creates the parent folders first, because QImage::save does not create missing directories. It
// returns save's result so that each caller can QVERIFY it. Every picture is 40×30 and filled with
// one colour, so a single pixel shows which file was loaded.
bool writePicture(const QString &path, QColor colour) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

} // namespace

// Each slot runs on its own demo session built by init. The window is opened inside the slot and
// torn down by cleanup, so no technician, fault or expected message carries over from one slot to
// the next.
class TestRecordSequences : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void photoPathNeverPassesToTheNextTechnician_data();
    void photoPathNeverPassesToTheNextTechnician();
    void unchangedPhotoStoresWhatTheRowHeld();
    void chosenPhotoIsStoredForEveryWorkstation();
    void refusedPhotoIsNotStored();
    void failedDeleteDoesNotMarkTheNextSave();
    void deleteAfterARefusedFieldGoesBackToCodeEntry();
    void saveThatStoredNothingSendsNothing_data();
    void saveThatStoredNothingSendsNothing();
    void codeTypedOverALoadedTechnicianIsRefused_data();
    void codeTypedOverALoadedTechnicianIsRefused();
    void supplierThatCouldNotBeReadStays();
    void supplierSettingThatCouldNotBeReadStays();
    void proposedCodeIsNeverOneThatExists();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();

private:
    void openWindow();
    QLineEdit *field(int index) const { return test::txtfield(m_window.get(), index); }
    void enterCode(const QString &code) { test::enterCode(m_window.get(), code); }
    void type(int index, const QString &text) { test::typeOver(m_window.get(), index, text); }
    void press(Qt::Key key) { test::pressKey(m_window.get(), key); }
    // F4 answered Yes; `thenTold`, when given, is what the delete then tells.
    void confirmDelete(const QString &thenTold = {});
    bool editing() const { return field(1)->isEnabled(); }
    Variant column(const QString &name, const QString &code, const QString &database = "DEMO");
    // Every column the save writes of `code`, in every database a save reaches.
    QStringList everywhere(const QString &code);
    QString statusText() const;

    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

// Every test gets a new demo company whose terminal and group databases exist (Targets::Created),
// so saves can be checked in all three databases of kDatabases. The photo files are written only
// after the session has started, because the photo folder lives under m_demo->folder().
void TestRecordSequences::init() {
    m_demo = std::make_unique<DemoSession>(test::kWindowEngine, DemoSession::Targets::Created);
    // why() explains a session that could not be built; without it a failure here would only say
    // isValid was false.
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(test::kOperatorLogin);
    // Starting the session must not have asked the program to exit; any entry in exits means the
    // login was refused.
    QVERIFY(m_demo->exits.isEmpty());
    // The save picks its photo column by this program name (see photoPathColumnByProgram in
    // TestSaveStatements), so it is set before any window opens.
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
    // Technician 1 has a photo and its thumbnail, technician 3 only a ".jpg" thumbnail.
    const QString photos = m_demo->folder() + QLatin1Char('/') + kPhotoFolder;
    QVERIFY(writePicture(photos + QStringLiteral("thumbs4/1.bmp"), Qt::green));
    QVERIFY(writePicture(photos + QStringLiteral("1.bmp"), Qt::green));
    QVERIFY(writePicture(photos + QStringLiteral("thumbs4/3.jpg"), Qt::blue));
}

// The fault hook is disarmed first, so a fault armed by a test that failed early cannot hit the
// queries the window runs while closing. closeUnasked closes without the changes question. The
// recorded UI is verified only after the window is gone, so messages shown while closing are
// checked too. The session is released last, after the window that works on its databases.
void TestRecordSequences::cleanup() {
    ado::FaultHook::disarm();
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
}

// Each call replaces m_window with a newly opened window that has already loaded its data.
void TestRecordSequences::openWindow() {
    m_window = test::openLoadedWindow();
}

// Both answers are queued before F4 is pressed, because the confirmation and the later message
// appear while the key is handled. With no thenTold, only the "Confirma la baja" question is
// expected.
void TestRecordSequences::confirmDelete(const QString &thenTold) {
    m_ui->expectMessage(answer::Yes, QStringLiteral("Confirma la baja"));
    if (!thenTold.isEmpty())
        m_ui->expectMessage(answer::Ok, thenTold);
    press(Qt::Key_F4);
}

// The code is right-justified to four characters, because the save stores keys padded to their
// width: "2" becomes '   2' and "31" becomes '  31'. Longer codes are not cut. The database
// defaults to the company, DEMO.
Variant TestRecordSequences::column(const QString &name, const QString &code, const QString &database) {
    return m_demo->scalar(QStringLiteral("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                              .arg(name, sql::textLiteral(code.rightJustified(4, QLatin1Char(' ')))),
                          database);
}

// The result has eight columns for each of the three databases, 24 entries in all, such as
// "DEMO_PV1.Nombre=Ana". Null shows as <null> and other values are trimmed, so comparing two lists
// taken before and after a key press shows whether anything changed anywhere.
QStringList TestRecordSequences::everywhere(const QString &code) {
    QStringList values;
    for (const QString &database : kDatabases) {
        for (const char *name : {"Nombre", "Cargo", "Domicilio", "Telefono", "Fotografia", "UsuarioAsociado",
                                 "OcultarCliente", "Baja"}) {
            const Variant value = column(QLatin1String(name), code, database);
            values << database + QLatin1Char('.') + QLatin1String(name) + QLatin1Char('=') +
                          (value.isNull() ? QStringLiteral("<null>") : support::valueToText(value).trimmed());
        }
    }
    return values;
}

// The text and the tool tip of every status bar label are joined with '|', so a message that is
// shown only as a tool tip is still found.
QString TestRecordSequences::statusText() const {
    QStringList texts;
    for (const QLabel *label : m_window->sbStatusBar->findChildren<QLabel *>())
        texts << label->text() << label->toolTip();
    return texts.join(QLatin1Char('|'));
}

// One row moves to a technician that already exists without a photo, the other to a code that is
// not stored yet.
void TestRecordSequences::photoPathNeverPassesToTheNextTechnician_data() {
    QTest::addColumn<QString>("next");
    QTest::newRow("an existing technician without a photo") << "6";
    QTest::newRow("a new technician") << "40";
}

// Technician 1 is loaded first so that its photo and path fill the photo area and field 8. After
// Escape, the next technician must show neither. A save that still carried the old path would
// write it into the next technician's Fotografia.
void TestRecordSequences::photoPathNeverPassesToTheNextTechnician() {
    QFETCH(QString, next);
    openWindow();
    enterCode("1");
    QVERIFY(m_window->FrmFoto->hasPicture());
    QVERIFY(field(8)->text().endsWith(QLatin1String("1.bmp")));

    // Escape leaves technician 1 without saving and returns to code entry.
    press(Qt::Key_Escape);
    enterCode(next);
    QVERIFY(editing());
    QCOMPARE(field(8)->text(), QString());
    QVERIFY(!m_window->FrmFoto->hasPicture());
    type(1, QStringLiteral("Nombre nuevo"));
    type(2, QStringLiteral("Cargo nuevo"));
    // F3 saves. The window leaving edit mode (field 1 disabled) is the sign that the save went
    // through.
    press(Qt::Key_F3);
    QVERIFY(!editing());
    // The failure message queries the column again to show what was stored instead of Null.
    for (const QString &database : kDatabases)
        QVERIFY2(
            column("Fotografia", next, database).isNull(),
            qPrintable(database + QStringLiteral(": ") + column("Fotografia", next, database).toString()));
}

// Phone numbers are changed only to make the save run. The Fotografia column is what the test is
// about.
void TestRecordSequences::unchangedPhotoStoresWhatTheRowHeld() {
    openWindow();
    // Only its thumbnail exists: the path proposed is a file of this workstation that is not
    // even there, and the column is Null.
    enterCode("3");
    // The thumbnail is enough for a picture to be shown, yet the column must stay Null, because no
    // photo file was chosen.
    QVERIFY(m_window->FrmFoto->hasPicture());
    QVERIFY(!field(8)->text().isEmpty());
    type(6, QStringLiteral("(0341) 15-000-0003"));
    press(Qt::Key_F3);
    QVERIFY(!editing());
    QCOMPARE(column("Telefono", "3").toString(), QStringLiteral("(0341) 15-000-0003"));
    for (const QString &database : kDatabases)
        QVERIFY2(column("Fotografia", "3", database).isNull(), qPrintable(database));

    // A path the row holds is stored again as it is, whatever the load made of it.
    m_demo->execute(QStringLiteral("UPDATE V_TA_TECNICOS SET Fotografia = 'Fotos\\viejas\\7.png' "
                                   "WHERE IdTecnico = '   7'"));
    // After the previous save the window is back at code entry, so technician 7 can be loaded
    // without Escape.
    enterCode("7");
    type(6, QStringLiteral("(0341) 15-000-0007"));
    press(Qt::Key_F3);
    QVERIFY(!editing());
    QCOMPARE(column("Fotografia", "7").toString().trimmed(), QStringLiteral("Fotos\\viejas\\7.png"));
}

// The stored name is the technician's code, a dash, and the first 12 hex characters of the SHA-1
// of the file's bytes, with the chosen file's extension kept. For technician 8 this gives
// "Imagenes\ImagenesWeb\DEMO\TECNICOS\8-" followed by 12 hex digits and ".png".
void TestRecordSequences::chosenPhotoIsStoredForEveryWorkstation() {
    const QString chosen = m_demo->folder() + QStringLiteral("/Escritorio/elegida.png");
    QVERIFY(writePicture(chosen, Qt::red));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().left(12));
    const QString stored = kStoredPhotoFolder + QStringLiteral("8-") + digest + QStringLiteral(".png");

    openWindow();
    enterCode("8");
    // The file dialog's answer is queued before the click on CmdBuscar, because the dialog opens
    // while the click is handled.
    m_ui->expectOpenFile(chosen);
    QTest::mouseClick(m_window->FrmFoto->findChild<QPushButton *>(QStringLiteral("CmdBuscar")),
                      Qt::LeftButton);
    press(Qt::Key_F3);
    QVERIFY(!editing());
    // Every workstation finds the copy in the shared photo folder; none gets this one's desktop.
    for (const QString &database : kDatabases)
        QCOMPARE(column("Fotografia", "8", database).toString().trimmed(), stored);
    // The copy must exist on disk in the company's photo folder under the same digest name that
    // was stored.
    QVERIFY(QFile::exists(m_demo->folder() + QLatin1Char('/') + kPhotoFolder + QStringLiteral("8-") + digest +
                          QStringLiteral(".png")));

    // Loaded again, the technician shows it.
    enterCode("8");
    QVERIFY(m_window->FrmFoto->hasPicture());
    QCOMPARE(m_window->FrmFoto->picture().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(field(8)->text(), stored);
}

// A text file named like a JPEG must be refused when chosen. The photo and path already loaded for
// technician 1 stay in place, and the save then stores what the row held, Null here, in every
// database.
void TestRecordSequences::refusedPhotoIsNotStored() {
    const QString bad = m_demo->folder() + QStringLiteral("/texto.jpg");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Esto no es una imagen.\n");
    file.close();

    openWindow();
    enterCode("1");
    const QString before = field(8)->text();
    m_ui->expectOpenFile(bad);
    // The file dialog is answered first and then the refusal message, in the order they appear
    // during the click.
    m_ui->expectMessage(answer::Ok, QStringLiteral("no contiene una imagen"));
    QTest::mouseClick(m_window->FrmFoto->findChild<QPushButton *>(QStringLiteral("CmdBuscar")),
                      Qt::LeftButton);
    QCOMPARE(field(8)->text(), before);
    QVERIFY(m_window->FrmFoto->hasPicture());
    press(Qt::Key_F3);
    QVERIFY(!editing());
    for (const QString &database : kDatabases)
        QVERIFY2(column("Fotografia", "1", database).isNull(), qPrintable(database));
}

// Technician 40 is new (bNuevo). F4 on a row that is not stored only tells so: no confirmation is
// asked, editing goes on and bBorrar stays false. If the flag had been left set, the following
// save would have stored the new row with Baja set.
void TestRecordSequences::failedDeleteDoesNotMarkTheNextSave() {
    openWindow();
    enterCode("40");
    QVERIFY(m_window->bNuevo);
    type(1, QStringLiteral("Nuevo, Tecnico"));
    type(2, QStringLiteral("Ayudante"));
    // Not stored yet: there is nothing to mark deleted, and nothing is asked.
    m_ui->expectMessage(answer::Ok, QStringLiteral("todavía no está grabado"));
    press(Qt::Key_F4);
    QVERIFY(editing());
    QVERIFY(!m_window->bBorrar);
    press(Qt::Key_F3);
    QVERIFY(!editing());
    for (const QString &database : kDatabases) {
        QCOMPARE(column("Nombre", "40", database).toString(), QStringLiteral("Nuevo, Tecnico"));
        QVERIFY2(!column("Baja", "40", database).toBool(), qPrintable(database));
    }
}

// A blank name refused on Return sets bError. The name is then restored with setText, which sends
// no key events, so the delete that follows starts with bError still set. The delete must still
// reach every database and return to code entry with the proposed code 31.
void TestRecordSequences::deleteAfterARefusedFieldGoesBackToCodeEntry() {
    openWindow();
    enterCode("2");
    const QString name = field(1)->text();
    type(1, QString());
    m_ui->expectMessage(answer::Ok, QStringLiteral("Debe informar la Descripción"));
    // Return is sent to the name field itself, so that field's own check runs and shows the
    // message.
    QTest::keyClick(field(1), Qt::Key_Return);
    QVERIFY(m_window->bError);
    // The operator writes the name back and deletes the technician.
    field(1)->setText(name);

    confirmDelete();
    QVERIFY(!editing());
    QVERIFY(field(0)->isEnabled());
    QCOMPARE(field(0)->text(), QStringLiteral("31"));
    for (const QString &database : kDatabases)
        QVERIFY2(column("Baja", "2", database).toBool(), qPrintable(database));
}

// In both rows another workstation changes the database between the load and F3: once by editing
// technician 2, once by storing code 40 first.
void TestRecordSequences::saveThatStoredNothingSendsNothing_data() {
    QTest::addColumn<bool>("newTechnician");
    QTest::newRow("another workstation changed the technician") << false;
    QTest::newRow("another workstation took the new code") << true;
}

void TestRecordSequences::saveThatStoredNothingSendsNothing() {
    QFETCH(bool, newTechnician);
    openWindow();
    const QString code = newTechnician ? QStringLiteral("40") : QStringLiteral("2");
    enterCode(code);
    type(1, QStringLiteral("Escrito en este puesto"));
    type(2, QStringLiteral("Cargo de este puesto"));
    // The row is inserted with the key padded to four characters, as the save itself writes it, so
    // the save runs into it as a duplicate.
    if (newTechnician) {
        m_demo->execute(
            QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, SistemaAsociado, "
                           "OcultarCliente, Baja) VALUES ('  40', 'Del otro puesto', 'Otro', "
                           "'KD000PR', 0, 0)"));
        m_ui->expectMessage(answer::Ok, QStringLiteral("acaba de dar de alta"));
    } else {
        m_demo->execute(
            QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = 'Del otro puesto' WHERE IdTecnico = '   2'"));
        m_ui->expectMessage(answer::Ok, QStringLiteral("Otro puesto modificó"));
    }
    // The snapshots are taken after the other workstation's change and before F3, so they include
    // that change. The save must leave them exactly as they are.
    const QStringList before = everywhere(code);
    // 41 is the code that would follow 40, so a proposal sent on after the refused insert would
    // show up here.
    const QStringList nextBefore = everywhere(QStringLiteral("41"));
    press(Qt::Key_F3);

    // A save that stored nothing keeps the window in edit mode with the operator's text still in
    // it.
    QVERIFY(editing());
    QCOMPARE(everywhere(code), before);
    // The code proposed after the duplicate is not sent either.
    QCOMPARE(everywhere(QStringLiteral("41")), nextBefore);
    // The status bar must say that nothing was stored and must not report a sent record.
    const QString status = statusText();
    QVERIFY2(status.contains(QStringLiteral("No se grabó nada")), qPrintable(status));
    QVERIFY2(!status.contains(QLatin1String("Registro enviado")), qPrintable(status));
}

// Each row types a different code over loaded technician 2: an existing technician's code or a
// free one, followed by a save (F3) or a delete (F4).
void TestRecordSequences::codeTypedOverALoadedTechnicianIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // F3 saves, F4 deletes
    QTest::newRow("saved over another technician") << "1" << int(Qt::Key_F3);
    QTest::newRow("saved over a free code") << "77" << int(Qt::Key_F3);
    QTest::newRow("deleted over another technician") << "1" << int(Qt::Key_F4);
}

// The typed code was never confirmed with Enter, so both F3 and F4 must refuse it: the window
// stays in edit mode, the typed code and the changed phone stay in their fields, and neither
// technician 2 nor the typed code changes in any database.
void TestRecordSequences::codeTypedOverALoadedTechnicianIsRefused() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    openWindow();
    enterCode("2");
    type(6, QStringLiteral("(0341) 15-222-2222"));
    // Both snapshots are taken before the key press, so that a write to either row would show.
    const QStringList loaded = everywhere(QStringLiteral("2"));
    const QStringList other = everywhere(typed);
    // The operator types over the code and saves without Enter.
    type(0, typed);
    m_ui->expectMessage(answer::Ok, QStringLiteral("no es el del técnico que está editando (2)"));
    press(Qt::Key(key));

    QVERIFY(editing());
    QCOMPARE(field(0)->text(), typed);
    QCOMPARE(field(6)->text(), QStringLiteral("(0341) 15-222-2222"));
    QCOMPARE(everywhere(QStringLiteral("2")), loaded);
    QCOMPARE(everywhere(typed), other);

    // Its Enter loads the technician typed, as the message says.
    QTest::keyClick(field(0), Qt::Key_Return);
    press(Qt::Key_Escape);
}

// The fault is armed for the second command executed, the technician's supplier setting, with a
// timeout that the operator answers with Abort. It is disarmed right after the load so the save's
// own commands run normally. The load still enters edit mode with an empty supplier and a label
// that says so, and the save must not overwrite the stored P0003 with that empty field.
void TestRecordSequences::supplierSettingThatCouldNotBeReadStays() {
    openWindow();
    // The load reads the code, then the technician's supplier setting: that read is refused.
    ado::FaultHook::arm(ado::FaultPoint::Execute, 2, {ado::FaultKind::Timeout, 0, QString()});
    // The message is queued before enterCode, because it appears during the load.
    m_ui->expectMessage(answer::Abort, QStringLiteral("timeout"));
    enterCode("3");
    ado::FaultHook::disarm();
    QVERIFY(editing());
    QCOMPARE(m_window->txtProveedor->text(), QString());
    QVERIFY(m_window->lblDescPROVEEDOR->text().contains(QStringLiteral("No se pudo leer el proveedor")));

    type(6, QStringLiteral("(0341) 15-000-0033"));
    press(Qt::Key_F3);
    QVERIFY(!editing());
    QCOMPARE(column("Telefono", "3").toString(), QStringLiteral("(0341) 15-000-0033"));
    QCOMPARE(app::Cfg(QStringLiteral("TECNICO_PROVEEDOR_3")).trimmed(), QStringLiteral("P0003"));
}

// Here the supplier loads as P0003, and the fault hits the first command run when Return is
// pressed in the supplier field. The field must keep P0003, and the save must store P0003 again.
void TestRecordSequences::supplierThatCouldNotBeReadStays() {
    openWindow();
    enterCode("3");
    QCOMPARE(m_window->txtProveedor->text(), QStringLiteral("P0003"));
    m_window->txtProveedor->setFocus();
    // The accounts cannot be read at this moment (a lock held too long by another workstation).
    ado::FaultHook::arm(ado::FaultPoint::Execute, 1, {ado::FaultKind::Timeout, 0, QString()});
    m_ui->expectMessage(answer::Abort, QStringLiteral("timeout"));
    QTest::keyClick(m_window->txtProveedor, Qt::Key_Return);
    ado::FaultHook::disarm();
    // A message recorded proves that the fault was reached and did not slip past the Return.
    QVERIFY(!m_ui->messages().isEmpty());
    QCOMPARE(m_window->txtProveedor->text(), QStringLiteral("P0003"));

    press(Qt::Key_F3);
    QVERIFY(!editing());
    QCOMPARE(app::Cfg(QStringLiteral("TECNICO_PROVEEDOR_3")).trimmed(), QStringLiteral("P0003"));
}

// The first proposal is 31. The code "ab" is stored as the query below shows it, 'ab', and the
// proposal after it is still 31, because the next code follows the numeric codes only.
void TestRecordSequences::proposedCodeIsNeverOneThatExists() {
    openWindow();
    QCOMPARE(field(0)->text(), QStringLiteral("31"));
    enterCode("ab");
    type(1, QStringLiteral("Con letras"));
    type(2, QStringLiteral("Ayudante"));
    press(Qt::Key_F3);
    QVERIFY(!editing());
    // The query is written out instead of going through column(), which would pad "ab" to '  ab'.
    QCOMPARE(
        m_demo->scalar(QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = 'ab'")).toString(),
        QStringLiteral("Con letras"));
    // "ab" sorts above every number as text: the proposal still follows the numbers.
    QCOMPARE(field(0)->text(), QStringLiteral("31"));

    // The highest code of four characters is taken: the lowest free one, never "10000" cut to
    // an existing "1000".
    m_demo->execute(
        QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, SistemaAsociado, "
                       "OcultarCliente, Baja) VALUES ('9999', 'Último', 'Otro', 'KD000PR', 0, 0)"));
    // With '9999' stored, the proposal after Escape must still be 31, the lowest free code,
    // instead of one past the highest.
    press(Qt::Key_Escape);
    QCOMPARE(field(0)->text(), QStringLiteral("31"));
    enterCode("31");
    type(1, QStringLiteral("Treinta y uno"));
    type(2, QStringLiteral("Ayudante"));
    press(Qt::Key_F3);
    // After 31 is saved the proposal becomes 32, and the count of 0 shows that 32 really is free.
    QCOMPARE(field(0)->text(), QStringLiteral("32"));
    QCOMPARE(column("COUNT(*)", "32").toLongLong(), 0);
}

// answer is the reply to the changes question, 0 when nothing changed and no question is expected.
// A negative value means a province is picked in its lookup first and the question is then
// answered with the absolute value.
void TestRecordSequences::closingWithChangesAsks_data() {
    QTest::addColumn<int>("answer"); // 0: nothing changed, no question
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("stored");
    QTest::newRow("save them") << int(answer::Yes) << true << true;
    QTest::newRow("discard them") << int(answer::No) << true << false;
    QTest::newRow("stay") << int(answer::Cancel) << false << false;
    QTest::newRow("nothing changed: no question") << 0 << true << false;
    QTest::newRow("a province picked in its lookup: save it") << -int(answer::Yes) << true << true;
}

// Technician 2 is loaded and either a province is picked with F5 or the phone is changed. Then the
// title bar close is used. Yes must store the change, No must discard it, and Cancel must keep the
// window open and still editing the typed phone.
void TestRecordSequences::closingWithChangesAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, stored);
    openWindow();
    enterCode("2");
    const QString before = column("Telefono", "2").toString();
    const bool picked = answer < 0;
    answer = std::abs(answer);
    QString pickedProvince;
    if (picked) {
        // Chubut taken from the province's lookup with F5, typing and Enter.
        field(5)->setFocus();
        test::Lookup seen;
        // The lookup dialog is handled by pickInList, which types "chub". `seen` records whether
        // the list was shown.
        m_ui->expectModal(test::pickInList(QStringLiteral("chub"), seen));
        press(Qt::Key_F5);
        QVERIFY(seen.shown);
        pickedProvince = field(5)->text().trimmed();
        QVERIFY(!pickedProvince.isEmpty());
        // The picked province must differ from the stored one, or a save could not be told apart
        // from no save.
        QVERIFY(pickedProvince != column("IdProvincia", "2").toString().trimmed());
        m_ui->expectMessage(answer, QStringLiteral("no se grabaron"));
    } else if (answer != 0) {
        type(6, QStringLiteral("(0341) 15-999-0002"));
        m_ui->expectMessage(answer, QStringLiteral("no se grabaron"));
    }
    // The title bar's close box.
    m_window->close();

    // Only Cancel leaves the window visible.
    QCOMPARE(m_window->isVisible(), !closed);
    // The province row checks only IdProvincia and returns, since its phone was never changed.
    if (picked) {
        QCOMPARE(column("IdProvincia", "2").toString().trimmed(), pickedProvince);
        return;
    }
    QCOMPARE(column("Telefono", "2").toString(), stored ? QStringLiteral("(0341) 15-999-0002") : before);
    // A stored change must also reach the terminal database, not only the company.
    if (stored)
        QCOMPARE(column("Telefono", "2", "DEMO_PV1").toString(), QStringLiteral("(0341) 15-999-0002"));
    if (!closed) {
        QVERIFY(editing());
        QCOMPARE(field(6)->text(), QStringLiteral("(0341) 15-999-0002"));
    }
}

QTEST_MAIN(TestRecordSequences)
#include "TestRecordSequences.moc"
