// Hostile text through every box of the technicians window, on a fresh demo company: the
// text fields, the code field, the coded fields and the supplier box. Whatever is typed,
// the statement stays the one the program meant, no other row changes, the row stored
// holds the text as the save defines it, refused input is told to the operator in words,
// and the window stays usable. Built once for SQLite files and once for the PostgreSQL
// test server, whose quoting and whose text rules (no NUL) differ.
//
// QTest::keyClicks asserts on text outside ASCII, so hostile text is put in a box with
// setText, as a paste does, and a real key (End, Enter) follows it.

#include "HostileInputs.h"
#include "SharedCompany.h"
#include "TableRows.h"

#include "app/Configuration.h"
#include "app/DemoSession.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/FlexGrid.h"
#include "technicians/WindowOnDemo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;
using vta::test::RecordingUi;

namespace {

enum Field {
    Codigo = 0,
    Nombre = 1,
    Cargo = 2,
    Domicilio = 3,
    Localidad = 4,
    Provincia = 5,
    Telefono = 6,
    Usuario = 9
};

struct TextField {
    const char *name;
    Field index;
    const char *column;
    int width; // the column's size, which the box keeps to
};

const QList<TextField> kTextFields = {{"name", Nombre, "Nombre", 50},
                                      {"position", Cargo, "Cargo", 40},
                                      {"address", Domicilio, "Domicilio", 60},
                                      {"town", Localidad, "Localidad", 40},
                                      {"telephone", Telefono, "Telefono", 30}};

const QString kAviso = QStringLiteral("Aviso al operador...");

} // namespace

class TestHostileWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase() { m_company.release(); }

    void textFieldStoresTheTextAsTheSaveDefines_data();
    void textFieldStoresTheTextAsTheSaveDefines();
    void codeTheSaveCannotStoreIsRefused_data();
    void codeTheSaveCannotStoreIsRefused();
    void codedFieldRefusesWhatNoRowHolds_data();
    void codedFieldRefusesWhatNoRowHolds();
    void supplierBoxErasesWhatNoAccountHolds_data();
    void supplierBoxErasesWhatNoAccountHolds();
    void hourlyCostRefusesWhatIsNoNumber_data();
    void hourlyCostRefusesWhatIsNoNumber();
    void taskGridNumberCellRefusesHostileText_data();
    void taskGridNumberCellRefusesHostileText();

private:
    QLineEdit *field(int index) const { return test::txtfield(m_window.get(), index); }
    void enterCode(const QString &code);
    void paste(QLineEdit *box, const QString &text);
    void fillRequired();
    void pressSave();
    QString stored(const QString &column, const QString &code);
    void verifyTablesUntouched(const QStringList &changedKeys);

    test::SharedCompany m_company{test::kWindowEngine, DemoSession::Targets::Created, test::kOperatorLogin};
    DemoSession *m_demo = nullptr;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
    test::TableRows m_technicians;
    test::TableRows m_users;
    test::TableRows m_settings;
};

void TestHostileWindow::init() {
    QString why;
    m_demo = m_company.forCurrentCase(&why);
    QVERIFY2(m_demo, qPrintable(why));
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
    m_technicians = test::readTableRows("V_TA_TECNICOS").value();
    m_users = test::readTableRows("TA_USUARIOS").value();
    m_settings = test::readTableRows("TA_CONFIGURACION", "Clave").value();
    m_window = test::openLoadedWindow();
}

void TestHostileWindow::cleanup() {
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo = nullptr;
    m_company.endCase();
}

void TestHostileWindow::enterCode(const QString &code) {
    test::enterCode(m_window.get(), code);
}

void TestHostileWindow::paste(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_End);
}

void TestHostileWindow::fillRequired() {
    paste(field(Nombre), QStringLiteral("Paz, Ana"));
    paste(field(Cargo), QStringLiteral("Electricista"));
}

void TestHostileWindow::pressSave() {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), Qt::Key_F3);
}

