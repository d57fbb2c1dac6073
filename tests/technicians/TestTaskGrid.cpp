// The task grid of the technicians window on a fresh demo company, driven by real keys and
// clicks on the real grid: the tasks it lists against what the database holds, the
// floating box that edits a commission cell, its keys, the decimal separator, and the reset
// that every return to code entry makes. Built once for SQLite files and once for the
// private PostgreSQL server of the test run.

#include "WindowOnDemo.h"
#include "app/DemoSession.h"

#include "app/Session.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/forms/BoundControls.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/ValueConversions.h"
#include "platform/toolbar/CommandToolbar.h"
#include "technicians/ControlArray.h"
#include "technicians/FlexGrid.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::technicians::FlexGrid;
using vta::technicians::frmTa_Tecnicos;
using vta::test::RecordingUi;

namespace {

const DemoSession::Engine kEngine = test::kWindowEngine;
const QString kLogin = test::kOperatorLogin;
// Column indices of the two commission columns, whose headers are "Porcentaje" and "Importe".
// Columns from kPercentage on are the number columns: they open the box, align right and take a
// decimal separator.
constexpr int kPercentage = 2;
constexpr int kAmount = 3;

} // namespace

// Qt Test runs init and cleanup around every data row of every slot, so each row gets its own demo
// database, UI recorder and window. A row's deleted tasks, dropped table or typed cells never
// reach the next row.
class TestTaskGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tasksShownMatchTheDatabase_data();
    void tasksShownMatchTheDatabase();
    void typingOpensTheBoxAndEnterWritesIt_data();
    void typingOpensTheBoxAndEnterWritesIt();
    void boxArrowsAndEscape_data();
    void boxArrowsAndEscape();
    void decimalSeparator_data();
    void decimalSeparator();
    void doubleClick_data();
    void doubleClick();
    void endMovesToTheNextControl();
    void keysThatTypeNothingOpenNoBox_data();
    void keysThatTypeNothingOpenNoBox();
    void missingTaskTableLeavesAnEmptyGrid_data();
    void missingTaskTableLeavesAnEmptyGrid();
    void boxFollowsTheColumn_data();
    void boxFollowsTheColumn();
    void codeEntryResetsTheGrid_data();
    void codeEntryResetsTheGrid();
    void escapeInTheBoxKeepsTheRecord();
    void enterInTheBoxLeavesTheTechnicianAlone_data();
    void enterInTheBoxLeavesTheTechnicianAlone();
    void numberCellsTakeWhatTheirTypeHolds_data();
    void numberCellsTakeWhatTheirTypeHolds();
    void leavingTheCellWithWhatItCannotHold();
    void numbersAlignRightAndDescriptionsShowWhole_data();
    void numbersAlignRightAndDescriptionsShowWhole();

private:
    // Keeps the window in m_window so cleanup can close it even when a check fails halfway through
    // a test.
    frmTa_Tecnicos &openWindow();
    void enterCode(const QString &code);
    // Index 0 is the technician's code, which the tests compare with the code entered; index 1 is
    // the name.
    QLineEdit *field(int index) const;
    FlexGrid *grid() const { return m_window->MSFlexGrid2; }
    QLineEdit *box() const { return m_window->txtEdit2; }
    // The operator clicks the "Lista de Precios" tab, then the cell.
    void showGridTab();
    void clickCell(int row, int col);
    // The first character goes to the grid, which opens the box; the others to the box.
    void typeIntoGrid(const QString &text);
    qint64 taskCount();

    // cleanup resets these in reverse order: window, recorder, then session. The window is gone
    // before the recorder is verified and before the database it reads is dropped.
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

void TestTaskGrid::init() {
    m_demo = std::make_unique<DemoSession>(kEngine);
    // An invalid demo session fails the row with the session's own reason, before any window is
    // built on it.
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    // Starting the session must record no exits; otherwise the row stops here.
    QVERIFY(m_demo->exits.isEmpty());
    m_ui = std::make_unique<RecordingUi>();
}

void TestTaskGrid::cleanup() {
    // The window is closed before the recorder is verified, so any message raised while closing is
    // checked with the rest.
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
    // decimalSeparator and the number tests set es_AR or en_US as the default locale. Restoring
    // the system locale keeps the next row from inheriting that separator.
    QLocale::setDefault(QLocale::system());
}

frmTa_Tecnicos &TestTaskGrid::openWindow() {
    // Replaces any window already held; the earlier one is destroyed by the assignment.
    m_window = test::openLoadedWindow();
    return *m_window;
}

QLineEdit *TestTaskGrid::field(int index) const {
    return test::txtfield(m_window.get(), index);
}

void TestTaskGrid::enterCode(const QString &code) {
    // Code entry lives on the first tab. Selecting it first lets a test that stands on the grid
    // tab still enter a code.
    m_window->SSTab1->setCurrentIndex(0);
    test::enterCode(m_window.get(), code);
}

