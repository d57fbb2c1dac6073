// The list lookup window on a fresh demo company, set up as the controller sets it up and
// driven with real keys and clicks: incremental search, F5 on the server, new search,
// sorting, check boxes, accepting and cancelling, quantities, stock colours, the shortage
// report and the saved column widths. Built once for SQLite files and once for the private
// PostgreSQL server of the test run.

#include "app/DemoSession.h"

#include "app/ServerClock.h"
#include "common/EngineOfRun.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/SavedColumnWidths.h"
#include "lookup/Twips.h"
#include "platform/ado/TextCollation.h"
#include "platform/core/Answers.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/AppFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::lookup::Lib_FrmCons3;
using vta::test::RecordingUi;
using vta::test::UiCall;

namespace {

// Every DemoSession below is made on the engine this build of the test targets.
const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();

// The operator user logs in; the new-program test expects this user's name in the arguments of the
// started program.
const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=operador;");
// The technicians' statement as the controller builds it through the default mask, with its double
// blanks. F5's statements and the reset after CmdNueva are compared against it.
const QString kTechnicians =
    QStringLiteral("SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE");
// Provinces are ordered by code rather than description, so display order differs from
// alphabetical order; the incremental search rows depend on that.
const QString kProvinces = QStringLiteral("SELECT DESCRIPCION, CODIGO FROM TA_ESTADOS ORDER BY CODIGO");

// Types text as the operator does, one key at a time; QTest's own typing knows only ASCII.
void typeText(QWidget *widget, const QString &text) {
    // Characters outside ASCII, such as accented letters, are sent as key events that carry their
    // text and no key code.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The statement F5 built, compared with `expected` without regard to the case of words (an
// engine may spell a column's name as declared), but with every blank and every quote.
void compareStatement(const QString &actual, const QString &expected) {
    // Leading and trailing blanks of the actual statement are ignored, but every inner blank must
    // match.
    QVERIFY2(actual.trimmed().compare(expected, Qt::CaseInsensitive) == 0,
             qPrintable(QStringLiteral("\n  actual:   %1\n  expected: %2").arg(actual.trimmed(), expected)));
}

// Sorted copy, for comparing sets of rows whose order the test does not fix.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

// Each test gets its own demo session, started by init, and its own recording UI. open replaces
// the window, so only one window is alive at a time. cleanup tears everything down in a fixed
// order.
class TestListWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void incrementalSearch_data();
    void incrementalSearch();
    void typingOverTheListSearches();
    void serverSearch_data();
    void serverSearch();
    void serverSearchLeavesTheFirstRowCurrent_data();
    void serverSearchLeavesTheFirstRowCurrent();
    void successiveSearchesAndNewSearch();
    void headerClickTogglesTheOrder();
    void headerClickSortsAsTheServer();
    void columnWidthInCharacters_data();
    void columnWidthInCharacters();
    void noColumnIsTooNarrowToSee();
    void checkBoxes_data();
    void checkBoxes();
    void chooserRows();
    void acceptAndCancel_data();
    void acceptAndCancel();
    void quantities_data();
    void quantities();
    void stockColours_data();
    void stockColours();
    void shortageReport_data();
    void shortageReport();
    void savedWidthsRoundTrip();
    void widthsThatCannotBeSavedAreReported();
    void newOpensTheTechniciansProgram();

private:
    // The window as the controller leaves it: properties set, loaded, shown.
    Lib_FrmCons3 &open(const QString &sql, const std::function<void(Lib_FrmCons3 &)> &setUp = {});
    QStringList column(int index) const;
    QString selectedCell(int column) const;
    void type(int box, const QString &text);
    qint64 count(const QString &table);

    // The session, UI double and window are owned per test; cleanup resets the window first, then
    // the UI, then the session.
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<Lib_FrmCons3> m_window;
};

// A session that fails to start, or whose start-up asked the program to exit, fails the test
// before any window is built.
void TestListWindow::init() {
    m_demo = std::make_unique<DemoSession>(kEngine);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    QVERIFY(m_demo->exits.isEmpty());
    m_ui = std::make_unique<RecordingUi>();
}

// The window goes first, so anything it does on closing still reaches the UI double before that
// double is verified. The workstation clock is reset so that shortageReport's fixed time does not
// leak into later tests.
void TestListWindow::cleanup() {
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
    app::setWorkstationClock({});
}

// OrdenarPorLwv is set as the controller would set it: true only when the statement has no ORDER
// BY. setUp runs before Form_Load, so properties that the load reads, such as CheckBoxes,
// ValoresDefault or FiltroInicial, take effect.
Lib_FrmCons3 &TestListWindow::open(const QString &sql, const std::function<void(Lib_FrmCons3 &)> &setUp) {
    m_window = std::make_unique<Lib_FrmCons3>();
    m_window->SQL = sql;
    m_window->OrdenarPorLwv = !sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive);
    if (setUp)
        setUp(*m_window);
    m_window->Form_Load();
    m_window->show();
    // Exposure is not checked here; tests that need keyboard focus wait for activation themselves.
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(m_window.get());
    return *m_window;
}