QString TestHostileWindow::stored(const QString &column, const QString &code) {
    return m_demo
        ->scalar(QStringLiteral("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                     .arg(column, sql::textLiteral(code.rightJustified(4, u' '))))
        .toString();
}

// The company's tables are all there and no row changed but those of `changedKeys`.
void TestHostileWindow::verifyTablesUntouched(const QStringList &changedKeys) {
    const auto technicians = test::readTableRows("V_TA_TECNICOS");
    QVERIFY2(technicians, "the technicians' table is gone");
    const QStringList changes = test::changedRows(m_technicians, *technicians, changedKeys);
    QVERIFY2(changes.isEmpty(), qPrintable(changes.join(u'\n')));
    const auto users = test::readTableRows("TA_USUARIOS");
    QVERIFY2(users && *users == m_users, "the users' table changed");
    const auto settings = test::readTableRows("TA_CONFIGURACION", "Clave");
    QVERIFY(settings);
    QStringList settingKeys;
    for (const QString &key : changedKeys)
        settingKeys << QStringLiteral("TECNICO_PROVEEDOR_") + key;
    const QStringList settingChanges = test::changedRows(m_settings, *settings, settingKeys);
    QVERIFY2(settingChanges.isEmpty(), qPrintable(settingChanges.join(u'\n')));
}

void TestHostileWindow::textFieldStoresTheTextAsTheSaveDefines_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    for (const TextField &f : kTextFields) {
        for (const test::HostileInput &input : test::hostileInputs()) {
            // The box keeps to the column's size; the save drops the blanks around the
            // text, its apostrophes and its NULs.
            QString expected = input.text.left(f.width);
            expected = expected.trimmed().remove(u'\'').remove(QChar(0));
            QTest::addRow("%s, %s", f.name, input.name)
                << int(f.index) << QString(f.column) << input.text << expected;
        }
    }
}

void TestHostileWindow::textFieldStoresTheTextAsTheSaveDefines() {
    QFETCH(int, index);
    QFETCH(QString, column);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    enterCode("31");
    QVERIFY(m_window->bNuevo);
    fillRequired();
    paste(field(index), input);
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(stored(column, "31"), expected);
    verifyTablesUntouched({"31"});
    // The window is back at code entry, ready for the next technician.
    QVERIFY(field(Codigo)->isEnabled());
    QCOMPARE(field(Codigo)->text(), QString("32"));
}

void TestHostileWindow::codeTheSaveCannotStoreIsRefused_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("after a number") << "9'";
    QTest::newRow("alone") << "'";
    QTest::newRow("tautology, as the box keeps it") << "x' O";
    QTest::newRow("inequality") << "'<>'";
    QTest::newRow("an existing code with a quote") << "1'";
    QTest::newRow("NUL") << QString("1") + QChar(0);
}

// The save cannot store an apostrophe or a NUL, and dropping one from a key would store
// the technician under another code than the one the operator typed.
void TestHostileWindow::codeTheSaveCannotStoreIsRefused() {
    QFETCH(QString, code);
    m_ui->expectMessage(answer::Ok, "apóstrofo", kAviso);
    paste(field(Codigo), code);
    QTest::keyClick(field(Codigo), Qt::Key_Return);
    QVERIFY(m_window->bError);
    QVERIFY(field(Codigo)->hasFocus());
    QVERIFY(!field(Nombre)->isEnabled());
    // The operator mends the code and goes on.
    enterCode("31");
    QVERIFY(m_window->bNuevo);
    fillRequired();
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(stored("Nombre", "31"), QString("Paz, Ana"));
    verifyTablesUntouched({"31"});
}

void TestHostileWindow::codedFieldRefusesWhatNoRowHolds_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("valid");
    for (const test::HostileInput &input : test::hostileInputs()) {
        QTest::addRow("province, %s", input.name)
            << int(Provincia) << input.text << "Codigo Inexistente, Tabla TA_ESTADOS"
            << "21";
        QTest::addRow("user, %s", input.name)
            << int(Usuario) << input.text << " No existe el Usuario Asociado! "
            << "mgarcia";
    }
}

// A coded field looks its text up; hostile text finds nothing, is refused in words, and
// the operator mends it and saves.
void TestHostileWindow::codedFieldRefusesWhatNoRowHolds() {
    QFETCH(int, index);
    QFETCH(QString, input);
    QFETCH(QString, refusal);
    QFETCH(QString, valid);
    enterCode("31");
    fillRequired();
    m_ui->expectMessage(answer::Ok, refusal, kAviso);
    paste(field(index), input);
    QTest::keyClick(field(index), Qt::Key_Return);
    QVERIFY(m_window->bError);
    verifyTablesUntouched({});

    paste(field(index), valid);
    QTest::keyClick(field(index), Qt::Key_Return);
    QVERIFY(!m_window->bError);
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(stored(index == Provincia ? "IdProvincia" : "UsuarioAsociado", "31").trimmed(), valid);
    verifyTablesUntouched({"31"});
}