void TestTaskGrid::showGridTab() {
    QTabBar *tabs = m_window->SSTab1->tabBar();
    // The tab is clicked at its centre rather than set by index, so the switch takes the
    // operator's mouse path through the tab bar.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(m_window->SSTab1->currentIndex(), 1);
    QVERIFY(grid()->isVisible());
}

void TestTaskGrid::clickCell(int row, int col) {
    // Grid rows count the fixed header row and model rows do not; FlexGrid::kFixedRows bridges the
    // two when turning the grid row into a model index.
    const QModelIndex cell = grid()->model()->index(row - FlexGrid::kFixedRows, col);
    // Scrolling first keeps visualRect on screen when the window is short and the row lies below
    // the visible ones.
    grid()->scrollTo(cell);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
    // Every caller starts from a known current cell with focus on the grid, which is where the
    // first typed key must land.
    QCOMPARE(grid()->row(), row);
    QCOMPARE(grid()->col(), col);
    QCOMPARE(QApplication::focusWidget(), grid());
}

void TestTaskGrid::typeIntoGrid(const QString &text) {
    // Empty text types nothing, so no box is opened.
    if (text.isEmpty())
        return;
    QTest::keyClicks(grid(), text.left(1));
    // The rest goes to whatever holds focus after the first key. For "125" the "1" opens the box
    // holding "1", and "25" lands in the box to make "125"; if no box opened, the rest goes to the
    // grid.
    if (text.size() > 1)
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
}

qint64 TestTaskGrid::taskCount() {
    // This is the count of tasks that the grid must list, one per row below the header.
    return m_demo->scalar("SELECT COUNT(*) FROM V_TA_TAREAS").toLongLong();
}

// before is SQL run ahead of the window's load; gridRows counts the header. The demo's 15 rows are
// the header plus the tasks counted in the table. With no tasks the grid keeps the header and
// three empty rows, and the inserted task adds one row for 16. The code is padded to four
// characters like the other stored codes, and textLiteral escapes the quote in the description.
void TestTaskGrid::tasksShownMatchTheDatabase_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("gridRows");
    QTest::newRow("demo tasks") << "" << 15;
    QTest::newRow("no tasks: the header and three empty rows") << "DELETE FROM V_TA_TAREAS" << 4;
    QTest::newRow("a task with a quote, first by its description")
        << "INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  15', " +
               sql::textLiteral(u"A domicilio: service d'urgence") + ")"
        << 16;
}

void TestTaskGrid::tasksShownMatchTheDatabase() {
    QFETCH(QString, before);
    QFETCH(int, gridRows);
    // The SQL runs before openWindow because the window reads the tasks while it loads.
    if (!before.isEmpty())
        m_demo->execute(before);
    openWindow();
    enterCode("3");
    // Technician 3 exists, so entering its code puts the window into modify mode; the grid is
    // checked in that mode.
    QVERIFY(m_window->bModifica);
    showGridTab();

    QCOMPARE(grid()->rows(), gridRows);
    const QStringList headers = {"Servicio", "Descripcion", "Porcentaje", "Importe"};
    for (int col = 0; col < headers.size(); ++col)
        QCOMPARE(grid()->textMatrix(0, col), headers[col]);
    const qint64 tasks = taskCount();
    // With the table empty every cell below the header must be blank, including the three filler
    // rows.
    if (tasks == 0) {
        for (int row = 1; row < grid()->rows(); ++row)
            for (int col = 0; col < headers.size(); ++col)
                QVERIFY(grid()->textMatrix(row, col).isEmpty());
        return;
    }
    QCOMPARE(grid()->rows() - 1, tasks);
    for (int row = 1; row < grid()->rows(); ++row) {
        const QString code = grid()->textMatrix(row, 0);
        const QString description = grid()->textMatrix(row, 1);
        // Each row is a task as stored, and the rows come in the database's order of the
        // descriptions: as many descriptions sort before this one as rows stand above it.
        QCOMPARE(support::valueToText(m_demo->scalar("SELECT Descripcion FROM V_TA_TAREAS WHERE IdTarea = " +
                                                     sql::textLiteral(code))),
                 description);
        // Worked example: the description on grid row 5 must have exactly four descriptions below
        // it in the database's own comparison. The check relies on the descriptions being
        // distinct.
        QCOMPARE(m_demo
                     ->scalar("SELECT COUNT(*) FROM V_TA_TAREAS WHERE Descripcion < " +
                              sql::textLiteral(description))
                     .toLongLong(),
                 qint64(row - 1));
        // The commission columns start blank; loading the tasks fills only the code and the
        // description.
        QVERIFY(grid()->textMatrix(row, kPercentage).isEmpty());
        QVERIFY(grid()->textMatrix(row, kAmount).isEmpty());
    }
}

void TestTaskGrid::typingOpensTheBoxAndEnterWritesIt_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rowAfterEnter");
    // Enter writes the cell and moves one row down keeping the column. Row 14 is the demo grid's
    // last row, so there Enter writes and the current row stays 14.
    QTest::newRow("percentage, first row") << 1 << kPercentage << "7" << 2;
    QTest::newRow("amount, in the middle") << 6 << kAmount << "4" << 7;
    QTest::newRow("several digits") << 3 << kPercentage << "125" << 4;
    QTest::newRow("last row: Enter writes and stays") << 14 << kAmount << "9" << 14;
    QTest::newRow("negative") << 2 << kPercentage << "-2" << 3;
}