// Reads the model in its current row order, so the texts reflect any sorting done by clicking a
// heading.
QStringList TestListWindow::column(int index) const {
    QStringList texts;
    for (int row = 0; row < m_window->rows()->rowCount(); ++row)
        texts << m_window->rows()->text(row, index);
    return texts;
}

// Only the first selected row is read. A sentinel text puts an empty selection into the failure
// message instead of an invalid read.
QString TestListWindow::selectedCell(int column) const {
    const QModelIndexList selected = m_window->ListView1->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return QStringLiteral("<no row selected>");
    return m_window->rows()->text(selected.first().row(), column);
}

// Focus goes to the box first, so the key events arrive as the operator's would.
void TestListWindow::type(int box, const QString &text) {
    QComboBox *search = m_window->CmbSearch[box];
    search->setFocus();
    typeText(search, text);
}

// Counts through the session rather than the window, to show that the list's statements left the
// data alone.
qint64 TestListWindow::count(const QString &table) {
    return m_demo->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

void TestListWindow::incrementalSearch_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shownColumn");
    QTest::addColumn<QString>("selected");

    // Two provinces whose descriptions begin with "ga" in either case, listed by code:
    // the one listed first is found, not the one first in the alphabet.
    QTest::newRow("lower case over the description, display order")
        << kProvinces << 0 << "ga" << 0 << "gaspar";
    QTest::newRow("upper case") << kProvinces << 0 << "GA" << 0 << "gaspar";
    QTest::newRow("mixed case") << kProvinces << 0 << "Ga" << 0 << "gaspar";
    QTest::newRow("longer prefix") << kProvinces << 0 << "gali" << 0 << "GALICIA";
    // Codes are right-aligned with leading blanks. Typing "2" in the code box matches the code 2
    // once trimmed, and the row is reported by its description.
    QTest::newRow("a right-aligned code matches trimmed")
        << kProvinces << 1 << "2" << 0 << "Ciudad Autónoma de Buenos Aires";
    // A quote in the local search is compared as an ordinary character, with no escaping.
    QTest::newRow("a quote is an ordinary character")
        << kTechnicians << 0 << "o'c" << 0 << "O'Connor, Patricio";
    // The second box searches IDTECNICO; the row found is checked by the name in the first column.
    QTest::newRow("the second column") << kTechnicians << 1 << "13" << 0 << "Álvarez, Gonzalo";
}

// Three provinces are inserted: two beginning with "ga" in different case, and "Agar", which holds
// "ga" only inside and must not be found by a prefix search.
void TestListWindow::incrementalSearch() {
    QFETCH(QString, sql);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, shownColumn);
    QFETCH(QString, selected);
    m_demo->execute("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  30', 'GALICIA')");
    m_demo->execute("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  25', 'gaspar')");
    m_demo->execute("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  26', 'Agar')");
    open(sql);
    type(box, typed);
    QCOMPARE(selectedCell(shownColumn), selected);

    // An empty search text selects the first row: every cell begins with nothing.
    QComboBox *search = m_window->CmbSearch[box];
    for (qsizetype i = 0; i < typed.size(); ++i)
        QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(search->currentText(), QString());
    // value(0) gives an invalid index, whose row is -1, when nothing is selected, so an empty
    // selection also fails here.
    QCOMPARE(m_window->ListView1->selectionModel()->selectedRows().value(0).row(), 0);
}

void TestListWindow::typingOverTheListSearches() {
    open(kTechnicians);
    // The window opens with the cursor in the first search box.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The window must be active before focus can be checked; a window that is only exposed may not
    // have focus yet.
    QCOMPARE(QApplication::focusWidget(), m_window->CmbSearch[0]);
    // Focusing the second box makes it the one that keys typed over the list go to.
    type(1, QString());
    m_window->ListView1->setFocus();
    // A key typed over the list lands in that box, and focus moves there with it.
    QTest::keyClicks(m_window->ListView1, "1");
    QCOMPARE(m_window->CmbSearch[1]->currentText(), QString("1"));
    QVERIFY(m_window->CmbSearch[1]->hasFocus());
    m_window->ListView1->setFocus();
    // The list is focused again, and the typed text continues the box's text. It becomes "13",
    // which selects the technician with that code.
    QTest::keyClicks(m_window->ListView1, "3");
    QCOMPARE(selectedCell(0), QString("Álvarez, Gonzalo"));
    m_window->ListView1->setFocus();
    // Backspace over the list also edits the box, taking "13" back to "1".
    QTest::keyClick(m_window->ListView1, Qt::Key_Backspace);
    QCOMPARE(m_window->CmbSearch[1]->currentText(), QString("1"));
}

