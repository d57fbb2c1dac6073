// The spreadsheet view on a real SQLite database: rows, headers, the row count, sorting,
// copying a selection, a table that cannot be read, and a large table.

#include "FormsDatabase.h"

#include "common/RecordingUi.h"
#include "platform/forms/SheetModel.h"
#include "platform/forms/SheetWindow.h"
#include "platform/forms/TableName.h"
#include "platform/print/PrintPreviewWindow.h"
#include "platform/ui/MessageFlags.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace vta;
using namespace vta::forms;

namespace {

// Reads each column's horizontal header in model order. The export test compares this list with
// the first CSV record, and the empty-table case checks that it still has 13 entries.
QStringList headersOf(const SheetWindow &sheet) {
    QStringList headers;
    for (int c = 0; c < sheet.model()->columnCount(); ++c)
        headers << sheet.model()->headerData(c, Qt::Horizontal).toString();
    return headers;
}

// Loops to totalRows rather than rowCount, so it also reaches rows the view has not fetched yet.
// The large-table test shows rowCount can be smaller than totalRows. Rows come out in the order
// the current sort gives them.
QStringList columnTexts(const SheetWindow &sheet, int column) {
    QStringList texts;
    for (int r = 0; r < sheet.model()->totalRows(); ++r)
        texts << sheet.model()->cellText(r, column);
    return texts;
}

// Clears first so each call replaces the previous selection. Each cell is then selected on its own
// with Select, so a scattered set such as (3,1) and (0,7) stays two single cells instead of
// becoming the rectangle between them.
void selectCells(QTableView *view, const QList<QPair<int, int>> &cells) {
    view->clearSelection();
    for (const auto &[row, column] : cells)
        view->selectionModel()->select(view->model()->index(row, column), QItemSelectionModel::Select);
}

// Reads CSV as a spreadsheet does (RFC 4180): fields split by `separator`, a quoted field
// may hold the separator, "" for a quote and line breaks; records end with CR LF. A record
// end that is not CR LF, or a quote in the middle of an unquoted field, is an error.
std::optional<QList<QStringList>> readCsv(const QString &text, QChar separator) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    // quoted means the parser is inside a quoted field. wasQuoted means the current field began
    // with a quote; after its closing quote, anything other than the separator or CR LF is
    // rejected.
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a pair of quotes yields one quote and skips the second, so "a""b"
            // reads as a"b. A lone quote ends the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote may only open a field. It fails after text, as in ab"c, and after a field
            // that was already quoted and closed.
            if (!field.isEmpty() || wasQuoted)
                return std::nullopt;
            quoted = wasQuoted = true;
        } else if (c == separator) {
            // Empty fields are kept, so a;;b gives three fields with an empty middle one.
            record << field;
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            wasQuoted = false;
            // Skips the LF of the CR LF pair that ended the record.
            ++i;
        } else if (c == '\r' || c == '\n' || wasQuoted) {
            // A bare CR or LF outside quotes fails, and so does text after a closing quote, as in
            // "a"x.
            return std::nullopt;
        } else {
            field += c;
        }
    }
    // Empty input passes this check and returns an empty list rather than nullopt.
    if (quoted || !field.isEmpty() || !record.isEmpty())
        return std::nullopt; // the last record must end with CR LF too
    return records;
}

// Closes the sheets a test opened, so that none outlives its database.
struct SheetGuard {
    // QPointer reads null once the sheet is deleted, whether by Escape or because showSheet
    // returned none. The delete below then acts on nullptr and does nothing.
    QPointer<SheetWindow> sheet;
    // Guards are locals of the test functions, so they die before cleanup() resets the database.
    ~SheetGuard() { delete sheet.data(); }
};

} // namespace