void TestTaskGrid::typingOpensTheBoxAndEnterWritesIt() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(int, rowAfterEnter);
    m_window.reset();
    openWindow();
    m_window->resize(900, 360); // short: the lower rows lie below the visible ones
    showGridTab();
    clickCell(row, col);
    // A click only selects the cell; the box opens on the first typed character.
    QVERIFY(!box()->isVisible());

    QTest::keyClicks(grid(), typed.left(1));
    QVERIFY(box()->isVisible());
    QCOMPARE(QApplication::focusWidget(), box());
    QCOMPARE(box()->text(), typed.left(1));
    // The box takes the first character itself with the cursor after it, so the keys that follow
    // append to it instead of replacing it.
    QCOMPARE(box()->cursorPosition(), 1);
    // The box covers the cell it edits.
    QCOMPARE(box()->geometry(), grid()->cellRect(box()->parentWidget()));
    QTest::keyClicks(box(), typed.mid(1));

    // Return writes the text into the cell, hides the box, gives focus back to the grid and moves
    // down.
    QTest::keyClick(box(), Qt::Key_Return);
    QVERIFY(!box()->isVisible());
    QCOMPARE(QApplication::focusWidget(), grid());
    QCOMPARE(grid()->textMatrix(row, col), typed);
    QCOMPARE(grid()->row(), rowAfterEnter);
    QCOMPARE(grid()->col(), col);
    // The task itself is untouched.
    QVERIFY(!grid()->textMatrix(row, 0).isEmpty());
}

void TestTaskGrid::boxArrowsAndEscape_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("cellAfter");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("colAfter");
    // Down and Up both write the typed "5" before moving. Down also moves to column 0, while Up
    // keeps the percentage column. On row 1 Up has no data row above, so the cell stays. Escape
    // closes the box without writing, and the cell stays blank.
    QTest::newRow("Down writes, moves down to column 0") << 3 << int(Qt::Key_Down) << "5" << 4 << 0;
    QTest::newRow("Up writes, moves up") << 3 << int(Qt::Key_Up) << "5" << 2 << kPercentage;
    QTest::newRow("Up on the first row stays") << 1 << int(Qt::Key_Up) << "5" << 1 << kPercentage;
    QTest::newRow("Escape drops the typing") << 3 << int(Qt::Key_Escape) << "" << 3 << kPercentage;
}

void TestTaskGrid::boxArrowsAndEscape() {
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QString, cellAfter);
    QFETCH(int, rowAfter);
    QFETCH(int, colAfter);
    openWindow();
    showGridTab();
    clickCell(row, kPercentage);
    typeIntoGrid("5");
    QVERIFY(box()->isVisible());
    // The key travels through the data table as an int and is cast back to a key here.
    QTest::keyClick(box(), Qt::Key(key));
    QVERIFY(!box()->isVisible());
    QCOMPARE(QApplication::focusWidget(), grid());
    QCOMPARE(grid()->textMatrix(row, kPercentage), cellAfter);
    QCOMPARE(grid()->row(), rowAfter);
    QCOMPARE(grid()->col(), colAfter);
}

void TestTaskGrid::decimalSeparator_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    // Either separator typed becomes the default locale's one, and a second separator in the same
    // text is not typed. For ".2.5" in es_AR the first point becomes ",", the second is dropped,
    // and the digits give ",25". In "1,.5" the comma is the separator and the point after it is
    // dropped.
    QTest::newRow("point becomes the comma") << "es_AR" << kPercentage << "1.5"
                                             << "1,5";
    QTest::newRow("point twice: one comma") << "es_AR" << kPercentage << "1..5"
                                            << "1,5";
    QTest::newRow("comma then point: one comma") << "es_AR" << kAmount << "1,.5"
                                                 << "1,5";
    QTest::newRow("separator first, then again") << "es_AR" << kAmount << ".2.5"
                                                 << ",25";
    QTest::newRow("comma becomes the point") << "en_US" << kAmount << "3,75"
                                             << "3.75";
    QTest::newRow("point twice: one point") << "en_US" << kPercentage << "3..7"
                                            << "3.7";
}

void TestTaskGrid::decimalSeparator() {
    QFETCH(QString, locale);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    // The locale is set before the window opens; cleanup puts the system locale back.
    QLocale::setDefault(QLocale(locale));
    openWindow();
    showGridTab();
    clickCell(2, col);
    typeIntoGrid(typed);
    QTest::keyClick(box(), Qt::Key_Return);
    QCOMPARE(grid()->textMatrix(2, col), cell);
}

void TestTaskGrid::doubleClick_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("opens");
    QTest::newRow("task code") << 0 << false;
    QTest::newRow("description") << 1 << false;
    // Only the two commission columns open the box on a double click. The code and description
    // columns stay read-only to it.
    QTest::newRow("percentage") << kPercentage << true;
    QTest::newRow("amount") << kAmount << true;
}