// The statements show the WHERE that F5 adds before ORDER BY. In contains mode the words are
// joined and surrounded by %, so "tor bal" gives '%tor%bal%'. In prefix mode a % is appended, a
// leading * becomes %, and quotes are doubled.
void TestListWindow::serverSearch_data() {
    QTest::addColumn<bool>("containsMode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("contains, words in order") << true << "tor bal"
                                              << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  "
                                                 "with(nolock)   where NOMBRE like '%tor%bal%' ORDER "
                                                 "BY NOMBRE"
                                              << QStringList{"Vittorio Balbuena"};
    QTest::newRow("prefix") << false << "ro"
                            << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   where "
                               "NOMBRE like 'ro%' ORDER BY "
                               "NOMBRE"
                            << QStringList{"Rodríguez, Carolina", "Rojas, Alejandro", "Romero, Diego"};
    QTest::newRow("prefix with a star") << false << "*tín"
                                        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  "
                                           "with(nolock)   where NOMBRE like '%tín%' ORDER BY "
                                           "NOMBRE"
                                        << QStringList{"García, Martín", "Martínez, Javier"};
    QTest::newRow("a quote is searched for") << false << "o'c"
                                             << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  "
                                                "with(nolock)   where NOMBRE like 'o''c%' ORDER BY "
                                                "NOMBRE"
                                             << QStringList{"O'Connor, Patricio"};
    // A quote, a semicolon and a comment marker all end up inside the escaped LIKE literal.
    // Nothing matches, and the count check in serverSearch shows no row was deleted.
    QTest::newRow("hostile text is only text") << false << "x'; DELETE FROM V_TA_TECNICOS; --"
                                               << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  "
                                                  "with(nolock)   where NOMBRE like 'x''; DELETE FROM "
                                                  "V_TA_TECNICOS; --%' ORDER BY NOMBRE"
                                               << QStringList{};
}

void TestListWindow::serverSearch() {
    QFETCH(bool, containsMode);
    QFETCH(QString, typed);
    QFETCH(QString, statement);
    QFETCH(QStringList, names);
    // Adds a name that fits the contains search "tor bal" and no prefix row, so each mode's rows
    // differ.
    m_demo->execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  40', 'Vittorio Balbuena')");
    const qint64 before = count("V_TA_TECNICOS");
    open(kTechnicians, [&](Lib_FrmCons3 &window) { window.CfgUsaConsultaLIKE = containsMode; });
    // Before F5 every technician is listed.
    QCOMPARE(m_window->rows()->rowCount(), int(before));

    type(0, typed);
    QTest::keyClick(m_window->CmbSearch[0], Qt::Key_F5);
    compareStatement(m_window->SQL, statement);
    QCOMPARE(sorted(column(0)), sorted(names));
    // F5 clears the search box after running the statement.
    QCOMPARE(m_window->CmbSearch[0]->currentText(), QString());
    // The row count of V_TA_TECNICOS is unchanged, however hostile the typed text.
    QCOMPARE(count("V_TA_TECNICOS"), before);
}

void TestListWindow::serverSearchLeavesTheFirstRowCurrent_data() {
    // The operator's keys after F5, each sent where the focus is.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("enter takes the first row") << QStringList{"Enter"} << "Rodríguez, Carolina";
    QTest::newRow("down moves to the second") << QStringList{"Down", "Enter"} << "Rojas, Alejandro";
    QTest::newRow("down twice") << QStringList{"Down", "Down", "Enter"} << "Romero, Diego";
    QTest::newRow("down and up") << QStringList{"Down", "Up", "Enter"} << "Rodríguez, Carolina";
}

// On opening, FiltroInicial selects "Romero". After the F5 search for "ro", the first row must be
// current, and each key acts from there.
void TestListWindow::serverSearchLeavesTheFirstRowCurrent() {
    QFETCH(QStringList, keys);
    QFETCH(QString, chosen);
    // As a field opens its lookup: the field's text is the first search.
    open(kTechnicians, [](Lib_FrmCons3 &window) {
        window.CampoDevuelto = "NOMBRE";
        window.FiltroInicial = "rom";
    });
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(selectedCell(0), QString("Romero, Diego"));
    QComboBox *search = m_window->CmbSearch[0];
    search->setFocus();
    // The box still holds the text that opened the window, so it is cleared before typing.
    search->clearEditText();
    typeText(search, "ro");
    QTest::keyClick(search, Qt::Key_F5);
    QCOMPARE(column(0), (QStringList{"Rodríguez, Carolina", "Rojas, Alejandro", "Romero, Diego"}));
    QCOMPARE(selectedCell(0), QString("Rodríguez, Carolina"));
    for (const QString &key : keys) {
        // Each key goes wherever focus is at that moment, as the operator's would, whether that is
        // the box or the list.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key == "Enter" ? Qt::Key_Return : key == "Down" ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QCOMPARE(m_window->ValorDevuelto.toString(), chosen);
}

// In contains mode, a second F5 from another box adds its condition to the previous one with
// "and". CmdNueva then restores the original statement, all the rows, and focus on the first box.
void TestListWindow::successiveSearchesAndNewSearch() {
    open(kTechnicians, [](Lib_FrmCons3 &window) { window.CfgUsaConsultaLIKE = true; });
    const int all = m_window->rows()->rowCount();
    type(0, "ez");
    QTest::keyClick(m_window->CmbSearch[0], Qt::Key_F5);
    type(1, "1");
    QTest::keyClick(m_window->CmbSearch[1], Qt::Key_F5);
    compareStatement(m_window->SQL,
                     "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   where "
                     "NOMBRE like '%ez%'  and IDTECNICO like '%1%' ORDER BY NOMBRE");
    QCOMPARE(sorted(column(0)), sorted({"Pérez, Federico", "Rodríguez, Carolina", "Álvarez, Gonzalo"}));

    QTest::mouseClick(m_window->CmdNueva, Qt::LeftButton);
    QCOMPARE(m_window->SQL.trimmed(), kTechnicians);
    QCOMPARE(m_window->rows()->rowCount(), all);
    QVERIFY(m_window->CmbSearch[0]->hasFocus());
}

// Orders are computed with the application's collation. The first click sorts the code column
// descending, and each later click reverses the order.
void TestListWindow::headerClickTogglesTheOrder() {
    open(kTechnicians);
    QHeaderView *header = m_window->ListView1->horizontalHeader();
    // The click point is the middle of the section, in the header viewport's coordinates.
    const QPoint codeHeader(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                            header->height() / 2);
    const QStringList codes = column(1);
    QStringList ascending = codes;
    std::sort(ascending.begin(), ascending.end(),
              [](const QString &a, const QString &b) { return ado::compareCollated(a, b) < 0; });
    QStringList descending(ascending.rbegin(), ascending.rend());
    // Guards the test: if the server order already matched, a sort could not be told from no sort.
    QVERIFY(codes != ascending); // the server's order is by name

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, codeHeader);
    QCOMPARE(column(1), descending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, codeHeader);
    QCOMPARE(column(1), ascending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, codeHeader);
    QCOMPARE(column(1), descending);
}

// A click on a heading sorts as the server does: the names ordered by the statement come
// back in the same order (Álvarez among the A, not after Z).
void TestListWindow::headerClickSortsAsTheServer() {
    open(kTechnicians);
    const QStringList serverOrder = column(0);
    QVERIFY(serverOrder.contains("Álvarez, Gonzalo"));
    QHeaderView *header = m_window->ListView1->horizontalHeader();
    const QPoint nameHeader(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                            header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    // The first click gives exactly the reverse of the server's order, so accented names collate
    // as on the server.
    QCOMPARE(column(0), QStringList(serverOrder.rbegin(), serverOrder.rend()));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    QCOMPARE(column(0), serverOrder);
}

// Expected widths are in characters. Numeric and money columns take 12 and text columns their
// declared length, but a text of 100 takes 60. ValoresDefault "@10" adds ten to every column, so
// IDTECNICO's 4 becomes 14.
void TestListWindow::columnWidthInCharacters_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("valoresDefault");
    QTest::addColumn<QList<int>>("characters");

    QTest::newRow("numeric 12, text as declared")
        << "SELECT PUNTOPEDIDO, IDARTICULO, IDUNIDAD FROM V_MA_ARTICULOS ORDER BY IDARTICULO"
        << "" << QList<int>{12, 25, 4};
    // The cross join only supplies both column types in one statement; its rows are not looked at.
    QTest::newRow("money 12, text of 100 is 60")
        << "SELECT COSTOHORA, DESCRIPCION FROM V_TA_TECNICOS t, V_MV_FALTANTES f ORDER BY 1"
        << "" << QList<int>{12, 60};
    QTest::newRow("@10 widens every column") << "SELECT NOMBRE, IDTECNICO FROM V_TA_TECNICOS ORDER BY NOMBRE"
                                             << "@10" << QList<int>{60, 14};
}

void TestListWindow::columnWidthInCharacters() {
    QFETCH(QString, sql);
    QFETCH(QString, valoresDefault);
    QFETCH(QList<int>, characters);
    open(sql, [&](Lib_FrmCons3 &window) { window.ValoresDefault = valoresDefault; });
    QCOMPARE(m_window->rows()->columnCount(), int(characters.size()));
    const QHeaderView *heading = m_window->ListView1->horizontalHeader();
    for (int i = 0; i < characters.size(); ++i) {
        // As many characters as the rule gives; wider only where the heading needs it.
        const int width = m_window->ListView1->columnWidth(i);
        const int forCharacters = m_window->columnWidthForCharacters(characters[i]);
        const int forHeading = heading->fontMetrics().horizontalAdvance(m_window->rows()->headers().value(i));
        QVERIFY(width >= forCharacters);
        // A column may be wider than its characters only to fit its heading, with 40 pixels of
        // slack.
        QVERIFY2(width == forCharacters || width <= forHeading + 40, qPrintable(QString::number(width)));
    }
}

void TestListWindow::noColumnIsTooNarrowToSee() {
    // Sizes of nothing or one character: an empty text, a flag.
    open("SELECT NOMBRE, '' AS VACIO, OCULTARCLIENTE FROM V_TA_TECNICOS ORDER BY NOMBRE");
    // Every column reaches at least kMinColumnTwips in pixels, whatever its content; a failure
    // names the column.
    for (int i = 0; i < m_window->rows()->columnCount(); ++i)
        QVERIFY2(m_window->ListView1->columnWidth(i) >= lookup::twipsToPixels(lookup::kMinColumnTwips),
                 qPrintable(m_window->rows()->headers().value(i)));

    // A code of four characters still shows its whole heading.
    open("SELECT NOMBRE, IDTECNICO FROM V_TA_TECNICOS ORDER BY NOMBRE");
    const QHeaderView *heading = m_window->ListView1->horizontalHeader();
    // Strictly wider than the heading text, so no part of the heading is cut.
    QVERIFY(m_window->ListView1->columnWidth(1) >
            heading->fontMetrics().horizontalAdvance(m_window->rows()->headers().value(1)));
}

// Codes carry leading blanks to a width of four. ValoresDefault lists pipe-separated codes to tick
// on load, and Valores returns the ticked codes.
void TestListWindow::checkBoxes_data() {
    QTest::addColumn<QString>("valoresDefault");
    QTest::addColumn<QStringList>("ticked"); // descriptions ticked with Space
    QTest::addColumn<bool>("markAll");
    QTest::addColumn<QStringList>("returned");

    QTest::newRow("none ticked") << "" << QStringList{} << false << QStringList{};
    // Values come back in list order, which is by code, and not in the order they were ticked.
    QTest::newRow("ticked with space, in list order")
        << "" << QStringList{"Chubut", "Catamarca"} << false << QStringList{"   3", "   5"};
    QTest::newRow("ticked from the defaults")
        << "   4|  22" << QStringList{} << false << QStringList{"   4", "  22"};
    QTest::newRow("space unticks a default")
        << "   4|  22" << QStringList{"Chaco"} << false << QStringList{"  22"};
    // CmdTodos inverts every tick, so the two defaults, "   4" and "  22", are the only codes
    // missing.
    QTest::newRow("marcar turns every tick over")
        << "   4|  22" << QStringList{} << true
        << QStringList{"   1", "   2", "   3", "   5", "   6", "   7", "   8", "   9",
                       "  10", "  11", "  12", "  13", "  14", "  15", "  16", "  17",
                       "  18", "  19", "  20", "  21", "  23", "  24"};
}

void TestListWindow::checkBoxes() {
    QFETCH(QString, valoresDefault);
    QFETCH(QStringList, ticked);
    QFETCH(bool, markAll);
    QFETCH(QStringList, returned);
    open(kProvinces, [&](Lib_FrmCons3 &window) {
        window.CheckBoxes = true;
        window.CampoDevuelto = "CODIGO";
        window.ValoresDefault = valoresDefault;
    });
    // Each description is found by typing in the first box. Down moves focus to the list on the
    // found row, and Space toggles that row's tick.
    for (const QString &description : ticked) {
        QComboBox *search = m_window->CmbSearch[0];
        search->setFocus();
        search->clearEditText();
        typeText(search, description);
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(m_window->ListView1->hasFocus());
        QTest::keyClick(m_window->ListView1, Qt::Key_Space);
    }
    if (markAll)
        QTest::mouseClick(m_window->CmdTodos, Qt::LeftButton);
    QTest::mouseClick(m_window->CmdAceptar, Qt::LeftButton);
    QStringList values;
    for (const Variant &value : m_window->Valores)
        values << value.toString();
    QCOMPARE(values, returned);
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
}

// The window used as a chooser: no statement, a single column and rows added by hand with their
// ticks. With check boxes on, Return returns the texts of the ticked rows.
void TestListWindow::chooserRows() {
    open(QString(), [](Lib_FrmCons3 &window) { window.CheckBoxes = true; });
    m_window->hideNewSearch();
    m_window->useSingleColumn("Opciones");
    m_window->addRow("Uno", true);
    m_window->addRow("Dos");
    m_window->addRow("Tres", true);
    m_window->fitWidthToCharacters(80);
    QVERIFY(m_window->CmdNueva->isHidden());
    // The width is 80 characters at 120 twips each, converted to pixels.
    QCOMPARE(m_window->width(), lookup::twipsToPixels(80 * 120));
    m_window->ListView1->setFocus();
    QTest::keyClick(m_window->ListView1, Qt::Key_Return);
    QCOMPARE(m_window->Valores, (QList<Variant>{Variant("Uno"), Variant("Tres")}));
}

void TestListWindow::acceptAndCancel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("campoDevuelto");
    QTest::addColumn<QStringList>("cmpsDevueltos");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("valores");

    // Returned column names match without regard to case, so "idtecnico" still returns "  11".
    const QStringList both{"NOMBRE", "idtecnico"};
    QTest::newRow("enter") << "enter"
                           << "IDTECNICO" << QStringList{} << int(QDialog::Accepted) << "  11"
                           << QStringList{};
    QTest::newRow("enter in the search box")
        << "enter in box"
        << "IDTECNICO" << QStringList{} << int(QDialog::Accepted) << "  11" << QStringList{};
    QTest::newRow("double click") << "double click"
                                  << "IDTECNICO" << QStringList{} << int(QDialog::Accepted) << "  11"
                                  << QStringList{};
    // With no CampoDevuelto named, ValorDevuelto is still "  11", and Valores follows the order of
    // CmpsDevueltos.
    QTest::newRow("aceptar with columns")
        << "aceptar"
        << "" << both << int(QDialog::Accepted) << "  11" << QStringList{"Rodríguez, Carolina", "  11"};
    QTest::newRow("aceptar, named value and columns")
        << "aceptar"
        << "NOMBRE" << both << int(QDialog::Accepted) << "Rodríguez, Carolina"
        << QStringList{"Rodríguez, Carolina", "  11"};
    // Cancelling leaves both results empty even when columns are named.
    QTest::newRow("escape") << "escape"
                            << "IDTECNICO" << both << int(QDialog::Rejected) << "" << QStringList{};
    QTest::newRow("cancelar") << "cancelar"
                              << "IDTECNICO" << both << int(QDialog::Rejected) << "" << QStringList{};
}