// QtTest runs each private slot as a test. initTestCase runs once; init and cleanup run around
// every test function and every data row, so each starts with a fresh database and a fresh
// recorder.
class TestSheetWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsEveryRowUnderTheTitle();
    void sortsByTheColumnsOwnOrder();
    void copiesTheSelectionWithHeaders();
    void unreadableTableIsExplained_data();
    void unreadableTableIsExplained();
    void tableNamesAreQuotedIdentifiers_data();
    void tableNamesAreQuotedIdentifiers();
    void largeTableOpensInPages();
    void exportedCsvReadsBackAsTheTable_data();
    void exportedCsvReadsBackAsTheTable();
    void exportFollowsTheOrderShown();
    void exportThatCannotBeWrittenIsTold();
    void printsWhatTheSheetShows();
    void escapeClosesTheSheet();

private:
    void insertTechnicians();
    SheetGuard showTechnicians();

    std::unique_ptr<FormsDatabase> m_db;
    std::unique_ptr<test::RecordingUi> m_ui;
};

void TestSheetWindow::initTestCase() {
    // Spanish (Spain) formats the texts the tests expect: a decimal comma as in 9,5, a thousands
    // point as in 100.000, and the word Verdadero.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestSheetWindow::init() {
    // The recorder is made before the database and released after it in cleanup.
    m_ui = std::make_unique<test::RecordingUi>();
    m_db = std::make_unique<FormsDatabase>();
    QVERIFY(m_db->isValid());
}

void TestSheetWindow::cleanup() {
    VTA_VERIFY_UI(*m_ui);
    m_db.reset();
    m_ui.reset();
}

// The codes are padded with blanks to four characters, so text order matches numeric order. Row 3
// has a lowercase name, Null Cargo and CostoHora, and Baja 1. Row 4 has a tab inside its name. The
// sort, copy and print tests rely on each of these.
void TestSheetWindow::insertTechnicians() {
    m_db->execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, CostoHora, Baja) VALUES "
                  "('   1', 'Zoe Ruiz', 'Jefa', 100, 0), "
                  "('   2', 'Álvaro Gómez', 'Técnico', 9.5, 0), "
                  "('   3', 'alberto Paz', NULL, NULL, 1), "
                  "('  10', 'Beatriz\tSol', 'Ayudante', 20, 0)");
}

// The technicians' view as the sheet button opens it, on the test's open connection.
SheetGuard TestSheetWindow::showTechnicians() {
    // Passes the open connection object. The first test covers the connection-string form.
    return SheetGuard{
        showSheet(QStringLiteral("V_TA_Tecnicos"), m_db->connection(), QStringLiteral("Tecnicos"))};
}