void TestTaskGrid::doubleClick() {
    QFETCH(int, col);
    QFETCH(bool, opens);
    openWindow();
    showGridTab();
    // Something typed before in the cell.
    clickCell(4, kAmount);
    typeIntoGrid("12");
    QTest::keyClick(box(), Qt::Key_Up);
    clickCell(4, kPercentage);
    typeIntoGrid("34");
    QTest::keyClick(box(), Qt::Key_Up);
    const QString before = grid()->textMatrix(4, col);
    // For the code and description columns the text is the task's own, so every column has
    // something the double click could disturb.
    QVERIFY(!before.isEmpty());

    // As the system delivers a double click: press and release, then the double click
    // and its release.
    const QModelIndex cell = grid()->model()->index(4 - FlexGrid::kFixedRows, col);
    const QPoint at = grid()->visualRect(cell).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(box()->isVisible(), opens);
    if (opens) {
        // The cell's own text, the cursor at its end.
        QCOMPARE(box()->text(), before);
        QCOMPARE(box()->cursorPosition(), int(before.size()));
        // End keeps the cursor at the end, so the "0" appends: the amount "12" becomes "120" in
        // the cell after Return.
        QTest::keyClick(box(), Qt::Key_End);
        QTest::keyClicks(box(), "0");
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(grid()->textMatrix(4, col), before + "0");
    } else {
        // Typing on a task column opens nothing either.
        QTest::keyClicks(grid(), "5");
        QVERIFY(!box()->isVisible());
        QCOMPARE(grid()->textMatrix(4, col), before);
    }
}

void TestTaskGrid::endMovesToTheNextControl() {
    openWindow();
    showGridTab();
    clickCell(2, kPercentage);
    QTest::keyClick(grid(), Qt::Key_End);
    // End on the grid makes it send exactly one key through the recording UI, and that key moves
    // focus away from the grid.
    QCOMPARE(m_ui->calls(test::UiCall::Kind::SendKey).size(), 1);
    // The focus change arrives through the event loop after the key is sent, so the check retries
    // until it happens.
    QTRY_VERIFY(QApplication::focusWidget() != grid());
    QVERIFY(QApplication::focusWidget() != box());
    QVERIFY(!box()->isVisible());
    // End is no cell move: the current cell stays where it was.
    QCOMPARE(grid()->row(), 2);
    QCOMPARE(grid()->col(), kPercentage);
}

void TestTaskGrid::keysThatTypeNothingOpenNoBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // as the X server gives these keys
    QTest::addColumn<int>("colAfter");
    // Delete and Escape come with text, which is passed as given here, and neither may open the
    // box. Right carries no text and only moves the current cell to the amount column.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QString(QChar(127)) << kPercentage;
    QTest::newRow("Escape in code entry") << int(Qt::Key_Escape) << QString(QChar(27)) << kPercentage;
    QTest::newRow("Right moves the cell") << int(Qt::Key_Right) << QString() << kAmount;
}

void TestTaskGrid::keysThatTypeNothingOpenNoBox() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, colAfter);
    openWindow();
    showGridTab();
    clickCell(2, kPercentage);
    // The "8" is written by Up, which also moves to row 1; the second click brings the current
    // cell back to row 2 before the key under test.
    typeIntoGrid("8");
    QTest::keyClick(box(), Qt::Key_Up);
    clickCell(2, kPercentage);
    // sendKeyEvent lets the test give the key's text explicitly instead of what QTest would derive
    // from the key.
    QTest::sendKeyEvent(QTest::Click, grid(), Qt::Key(key), text, Qt::NoModifier);
    QVERIFY(!box()->isVisible());
    QCOMPARE(grid()->textMatrix(2, kPercentage), QString("8"));
    QCOMPARE(grid()->col(), colAfter);
    // No code was entered, so the window is in neither new nor modify mode. The key must not have
    // switched it into one.
    QVERIFY(!m_window->bNuevo && !m_window->bModifica);
}

void TestTaskGrid::missingTaskTableLeavesAnEmptyGrid_data() {
    QTest::addColumn<int>("answer");
    // Both answers to the load error lead to the same window and grid.
    QTest::newRow("Anular") << int(answer::Abort);
    QTest::newRow("Omitir") << int(answer::Ignore);
}

void TestTaskGrid::missingTaskTableLeavesAnEmptyGrid() {
    QFETCH(int, answer);
    // Dropping the table makes the task query fail while the window loads.
    m_demo->execute("DROP TABLE V_TA_TAREAS");
    // The load reads the tasks once: the operator is told once, and the window opens all
    // the same.
    m_ui->expectMessage(answer, "Invalid object name", "AbrirRecordset");
    openWindow();
    QCOMPARE(m_ui->lastMessage().buttons(), ui::mb::AbortRetryIgnore);
    showGridTab();
    // Without the table the grid falls back to what an empty table gives: the header and three
    // blank rows.
    QCOMPARE(grid()->rows(), 4);
    QCOMPARE(grid()->textMatrix(0, 1), QString("Descripcion"));
    QVERIFY(grid()->textMatrix(1, 0).isEmpty());
    // Code entry still works after the failed load, and the existing technician opens in modify
    // mode.
    enterCode("3");
    QVERIFY(m_window->bModifica);
}