void TestListWindow::acceptAndCancel() {
    QFETCH(QString, how);
    QFETCH(QString, campoDevuelto);
    QFETCH(QStringList, cmpsDevueltos);
    QFETCH(int, result);
    QFETCH(QString, valor);
    QFETCH(QStringList, valores);
    open(kTechnicians, [&](Lib_FrmCons3 &window) {
        window.CampoDevuelto = campoDevuelto;
        window.CmpsDevueltos = cmpsDevueltos;
        window.FiltroInicial = "rod";
    });
    // On opening, FiltroInicial "rod" selects Rodríguez.
    QCOMPARE(selectedCell(0), QString("Rodríguez, Carolina"));
    QTableView *list = m_window->ListView1;
    if (how == "enter in box") {
        // Typing finds the row; Enter takes it without going to the list.
        m_window->CmbSearch[0]->setFocus();
        QTest::keyClick(m_window->CmbSearch[0], Qt::Key_Return);
    } else {
        // Down moves focus from the box to the list without changing the selected row.
        QTest::keyClick(m_window->CmbSearch[0], Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QCOMPARE(selectedCell(0), QString("Rodríguez, Carolina"));
    }
    if (how == "enter")
        QTest::keyClick(list, Qt::Key_Return);
    else if (how == "escape")
        QTest::keyClick(list, Qt::Key_Escape);
    else if (how == "aceptar")
        QTest::mouseClick(m_window->CmdAceptar, Qt::LeftButton);
    else if (how == "cancelar")
        QTest::mouseClick(m_window->CmdCancelar, Qt::LeftButton);
    else if (how == "double click") {
        // A single click selects the cell first, and then the double click on the same point
        // accepts it.
        const QRect cellRect = list->visualRect(list->selectionModel()->selectedRows().first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cellRect.center());
    }
    QCOMPARE(m_window->result(), result);
    // Every way of closing, accepted or not, hides the window.
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->ValorDevuelto.toString(), valor);
    QStringList values;
    for (const Variant &value : m_window->Valores)
        values << value.toString();
    QCOMPARE(values, valores);
}