void TestSheetWindow::showsEveryRowUnderTheTitle() {
    insertTechnicians();
    SheetGuard guard{
        showSheet(QStringLiteral("V_TA_Tecnicos"), m_db->connectionString(), QStringLiteral("Tecnicos"))};
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->windowTitle(), QStringLiteral("Tecnicos"));
    QCOMPARE(sheet->titleText(), QStringLiteral("Tecnicos"));
    // The count is in words with a plural: 4 filas here, 1 fila and 0 filas further down.
    QCOMPARE(sheet->statusText(), QStringLiteral("4 filas"));
    // All 13 columns of the view appear, including those the insert left empty.
    QCOMPARE(headersOf(*sheet),
             QStringList({"IdTecnico", "Nombre", "Cargo", "Domicilio", "Localidad", "IdProvincia", "Telefono",
                          "CostoHora", "Fotografia", "UsuarioAsociado", "SistemaAsociado", "OcultarCliente",
                          "Baja"}));
    QCOMPARE(sheet->model()->rowCount(), 4);
    QCOMPARE(sheet->model()->index(1, 1).data().toString(), QStringLiteral("Álvaro Gómez"));
    // Column 7 is CostoHora; 9.5 shows with the default locale's decimal comma.
    QCOMPARE(sheet->model()->index(1, 7).data().toString(), QStringLiteral("9,5"));
    // Row 2 is alberto Paz, whose Null Cargo shows as an empty string.
    QCOMPARE(sheet->model()->index(2, 2).data().toString(), QString()); // Null
    QCOMPARE(sheet->model()->index(2, 12).data().toString(), QStringLiteral("Verdadero"));
    // read-only: nothing can be edited in place
    QVERIFY(!(sheet->model()->flags(sheet->model()->index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(sheet->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // columns sized to their contents, within reason
    for (int c = 0; c < sheet->model()->columnCount(); ++c) {
        // Fitting to contents stays between 48 and 320 pixels for every column.
        QVERIFY(sheet->view()->columnWidth(c) >= 48);
        QVERIFY(sheet->view()->columnWidth(c) <= 320);
    }
    QVERIFY(sheet->view()->columnWidth(1) > sheet->view()->columnWidth(0) / 2);

    // on the caller's own connection, and an empty table: one row less each time
    m_db->execute("DELETE FROM V_TA_TECNICOS WHERE IdTecnico <> '   1'");
    // Only the row with code '   1' is left for the one-row case.
    SheetGuard one{
        showSheet(QStringLiteral("V_TA_Tecnicos"), m_db->connection(), QStringLiteral("Tecnicos"))};
    QVERIFY(one.sheet);
    QCOMPARE(one.sheet->statusText(), QStringLiteral("1 fila"));
    // The sheet reads through the caller's connection without closing it.
    QCOMPARE(m_db->connection().State(), ado::objectstate::Open); // the caller's stays open
    m_db->execute("DELETE FROM V_TA_TECNICOS");
    SheetGuard none{
        showSheet(QStringLiteral("V_TA_Tecnicos"), m_db->connection(), QStringLiteral("Tecnicos"))};
    QVERIFY(none.sheet);
    QCOMPARE(none.sheet->statusText(), QStringLiteral("0 filas"));
    QCOMPARE(headersOf(*none.sheet).size(), 13);
}

void TestSheetWindow::sortsByTheColumnsOwnOrder() {
    insertTechnicians();
    SheetGuard guard = showTechnicians();
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);

    // money as numbers, Null first: 9,5 before 20 before 100
    sheet->view()->sortByColumn(7, Qt::AscendingOrder);
    // Values compare as numbers: as text, 100 would come before 20 and 9,5. The Null sorts first
    // when ascending and last when descending.
    QCOMPARE(columnTexts(*sheet, 7), QStringList({"", "9,5", "20", "100"}));
    // alberto Paz holds the Null cost, so the whole row moved to the top.
    QCOMPARE(columnTexts(*sheet, 1).first(), QStringLiteral("alberto Paz")); // whole rows move
    sheet->view()->sortByColumn(7, Qt::DescendingOrder);
    QCOMPARE(columnTexts(*sheet, 7), QStringList({"100", "20", "9,5", ""}));

    // names alphabetically, without regard to case or accents
    sheet->view()->sortByColumn(1, Qt::AscendingOrder);
    // Ignoring case and accents, alb comes before alv, so lowercase alberto precedes Álvaro.
    QCOMPARE(columnTexts(*sheet, 1),
             QStringList({"alberto Paz", "Álvaro Gómez", "Beatriz\tSol", "Zoe Ruiz"}));

    // clicking a header sorts by it too
    QHeaderView *header = sheet->view()->horizontalHeader();
    // Sorting by Nombre first makes the click a change of column. The check that follows accepts
    // either direction, since it only tests that the indicator moved to column 0 and that the rows
    // follow it.
    sheet->view()->sortByColumn(1, Qt::DescendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), 0);
    const QStringList codes = columnTexts(*sheet, 0);
    QVERIFY(codes == QStringList({"   1", "   2", "   3", "  10"}) ||
            codes == QStringList({"  10", "   3", "   2", "   1"}));
}

void TestSheetWindow::copiesTheSelectionWithHeaders() {
    insertTechnicians();
    SheetGuard guard = showTechnicians();
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);
    QTableView *view = sheet->view();

    selectCells(view, {{0, 1}, {0, 2}, {1, 1}, {1, 2}});
    // One header line, then one line per selected row, with tabs between cells and no trailing
    // newline.
    QCOMPARE(sheet->selectionText(), QStringLiteral("Nombre\tCargo\nZoe Ruiz\tJefa\nÁlvaro Gómez\tTécnico"));

    // a ragged selection keeps the grid's shape; a tab inside a value cannot split a cell
    selectCells(view, {{3, 1}, {0, 7}});
    // The cells span rows 0 and 3 and columns 1 and 7, so only those rows and columns appear.
    // Unselected cells inside them are empty: row 0 gives an empty Nombre then 100, and row 3
    // gives Beatriz Sol, its tab turned to a blank, then an empty cost.
    QCOMPARE(sheet->selectionText(), QStringLiteral("Nombre\tCostoHora\n\t100\nBeatriz Sol\t"));

    // Ctrl+C in the grid puts it on the clipboard
    sheet->activateWindow();
    // The key press reaches the grid only once the window is active. Clearing the clipboard keeps
    // an earlier copy from passing the check.
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    view->setFocus();
    QApplication::clipboard()->clear();
    selectCells(view, {{1, 0}, {1, 1}});
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The code keeps its leading blanks on the clipboard.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("IdTecnico\tNombre\n   2\tÁlvaro Gómez"));

    view->clearSelection();
    QCOMPARE(sheet->selectionText(), QString());
}