void TestHostileWindow::supplierBoxErasesWhatNoAccountHolds_data() {
    QTest::addColumn<QString>("input");
    for (const test::HostileInput &input : test::hostileInputs())
        QTest::newRow(input.name) << input.text;
}

// An unknown supplier is erased without a word; the save then keeps the technician
// without one.
void TestHostileWindow::supplierBoxErasesWhatNoAccountHolds() {
    QFETCH(QString, input);
    enterCode("31");
    fillRequired();
    paste(m_window->txtProveedor, input);
    QTest::keyClick(m_window->txtProveedor, Qt::Key_Return);
    QCOMPARE(m_window->txtProveedor->text(), QString());
    QCOMPARE(m_window->lblDescPROVEEDOR->text(), QString());
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(stored("Nombre", "31"), QString("Paz, Ana"));
    QCOMPARE(app::Cfg("TECNICO_PROVEEDOR_31").trimmed(), QString());
    verifyTablesUntouched({"31"});
}

void TestHostileWindow::hourlyCostRefusesWhatIsNoNumber_data() {
    QTest::addColumn<QString>("input");
    for (const test::HostileInput &input : test::hostileInputs())
        QTest::newRow(input.name) << input.text;
    QTest::newRow("a number, then a statement") << "100; DELETE FROM V_TA_TECNICOS";
    QTest::newRow("a number, a quote and a comment") << "100' --";
}

// The hourly cost's key filter keeps letters out; a paste puts them in, and the save
// refuses them naming the column, stores nothing, and keeps the operator's input.
void TestHostileWindow::hourlyCostRefusesWhatIsNoNumber() {
    QFETCH(QString, input);
    enterCode("31");
    fillRequired();
    paste(field(7), input);
    m_ui->expectMessage(answer::Ok, "En el campo: CostoHora", "Error en conversion de datos");
    pressSave();
    QVERIFY(m_window->bError);
    QVERIFY(field(1)->isEnabled());
    verifyTablesUntouched({});

    paste(field(7), QStringLiteral("1500"));
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(stored("CostoHora", "31").toDouble(), 1500.0);
    verifyTablesUntouched({"31"});
}

void TestHostileWindow::taskGridNumberCellRefusesHostileText_data() {
    QTest::addColumn<QString>("input");
    for (const test::HostileInput &input : test::hostileInputs())
        QTest::newRow(input.name) << input.text;
}

// The task grid's commission cell refuses text that is no number, naming the column; the
// technician's save afterwards stores the technician alone.
void TestHostileWindow::taskGridNumberCellRefusesHostileText() {
    QFETCH(QString, input);
    enterCode("3");
    QTabBar *tabs = m_window->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    technicians::FlexGrid *grid = m_window->MSFlexGrid2;
    const QModelIndex cell = grid->model()->index(0, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClicks(grid, "1"); // a typed key opens the box over the cell
    QVERIFY(m_window->txtEdit2->isVisible());
    m_window->txtEdit2->setText(input);
    // No hostile text is a number: the percentage refuses it, and Escape drops it.
    m_ui->expectMessage(answer::Ok, "En el campo: Porcentaje", "Error en conversion de datos");
    QTest::keyClick(m_window->txtEdit2, Qt::Key_Return);
    QVERIFY(m_window->txtEdit2->isVisible());
    QTest::keyClick(m_window->txtEdit2, Qt::Key_Escape);
    QCOMPARE(grid->textMatrix(1, 2), QString());

    paste(field(Cargo), QStringLiteral("Jefe de taller"));
    pressSave();
    QVERIFY(!m_window->bError);
    QCOMPARE(stored("Cargo", "3"), QString("Jefe de taller"));
    verifyTablesUntouched({"3"});
}

QTEST_MAIN(TestHostileWindow)
#include "TestHostileWindow.moc"