void TestListWindow::quantities_data() {
    QTest::addColumn<QString>("keys"); // + Insert, - Delete, = Shift+Insert answered with `typed`
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("ticked");

    // Insert and Delete each move the quantity by one. The row is ticked while the quantity is
    // above zero.
    QTest::newRow("insert adds one and ticks") << "++"
                                               << ""
                                               << "2.0" << true;
    QTest::newRow("delete takes one") << "+++-"
                                      << ""
                                      << "2.0" << true;
    QTest::newRow("down to zero unticks") << "+-"
                                          << ""
                                          << "0.00" << false;
    // Delete never takes the quantity below zero.
    QTest::newRow("never below zero") << "--"
                                      << ""
                                      << "0.00" << false;
    // A typed quantity accepts a comma as the decimal mark.
    QTest::newRow("a typed quantity") << "="
                                      << "7,5"
                                      << "7.5" << true;
    QTest::newRow("a typed quantity, then one more") << "=+"
                                                     << "3"
                                                     << "4.0" << true;
    QTest::newRow("a typed zero unticks") << "+="
                                          << "0"
                                          << "0.0" << false;
    // Typed text that is no number leaves the quantity as it was.
    QTest::newRow("text is no quantity") << "+="
                                         << "mucho"
                                         << "1.0" << true;
}