void TestSheetWindow::unreadableTableIsExplained_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("badConnection");
    QTest::newRow("no such table") << "NO_EXISTE" << false;
    // A name carrying a second statement; the test afterwards checks that the rows survived.
    QTest::newRow("a statement hidden in the name") << "V_TA_TECNICOS; DELETE FROM V_TA_TECNICOS" << false;
    // A valid table name on a connection string whose database is missing.
    QTest::newRow("a database that does not exist") << "V_TA_Tecnicos" << true;
}

void TestSheetWindow::unreadableTableIsExplained() {
    QFETCH(QString, table);
    QFETCH(bool, badConnection);
    insertTechnicians();
    // Registered before showSheet so the recorder answers the message with Ok. Tecnicos is the
    // title expected with it.
    m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo leer la tabla"), QStringLiteral("Tecnicos"));
    const QString connection =
        badConnection ? QStringLiteral("PROVIDER=SQLOLEDB;Server=FORMAS;Database =NoHay;UId=sa;Pwd=;")
                      : m_db->connectionString();
    SheetGuard guard{showSheet(table, connection, QStringLiteral("Tecnicos"))};
    // On failure showSheet returns no sheet, so the guard's QPointer stays null.
    QVERIFY(!guard.sheet);
    // The message names the table as given, with blanks trimmed.
    QVERIFY(m_ui->lastMessage().text.contains(table.trimmed()));
    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Exclamation);

    // nothing the name held has run: the rows are still there
    SheetGuard check{
        showSheet(QStringLiteral("V_TA_TECNICOS"), m_db->connection(), QStringLiteral("Tecnicos"))};
    // Reopening the real table and finding all four rows shows the DELETE in the name never ran.
    QVERIFY(check.sheet);
    QCOMPARE(check.sheet->model()->totalRows(), 4);
}

void TestSheetWindow::tableNamesAreQuotedIdentifiers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quoted");
    // Each dot-separated part is trimmed and wrapped in brackets. A part already in brackets is
    // kept as it is, including any dot inside it.
    QTest::newRow("plain") << "V_TA_Tecnicos"
                           << "[V_TA_Tecnicos]";
    QTest::newRow("with owner") << "dbo.V_TA_TECNICOS"
                                << "[dbo].[V_TA_TECNICOS]";
    QTest::newRow("blanks around") << "  V_TA_TAREAS "
                                   << "[V_TA_TAREAS]";
    QTest::newRow("already bracketed") << "[Mis Datos]"
                                       << "[Mis Datos]";
    QTest::newRow("bracketed with a dot inside") << "[a.b].c"
                                                 << "[a.b].[c]";
    // A closing bracket inside a name is doubled, so a]b becomes [a]]b].
    QTest::newRow("closing bracket inside") << "a]b"
                                            << "[a]]b]";
    // Because the ] is doubled, the whole text, semicolon and dashes included, stays one bracketed
    // name.
    QTest::newRow("statement after the name") << "T]; DROP TABLE X--"
                                              << "[T]]; DROP TABLE X--]";
    // An already-doubled bracket inside a bracketed name is not doubled again.
    QTest::newRow("doubled bracket kept") << "[a]]b]"
                                          << "[a]]b]";
}