void TestTaskGrid::boxFollowsTheColumn_data() {
    QTest::addColumn<int>("firstCol");
    QTest::addColumn<int>("thenCol");
    QTest::addColumn<QString>("boundName");
    QTest::addColumn<int>("maxLength");
    // Each row clicks firstCol, then thenCol, and checks which field the box is bound to and how
    // long the box lets text grow. The number columns bind to their commission field with length
    // 12, and the code column to its own with length 4. The description column rebinds nothing, so
    // the box keeps the amount column's binding from the first click.
    QTest::newRow("percentage") << kAmount << kPercentage << "PorcentajeComision" << 12;
    QTest::newRow("amount") << kPercentage << kAmount << "ImporteComision" << 12;
    QTest::newRow("task code") << kAmount << 0 << "idmarca" << 4;
    QTest::newRow("description keeps the column before") << kAmount << 1 << "ImporteComision" << 12;
}

void TestTaskGrid::boxFollowsTheColumn() {
    QFETCH(int, firstCol);
    QFETCH(int, thenCol);
    QFETCH(QString, boundName);
    QFETCH(int, maxLength);
    openWindow();
    enterCode("3");
    showGridTab();
    clickCell(2, firstCol);
    clickCell(5, thenCol);
    QCOMPARE(forms::dataField(box()), boundName);
    QCOMPARE(box()->maxLength(), maxLength);
    // Moving between cells offers the lookup; the commission box has none to offer.
    QVERIFY(m_window->UtilKov1->isCommandEnabled("CONSULTAR"));
    if (thenCol >= kPercentage) {
        // Sixteen digits are typed, but the box's length of 12 stops the rest, leaving
        // "123456789012".
        typeIntoGrid("1234567890123456");
        QCOMPARE(box()->text(), QString("123456789012"));
        QVERIFY(!m_window->UtilKov1->isCommandEnabled("CONSULTAR"));
        // Twelve digits are an amount; a percentage holds no more than three whole ones.
        if (thenCol == kPercentage)
            m_ui->expectMessage(answer::Ok, "En el campo: Porcentaje", "Error en conversion de datos");
        // For the percentage the Return is refused with the expected message and the box stays
        // open. The Escape then drops the digits, leaving the cell blank, while the amount column
        // writes all twelve.
        QTest::keyClick(box(), Qt::Key_Return);
        if (thenCol == kPercentage)
            QTest::keyClick(box(), Qt::Key_Escape);
        QCOMPARE(grid()->textMatrix(5, thenCol), thenCol == kAmount ? QString("123456789012") : QString());
    }
}

void TestTaskGrid::codeEntryResetsTheGrid_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("how");
    // A new code such as 777 and an existing one both end in the same reset. In the F2 row no code
    // is entered, and F2 is pressed in the open box.
    QTest::newRow("Cancelar on a technician") << "3"
                                              << "CANCELAR";
    QTest::newRow("Cancelar on a new technician") << "777"
                                                  << "CANCELAR";
    QTest::newRow("F2 (Nuevo) in code entry") << ""
                                              << "F2";
}

void TestTaskGrid::codeEntryResetsTheGrid() {
    QFETCH(QString, code);
    QFETCH(QString, how);
    openWindow();
    if (!code.isEmpty())
        enterCode(code);
    showGridTab();
    clickCell(1, kPercentage);
    typeIntoGrid("5");
    QTest::keyClick(box(), Qt::Key_Return);
    // Enter writes the "5", so the reset has a written cell to clear as well as an open box.
    QCOMPARE(grid()->textMatrix(1, kPercentage), QString("5"));
    // A task added meanwhile, and a cell left open.
    m_demo->execute("INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  15', 'Zócalos y molduras')");
    clickCell(2, kAmount);
    typeIntoGrid("9");
    QVERIFY(box()->isVisible());

    if (how == "F2") {
        QTest::keyClick(box(), Qt::Key_F2);
    } else {
        auto *button = qobject_cast<QToolButton *>(
            m_window->UtilKov1->widgetForAction(m_window->UtilKov1->commandAction(how)));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!m_window->bModifica);
    QVERIFY(!box()->isVisible());
    // The demo tasks plus the inserted one must now be listed, one row each under the header.
    QCOMPARE(grid()->rows() - 1, taskCount());
    // Back to the grid: nothing typed before the reset comes back into any cell.
    showGridTab();
    // The click makes the grid current again before its cells are read.
    clickCell(1, 0);
    for (int row = 1; row < grid()->rows(); ++row) {
        QVERIFY(grid()->textMatrix(row, kPercentage).isEmpty());
        QVERIFY(grid()->textMatrix(row, kAmount).isEmpty());
        QCOMPARE(support::valueToText(m_demo->scalar("SELECT Descripcion FROM V_TA_TAREAS WHERE IdTarea = " +
                                                     sql::textLiteral(grid()->textMatrix(row, 0)))),
                 grid()->textMatrix(row, 1));
    }
}