void TestListWindow::quantities() {
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(bool, ticked);
    // The bracketed **Cantidad** column is the quantity column that UsaCantidades works on.
    // IndiceColumna finds it without regard to case and counts columns from 1, giving 3 here.
    open("SELECT DESCRIPCION, IDARTICULO, 0 AS [**Cantidad**] FROM V_MA_ARTICULOS ORDER BY IDARTICULO",
         [](Lib_FrmCons3 &window) {
             window.CheckBoxes = true;
             window.UsaCantidades = true;
             window.CampoDevuelto = "IDARTICULO";
         });
    QCOMPARE(m_window->IndiceColumna("**cantidad**"), 3);
    type(1, "1002");
    QTest::keyClick(m_window->CmbSearch[1], Qt::Key_Down);
    QTableView *list = m_window->ListView1;
    for (const QChar key : keys) {
        if (key == '+')
            QTest::keyClick(list, Qt::Key_Insert);
        else if (key == '-')
            QTest::keyClick(list, Qt::Key_Delete);
        else {
            // Shift+Insert asks for the quantity through the UI double, which answers with
            // `typed`.
            m_ui->expectInput(typed, "Ingrese la Cantidad del Articulo...");
            QTest::keyClick(list, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(m_ui->calls(UiCall::Kind::Input).last().title, QString("Carga de Datos"));
        }
    }
    QCOMPARE(selectedCell(2), cell);
    // Return accepts. Valores and Cantidades then hold only the ticked rows, with the quantity
    // kept beside its article.
    QTest::keyClick(list, Qt::Key_Return);
    if (ticked) {
        QCOMPARE(m_window->Valores, QList<Variant>{Variant("1002")});
        QCOMPARE(m_window->Cantidades.size(), 1);
        // Compared at one decimal with commas replaced by dots, so the quantity 4 matches "4.0".
        QCOMPARE(QString::number(m_window->Cantidades[0].toDouble(), 'f', 1),
                 QString(cell).replace(',', '.'));
    } else {
        QVERIFY(m_window->Valores.isEmpty());
        QVERIFY(m_window->Cantidades.isEmpty());
    }
}

// The expected level follows from the reorder point and the stock: 1 with no reorder point, 2
// above it, 3 below it, and 4 at it. Without a Stock column the level is 0, meaning no colour.
void TestListWindow::stockColours_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("article");
    QTest::addColumn<int>("reorderPoint");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("level"); // 0: not coloured

    const QString withStock =
        "SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS ORDER BY 1";
    QTest::newRow("no reorder point, stock") << withStock << "1001" << 0 << 7 << 1;
    QTest::newRow("above") << withStock << "1002" << 10 << 12 << 2;
    QTest::newRow("below") << withStock << "1003" << 10 << 4 << 3;
    QTest::newRow("at the reorder point") << withStock << "1004" << 5 << 5 << 4;
    QTest::newRow("without the stock column")
        << "SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO FROM VT_MA_ARTICULOS ORDER BY 1"
        << "1001" << 0 << 7 << 0;
}