void TestSheetWindow::tableNamesAreQuotedIdentifiers() {
    QFETCH(QString, name);
    QFETCH(QString, quoted);
    QCOMPARE(quotedTableName(name), quoted);
}

void TestSheetWindow::largeTableOpensInPages() {
    // 100 000 technicians, written in batches of 1 000 rows inside one transaction
    const int total = 100000;
    // One transaction around the hundred batch inserts, committed once at the end.
    m_db->connection().BeginTrans();
    for (int first = 0; first < total; first += 1000) {
        QStringList rows;
        for (int i = first; i < first + 1000; ++i)
            rows << QStringLiteral("('%1', 'Técnico %2', %3.25, 0)").arg(i, 4, 36).arg(i).arg(total - i);
        m_db->execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, CostoHora, Baja) VALUES " +
                      rows.join(QLatin1Char(',')));
    }
    m_db->connection().CommitTrans();

    SheetGuard guard = showTechnicians();
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);
    QCOMPARE(sheet->model()->totalRows(), total);
    // The default locale writes the thousands point.
    QCOMPARE(sheet->statusText(), QStringLiteral("100.000 filas"));
    // the view gets the rows a page at a time, as it scrolls
    QVERIFY(sheet->model()->rowCount() < total);
    // Scrolling to the end and running the event loop makes the view fetch beyond the first page.
    sheet->view()->scrollToBottom();
    QCoreApplication::processEvents();
    QVERIFY(sheet->model()->rowCount() > SheetModel::kPageRows);

    sheet->view()->sortByColumn(7, Qt::AscendingOrder);
    // Ascending by cost, the first row is i = 99999 (1,25) and the last is i = 0 (100000,25).
    QCOMPARE(sheet->model()->cellText(0, 7), QStringLiteral("1,25"));
    QCOMPARE(sheet->model()->cellText(total - 1, 7), QStringLiteral("100000,25"));
    sheet->view()->sortByColumn(1, Qt::AscendingOrder);
    // As plain text, Técnico 10 would sort before Técnico 2; these three checks catch that.
    QCOMPARE(sheet->model()->cellText(0, 1), QStringLiteral("Técnico 0"));
    QCOMPARE(sheet->model()->cellText(1, 1), QStringLiteral("Técnico 1"));
    QCOMPARE(sheet->model()->cellText(2, 1), QStringLiteral("Técnico 2")); // numbers in text by value

    // selecting all takes the rows not fetched yet too, and all of them are copied
    sheet->view()->setFocus();
    // Select-all fetches every remaining row, so rowCount reaches total.
    QTest::keyClick(sheet->view(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(sheet->model()->rowCount(), total);
    const QStringList lines = sheet->selectionText().split(QLatin1Char('\n'));
    // One header line plus one line per row.
    QCOMPARE(lines.size(), total + 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("IdTecnico\tNombre\t")));
    // Sorted by name, the last row is Técnico 99999. Five empty columns, Cargo to Telefono, sit
    // between its name and the cost 1,25.
    QVERIFY(lines.last().contains(QStringLiteral("\tTécnico 99999\t\t\t\t\t\t1,25\t")));
}

// Values that a careless export breaks: both separators, quotes, line breaks of both kinds,
// tabs, accents and blanks around a value; a money amount, a Null and a boolean.
void TestSheetWindow::exportedCsvReadsBackAsTheTable_data() {
    // The locale chooses the CSV separator: with a decimal comma it is ';', with a decimal point
    // it is ','.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("amount");
    QTest::newRow("Spanish (Argentina): ';' and ','")
        << QLocale(QLocale::Spanish, QLocale::Argentina) << QChar(';') << "1234,5";
    QTest::newRow("English: ',' and '.'")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QChar(',') << "1234.5";
}