void TestTaskGrid::escapeInTheBoxKeepsTheRecord() {
    openWindow();
    enterCode("3");
    QVERIFY(m_window->bModifica);
    field(1)->setFocus();
    // selectAll makes the typed name replace the stored one instead of appending to it.
    field(1)->selectAll();
    QTest::keyClicks(field(1), "Romero, Diego Andres");
    showGridTab();
    clickCell(2, kPercentage);
    typeIntoGrid("15");
    QTest::keyClick(box(), Qt::Key_Escape);
    // The cell's edit is dropped; the record being edited is not.
    QVERIFY(!box()->isVisible());
    QVERIFY(grid()->textMatrix(2, kPercentage).isEmpty());
    // Escape closes only the box: the window stays in modify mode with the code and the changed
    // name, and saving remains enabled.
    QVERIFY(m_window->bModifica);
    QCOMPARE(field(0)->text().trimmed(), QString("3"));
    QCOMPARE(field(1)->text(), QString("Romero, Diego Andres"));
    QVERIFY(m_window->UtilKov1->isCommandEnabled("GRABAR"));
}

void TestTaskGrid::enterInTheBoxLeavesTheTechnicianAlone_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lastField");
    // lastField is the field clicked just before leaving for the grid. In the third row the
    // emptied name field is the active one, so any check of it on Enter in the box would raise a
    // message.
    QTest::newRow("new technician, the code field last") << "777"
                                                         << "Perez, Ana" << 0;
    QTest::newRow("technician 3 renamed, the code field last") << "3"
                                                               << "Romero, D." << 0;
    QTest::newRow("technician 3, name emptied and left") << "3"
                                                         << "" << 1;
}

void TestTaskGrid::enterInTheBoxLeavesTheTechnicianAlone() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, lastField);
    openWindow();
    enterCode(code);
    // Whether the window is in new mode is read right after code entry: 777 does not exist, while
    // 3 does.
    const bool isNew = m_window->bNuevo;
    field(1)->setFocus();
    field(1)->selectAll();
    // Delete clears the selected name, so the emptied name case really leaves the field blank
    // before the empty text is typed.
    QTest::keyClick(field(1), Qt::Key_Delete);
    QTest::keyClicks(field(1), name);
    QTest::mouseClick(field(lastField), Qt::LeftButton);
    // The click makes the clicked field the window's active one, which the Enter below must leave
    // unchecked.
    QCOMPARE(m_window->nCampoActivo, qint16(lastField));

    showGridTab();
    clickCell(3, kAmount);
    typeIntoGrid("250");
    QTest::keyClick(box(), Qt::Key_Return);
    // The amount is written and the grid moves on; no field of the technician was checked
    // (the double fails the test on any message), reloaded or emptied.
    QCOMPARE(grid()->textMatrix(3, kAmount), QString("250"));
    QCOMPARE(grid()->row(), 4);
    QVERIFY(m_ui->messages().isEmpty());
    QCOMPARE(m_window->bNuevo, isNew);
    // In these rows modify mode is the opposite of new mode, and the Enter in the box must change
    // neither.
    QCOMPARE(m_window->bModifica, !isNew);
    QCOMPARE(field(0)->text().trimmed(), code);
    QCOMPARE(field(1)->text(), name);
}

void TestTaskGrid::numberCellsTakeWhatTheirTypeHolds_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");   // real keys: the first on the grid, the others in the box
    QTest::addColumn<QString>("pasted");  // then Ctrl+V with this on the clipboard
    QTest::addColumn<QString>("refused"); // the column the conversion message names at Enter
    QTest::addColumn<QString>("mended");  // then typed over the selected text; "" is Escape
    QTest::addColumn<QString>("cell");
    // The cells use the comma because the test sets es_AR. Letters as the first key open no box,
    // and among digits they are not typed, so "1a2b" gives "12". Extra decimals are not typed: the
    // percentage keeps two and the amount four. "1000" is a valid number the percentage cannot
    // hold, so only Enter refuses it. Pasting skips the per-key filter: "1" with "2x" pasted is
    // "12x", and "1" with ",555" is "1,555", both refused at Enter and mended.
    QTest::newRow("letters open nothing") << kPercentage << "abc"
                                          << ""
                                          << ""
                                          << ""
                                          << "";
    QTest::newRow("letters among digits are not typed") << kPercentage << "1a2b"
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << "12";
    QTest::newRow("too large: mended") << kPercentage << "1000"
                                       << ""
                                       << "Porcentaje"
                                       << "99"
                                       << "99";
    QTest::newRow("too large: dropped") << kPercentage << "1000"
                                        << ""
                                        << "Porcentaje"
                                        << ""
                                        << "";
    QTest::newRow("a third decimal is not typed") << kPercentage << "1.234"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "1,23";
    QTest::newRow("a fifth decimal is not typed") << kAmount << "7.123456"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "7,1234";
    QTest::newRow("a valid amount") << kAmount << "18000"
                                    << ""
                                    << ""
                                    << ""
                                    << "18000";
    QTest::newRow("a negative percentage") << kPercentage << "-2.5"
                                           << ""
                                           << ""
                                           << ""
                                           << "-2,5";
    QTest::newRow("pasted letters") << kAmount << "1"
                                    << "2x"
                                    << "Importe"
                                    << "12"
                                    << "12";
    QTest::newRow("pasted decimals beyond the scale") << kPercentage << "1"
                                                      << ",555"
                                                      << "Porcentaje"
                                                      << "1,55"
                                                      << "1,55";
}