void TestListWindow::stockColours() {
    QFETCH(QString, sql);
    QFETCH(QString, article);
    QFETCH(int, reorderPoint);
    QFETCH(int, stock);
    QFETCH(int, level);
    // Stock is cleared, so the single row inserted below is the article's whole stock.
    m_demo->execute("DELETE FROM V_MV_STOCK");
    m_demo->execute(QString("UPDATE V_MA_ARTICULOS SET PUNTOPEDIDO = %1 WHERE IDARTICULO = '%2'")
                        .arg(reorderPoint)
                        .arg(article));
    m_demo->execute(
        QString("INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('%1', '   1', %2)")
            .arg(article)
            .arg(stock));
    // The colours are 0xBBGGRR integers, so 0x0000FF is red. expected[level] maps level 1 to 4
    // onto StkNivel1 to StkNivel4.
    const QList<int> colours{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF}; // red, green, blue, yellow
    open(sql, [&](Lib_FrmCons3 &window) {
        window.MuestraStock = "SI";
        window.StkNivel1 = colours[0];
        window.StkNivel2 = colours[1];
        window.StkNivel3 = colours[2];
        window.StkNivel4 = colours[3];
    });
    const int row = int(column(0).indexOf(article));
    QVERIFY(row >= 0);
    const QColor expected[] = {QColor(), Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QCOMPARE(m_window->rows()->colour(row), expected[level]);
}

void TestListWindow::shortageReport_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(answer::Yes);
    QTest::newRow("no") << int(answer::No);
}