void TestSheetWindow::exportedCsvReadsBackAsTheTable() {
    QFETCH(QLocale, locale);
    QFETCH(QChar, separator);
    QFETCH(QString, amount);
    // Set per data row and restored to Spanish (Spain) at the end of the function.
    QLocale::setDefault(locale);
    // Row 1 holds a single quote (doubled for SQL), double quotes, both separators, an LF in Cargo
    // and a CR LF in Domicilio. Row 2 has blanks around its name, a tab in Cargo, and Nulls.
    m_db->execute(
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, CostoHora, Baja) VALUES "
        "('   1', 'O''Connor \"El Tano\"; Pérez, Juan', 'Técnico\nde guardia', 'Mitre 12\r\nPiso 2', "
        "1234.5, 1), "
        "('   2', '  Ñandú  ', 'Jefa\tde taller', NULL, NULL, 0)");
    SheetGuard guard = showTechnicians();
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // the name typed without its ".csv"
    m_ui->expectOpenFile(out.filePath("técnicos"), "Exportar planilla");
    // The dialog returns the name without .csv; the file written below carries the extension.
    QTest::mouseClick(sheet->findChild<QPushButton *>("cmdExportar"), Qt::LeftButton);
    const QString path = out.filePath("técnicos.csv");
    QCOMPARE(sheet->statusText(), QStringLiteral("2 filas exportadas a %1").arg(path));
    // The fourth argument of the recorded file dialog is the suggested name, built from the
    // sheet's title.
    QCOMPARE(m_ui->calls(test::UiCall::Kind::OpenFile).value(0).arguments.value(3),
             QStringLiteral("Tecnicos.csv"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8, said so to the spreadsheet
    // The three bytes of the byte-order mark are cut before decoding. The strict reader fails on
    // any quoting mistake, and the raw bytes are then shown.
    const auto records = readCsv(QString::fromUtf8(bytes.mid(3)), separator);
    QVERIFY2(records.has_value(), bytes.constData());
    // A header plus two records: the line breaks inside quoted fields did not split records.
    QCOMPARE(records->size(), 3);
    QCOMPARE(records->at(0), headersOf(*sheet));
    const QStringList first = records->at(1);
    QCOMPARE(first.size(), 13);
    QCOMPARE(first[0], QStringLiteral("   1")); // the code's blanks kept
    QCOMPARE(first[1], QStringLiteral("O'Connor \"El Tano\"; Pérez, Juan"));
    QCOMPARE(first[2], QStringLiteral("Técnico\nde guardia"));
    QCOMPARE(first[3], QStringLiteral("Mitre 12\r\nPiso 2"));
    // The amount is written with the data row's decimal separator.
    QCOMPARE(first[7], amount);
    QCOMPARE(first[12], QStringLiteral("Verdadero"));
    const QStringList second = records->at(2);
    QCOMPARE(second[1], QStringLiteral("  Ñandú  "));
    QCOMPARE(second[2], QStringLiteral("Jefa\tde taller"));
    // Null exports as an empty field.
    QCOMPARE(second[3], QString()); // Null
    QCOMPARE(second[7], QString());
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// Sorted by a column, exported, sorted back, exported again over the same file.
void TestSheetWindow::exportFollowsTheOrderShown() {
    insertTechnicians();
    SheetGuard guard = showTechnicians();
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString path = out.filePath("lista.csv");
    // Rereads the file on every call and returns column 1 of each record after the header. A file
    // that cannot be opened or parsed gives an empty list. It uses ';' because the default locale
    // is Spanish here.
    const auto names = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        const auto records = readCsv(QString::fromUtf8(file.readAll().mid(3)), ';');
        QStringList result;
        for (int r = 1; records && r < records->size(); ++r)
            result << records->at(r).value(1);
        return result;
    };
    sheet->view()->sortByColumn(1, Qt::AscendingOrder);
    m_ui->expectOpenFile(path, "Exportar planilla");
    // exportCsv returns the path it wrote.
    QCOMPARE(sheet->exportCsv(), path);
    QCOMPARE(names(), QStringList({"alberto Paz", "Álvaro Gómez", "Beatriz\tSol", "Zoe Ruiz"}));
    sheet->view()->sortByColumn(1, Qt::DescendingOrder);
    m_ui->expectOpenFile(path, "Exportar planilla");
    // Exactly four names in reverse order show the second export replaced the file rather than
    // adding to it.
    QCOMPARE(sheet->exportCsv(), path);
    QCOMPARE(names(), QStringList({"Zoe Ruiz", "Beatriz\tSol", "Álvaro Gómez", "alberto Paz"}));
    // cancelled: nothing written, nothing said
    m_ui->expectOpenFile(QString(), "Exportar planilla");
    // An empty path from the dialog means cancelled: exportCsv returns empty, and the file still
    // holds the four names from before.
    QCOMPARE(sheet->exportCsv(), QString());
    QCOMPARE(names().size(), 4);
}

void TestSheetWindow::exportThatCannotBeWrittenIsTold() {
    insertTechnicians();
    SheetGuard guard = showTechnicians();
    QVERIFY(guard.sheet);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // The folder does not exist inside the temporary directory, so the file cannot be created.
    const QString path = out.filePath("no-existe/lista.csv");
    m_ui->expectOpenFile(path, "Exportar planilla");
    m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo exportar la planilla a %1.").arg(path));
    QCOMPARE(guard.sheet->exportCsv(), QString());
    // A failed export leaves the status showing the row count.
    QCOMPARE(guard.sheet->statusText(), QStringLiteral("4 filas"));
}

void TestSheetWindow::printsWhatTheSheetShows() {
    insertTechnicians();
    SheetGuard guard = showTechnicians();
    SheetWindow *sheet = guard.sheet;
    QVERIFY(sheet);
    sheet->setPrintCompany(QStringLiteral("Servicios del Litoral"));
    sheet->view()->sortByColumn(1, Qt::AscendingOrder);
    QStringList pageLines;
    QStringList printedNames;
    // Called with the window shown modally. Rejected closes the preview after its text is
    // captured; any other window gets 0.
    m_ui->expectModal([&](QWidget *window) {
        auto *preview = qobject_cast<print::PrintPreviewWindow *>(window);
        if (!preview)
            return 0;
        pageLines = preview->document().pageText(0);
        for (const QStringList &row : preview->document().table().rows)
            printedNames << row.value(1);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(sheet->findChild<QPushButton *>("cmdImprimir"), Qt::LeftButton);
    // Printed rows follow the sort in force, not the table's order.
    QCOMPARE(printedNames, QStringList({"alberto Paz", "Álvaro Gómez", "Beatriz\tSol", "Zoe Ruiz"}));
    QCOMPARE(pageLines.value(0), QStringLiteral("Servicios del Litoral"));
    QCOMPARE(pageLines.value(2), QStringLiteral("Tecnicos"));
    QCOMPARE(pageLines.value(3), QStringLiteral("Página 1 de 1"));
    QCOMPARE(pageLines.value(4), QStringLiteral("4 filas"));
    QVERIFY(pageLines.value(5).startsWith(QStringLiteral("IdTecnico\tNombre\tCargo")));
    // a tab inside a value cannot split the printed cell
    QVERIFY2(pageLines.value(8).startsWith(QStringLiteral("  10\tBeatriz Sol\tAyudante")),
             qPrintable(pageLines.value(8)));
}

void TestSheetWindow::escapeClosesTheSheet() {
    insertTechnicians();
    SheetGuard guard = showTechnicians();
    QVERIFY(guard.sheet);
    guard.sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(guard.sheet));
    guard.sheet->view()->setFocus();
    // QTRY_VERIFY keeps processing events until the deferred deletion has happened or its timeout
    // runs out.
    QTest::keyClick(guard.sheet->view(), Qt::Key_Escape);
    // closed, and gone (it deletes itself)
    QTRY_VERIFY(guard.sheet.isNull());
}

// QTEST_MAIN builds the QApplication that the windows and clipboard need. The moc include is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSheetWindow)
#include "TestSheetWindow.moc"