// The operator types real keys into a commission cell, is told when the column cannot hold
// what he wrote, mends it or drops it, and saves the technician: the database holds the
// technician as typed, and the tasks as they were.
void TestTaskGrid::numberCellsTakeWhatTheirTypeHolds() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, refused);
    QFETCH(QString, mended);
    QFETCH(QString, cell);
    // The save sends the row to the terminals and the group: they are there to take it.
    m_demo.reset();
    m_demo = std::make_unique<DemoSession>(kEngine, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    // The data context is given this executable name before the window opens.
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    // es_AR makes the comma the decimal separator that the expected cells hold.
    QLocale::setDefault(QLocale(QStringLiteral("es_AR")));
    // The tasks are read before anything is typed, so the end of the test can show the save left
    // them as they were.
    const QList<QList<Variant>> tasksBefore = m_demo->rows("SELECT IdTarea, Descripcion FROM V_TA_TAREAS");
    openWindow();
    enterCode("3");
    // Field 2 is the one the save later finds in the Cargo column of the technician's row.
    test::typeOver(m_window.get(), 2, QStringLiteral("Jefe de cuadrilla"));
    showGridTab();
    clickCell(3, col);

    QTest::keyClicks(grid(), typed.left(1));
    if (!box()->isVisible()) {
        // A character the column refuses opens no box; the rest goes to the grid.
        QTest::keyClicks(grid(), typed.mid(1));
        QVERIFY(!box()->isVisible());
    } else {
        // A number column's box aligns its text to the right, like the number cells.
        QCOMPARE(box()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QTest::keyClicks(box(), typed.mid(1));
        if (!pasted.isEmpty()) {
            // Ctrl+V pastes at the cursor after the typed digits, so the pasted text is appended
            // to them.
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
        }
        if (!refused.isEmpty())
            m_ui->expectMessage(answer::Ok, "En el campo: " + refused, "Error en conversion de datos");
        QTest::keyClick(box(), Qt::Key_Return);
        if (!refused.isEmpty()) {
            // The box keeps what was refused, selected, for the operator to mend.
            QCOMPARE(m_ui->messages().size(), 1);
            QCOMPARE(
                m_ui->lastMessage().text,
                QStringLiteral("Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe "
                               "ingresar numeros\r\n\r\n2) Debe ingresar una fecha y el formato es "
                               "incorrecto\r\n\r\nEn el campo: ") +
                    refused);
            QVERIFY(box()->isVisible());
            QCOMPARE(QApplication::focusWidget(), box());
            // The whole refused text is selected, so the mended text typed next replaces it.
            QVERIFY(box()->selectedText() == box()->text());
            QVERIFY(grid()->textMatrix(3, col).isEmpty());
            QCOMPARE(grid()->row(), 3);
            if (mended.isEmpty()) {
                // With nothing to mend, Escape drops the box, and the cell stays blank as the row
                // expects.
                QTest::keyClick(box(), Qt::Key_Escape);
            } else {
                QTest::keyClicks(box(), mended);
                QTest::keyClick(box(), Qt::Key_Return);
            }
        }
        QVERIFY(!box()->isVisible());
    }
    QCOMPARE(grid()->textMatrix(3, col), cell);
    // The other number column of the row took nothing.
    QVERIFY(grid()->textMatrix(3, col == kPercentage ? kAmount : kPercentage).isEmpty());

    // F3 saves the technician, and bError stays false only if the save went through.
    test::pressKey(m_window.get(), Qt::Key_F3);
    QVERIFY(!m_window->bError);
    QCOMPARE(support::valueToText(m_demo->scalar("SELECT Cargo FROM V_TA_TECNICOS WHERE IdTecnico = '   3'")),
             QString("Jefe de cuadrilla"));
    // The same row must have reached each target that the session was created with.
    for (const char *target : {"DEMO_PV1", "DEMO_PV2", "DEMO_GRUPO"})
        QCOMPARE(support::valueToText(
                     m_demo->scalar("SELECT Cargo FROM V_TA_TECNICOS WHERE IdTecnico = '   3'", target)),
                 QString("Jefe de cuadrilla"));
    // The commissions typed into the grid do not write into the tasks table; its rows must equal
    // the snapshot.
    QVERIFY(m_demo->rows("SELECT IdTarea, Descripcion FROM V_TA_TAREAS") == tasksBefore);
}

// Clicking another cell with the box holding what its column cannot hold: the operator is
// told, the cell keeps what it had, and the cell clicked becomes the current one.
void TestTaskGrid::leavingTheCellWithWhatItCannotHold() {
    QLocale::setDefault(QLocale(QStringLiteral("es_AR")));
    openWindow();
    showGridTab();
    clickCell(2, kPercentage);
    typeIntoGrid("15");
    // Row 2 first holds a written "15", which the refused edit must leave standing.
    QTest::keyClick(box(), Qt::Key_Return);
    clickCell(2, kPercentage);
    typeIntoGrid("1");
    QGuiApplication::clipboard()->setText("0 %");
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    // The box had "1" with the cursor at its end, so the pasted text lands after it: "10 %" is not
    // a number the percentage can hold.
    QCOMPARE(box()->text(), QString("10 %"));
    // Here the refusal comes from leaving the cell by a click, not from Enter, and must be raised
    // exactly once.
    m_ui->expectMessage(answer::Ok, "En el campo: Porcentaje", "Error en conversion de datos");
    const QModelIndex other = grid()->model()->index(5 - FlexGrid::kFixedRows, kAmount);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(other).center());
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(!box()->isVisible());
    // The refused text is not written, and the "15" from before stays. The clicked cell still
    // becomes the current one.
    QCOMPARE(grid()->textMatrix(2, kPercentage), QString("15"));
    QCOMPARE(grid()->row(), 5);
    QCOMPARE(grid()->col(), kAmount);
    // Back on the grid, nothing is written a second time.
    grid()->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(m_ui->messages().size(), 1);
    QCOMPARE(grid()->textMatrix(5, kAmount), QString());
}