// The workstation clock is fixed so that the FechaHora written can be compared exactly. The
// description holds quotes and a semicolon, to show they are stored as plain text.
void TestListWindow::shortageReport() {
    QFETCH(int, answer);
    const QDateTime now(QDate(2026, 3, 14), QTime(9, 26, 53));
    app::setWorkstationClock([now] { return now; });
    m_demo->execute(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('9999', 'Caño 3/4'' "
        "O''Neill; DROP TABLE V_MV_FALTANTES', 0)");
    open("SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS ORDER BY IDARTICULO");
    type(0, "9999");
    m_ui->expectMessage(
        answer,
        "Desea informar el articulo 9999 Caño 3/4' O'Neill; DROP TABLE V_MV_FALTANTES\ncomo un faltante "
        "de stock?",
        "Atención!");
    // F12 in the search box offers the selected article, found here by typing its code, as a
    // shortage.
    QTest::keyClick(m_window->CmbSearch[0], Qt::Key_F12);
    QCOMPARE(m_ui->lastMessage().flags, ui::mb::YesNo | ui::mb::Question);
    // Answering No writes nothing.
    if (answer == answer::No) {
        QCOMPARE(count("V_MV_FALTANTES"), qint64(0));
        return;
    }
    QCOMPARE(count("V_MV_FALTANTES"), qint64(1));
    QCOMPARE(m_demo->scalar("SELECT IdArticulo FROM V_MV_FALTANTES").toString(), QString("9999"));
    QCOMPARE(m_demo->scalar("SELECT Descripcion FROM V_MV_FALTANTES").toString(),
             QString("Caño 3/4' O'Neill; DROP TABLE V_MV_FALTANTES"));
    QCOMPARE(m_demo->scalar("SELECT Usuario FROM V_MV_FALTANTES").toString(), data::mainDb().gUsuario);
    // The stored time is the workstation clock set above, so the report uses that clock and not
    // the server's.
    QCOMPARE(m_demo->scalar("SELECT FechaHora FROM V_MV_FALTANTES").toDateTime(), now);

    // The same key in the list.
    m_ui->expectMessage(answer::Yes, "Desea informar el articulo 9999");
    QTest::keyClick(m_window->CmbSearch[0], Qt::Key_Down);
    QTest::keyClick(m_window->ListView1, Qt::Key_F12);
    QCOMPARE(count("V_MV_FALTANTES"), qint64(2));
}

// The file holds another table's line, a broken line, and this table's line with widths of zero
// and an absurd value. Only the TA_ESTADOS line is read and rewritten.
void TestListWindow::savedWidthsRoundTrip() {
    const QString path = support::applicationFolder() + "CONSULTASLEN.QDX";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"VT_CLIENTES\",\"1500|900|\"\n\"TA_ESTADOS,oops\n\"TA_ESTADOS\",\"0|99999999|\"\n");
    file.close();

    open(kProvinces, [](Lib_FrmCons3 &window) { window.GrabarCfg = true; });
    QTableView *list = m_window->ListView1;
    // A zero width keeps the computed one; an absurd one is brought back within reach.
    QCOMPARE(list->columnWidth(0), m_window->columnWidthForCharacters(50));
    QCOMPARE(list->columnWidth(1), lookup::twipsToPixels(lookup::kMaxColumnTwips));
    // The second search box starts where the first column ends, and it follows a resize.
    QCOMPARE(m_window->CmbSearch[1]->x() - m_window->CmbSearch[0]->x(), list->columnWidth(0));

    list->horizontalHeader()->resizeSection(0, 222);
    list->horizontalHeader()->resizeSection(1, 61);
    QCOMPARE(m_window->CmbSearch[1]->x() - m_window->CmbSearch[0]->x(), 222);
    // With GrabarCfg set, Form_Unload writes the widths in twips: 222 and 61 pixels become 3330
    // and 915. The other lines are kept as they were.
    m_window->Form_Unload();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QString("\"VT_CLIENTES\",\"1500|900|\"\n\"TA_ESTADOS,oops\n\"TA_ESTADOS\",\"3330|915|\"\n"));
    file.close();

    // Reopened without GrabarCfg, the window still reads the saved widths.
    open(kProvinces);
    QCOMPARE(m_window->ListView1->columnWidth(0), 222);
    QCOMPARE(m_window->ListView1->columnWidth(1), 61);
}

void TestListWindow::widthsThatCannotBeSavedAreReported() {
    // A folder where the file should be: the widths cannot be written.
    QVERIFY(QDir(support::applicationFolder()).mkdir("CONSULTASLEN.QDX"));
    open(kProvinces, [](Lib_FrmCons3 &window) { window.GrabarCfg = true; });
    m_ui->expectMessage(answer::Ok, "No se pudieron guardar los anchos", "Aviso al Operador");
    m_window->Form_Unload();
    // The message is critical, and the list is emptied on unload even though saving failed.
    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Critical);
    QCOMPARE(m_window->rows()->rowCount(), 0);
}

// CmdNuevo starts the program named after the view from the application folder, passing the
// logged-in user in its first argument.
void TestListWindow::newOpensTheTechniciansProgram() {
    open(kTechnicians);
    QTest::mouseClick(m_window->CmdNuevo, Qt::LeftButton);
    const QList<UiCall> started = m_ui->calls(UiCall::Kind::StartProgram);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].text, support::applicationFolder() + "V_TA_Tecnicos");
    QVERIFY2(started[0].arguments.value(0).contains("@usuario=operador"),
             qPrintable(started[0].arguments.join('|')));
}

QTEST_MAIN(TestListWindow)
#include "TestListWindow.moc"