void TestTaskGrid::numbersAlignRightAndDescriptionsShowWhole_data() {
    QTest::addColumn<QString>("size");
    QTest::newRow("the window's default size") << "default";
    QTest::newRow("wider") << "wider";
    QTest::newRow("the narrowest the window goes") << "narrowest";
}

void TestTaskGrid::numbersAlignRightAndDescriptionsShowWhole() {
    QFETCH(QString, size);
    openWindow();
    // The window opens at 900 by 560, the size the default row measures at.
    QCOMPARE(m_window->size(), QSize(900, 560));
    enterCode("3");
    showGridTab();
    if (size != "default") {
        // Wider is a fixed larger size; narrowest is the window's own minimum size hint.
        const QSize wanted = size == "wider" ? QSize(1300, 600) : m_window->minimumSizeHint();
        m_window->resize(wanted);
        // The resize lands through the event loop, so the size is compared with retries until it
        // takes.
        QTRY_COMPARE(m_window->size(), wanted);
    }
    // Pending layout events run here so the column widths are recomputed for the new size before
    // they are read.
    QCoreApplication::processEvents();

    const QAbstractItemModel *cells = grid()->model();
    // The first data row's alignment is read for every column: the two number columns right, the
    // rest left.
    for (int col = 0; col < cells->columnCount(); ++col) {
        const auto alignment =
            Qt::Alignment(cells->data(cells->index(0, col), Qt::TextAlignmentRole).toInt()) &
            Qt::AlignHorizontal_Mask;
        QCOMPARE(alignment, col >= kPercentage ? Qt::AlignRight : Qt::AlignLeft);
    }

    // The description takes what the other columns leave, never less than its own width.
    const int description = grid()->columnWidth(1);
    int others = 0;
    for (int col : {0, kPercentage, kAmount})
        others += grid()->columnWidth(col);
    // The minimum is 2500 in units of 1/1440 inch, turned into pixels with the grid's logical DPI.
    // At 96 dpi that is 2500 * 96 / 1440 = 166 px after integer division.
    const int minimum = 2500 * grid()->logicalDpiX() / 1440;
    // Worked example: with a 700 px viewport and 400 px for the other three columns, the
    // description gets 300 px. If that remainder fell below the minimum, the description would
    // keep the minimum.
    QCOMPARE(description, qMax(minimum, grid()->viewport()->width() - others));
    // When the remainder covers the minimum, the columns fill the viewport exactly and no
    // horizontal scroll bar appears.
    if (grid()->viewport()->width() - others >= minimum) {
        QVERIFY(!grid()->horizontalScrollBar()->isVisible());
        QCOMPARE(grid()->horizontalHeader()->length(), grid()->viewport()->width());
    }
    if (size != "default")
        return;
    // At the default size every description is shown whole: no "…".
    const int margin = grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid()) + 1;
    const QFontMetrics metrics(grid()->font());
    for (int row = 1; row < grid()->rows(); ++row) {
        const QString text = grid()->textMatrix(row, 1);
        QVERIFY2(
            metrics.horizontalAdvance(text) + 2 * margin <= description,
            qPrintable(
                QString("%1: %2 px in %3").arg(text).arg(metrics.horizontalAdvance(text)).arg(description)));
    }
}

QTEST_MAIN(TestTaskGrid)
#include "TestTaskGrid.moc"
