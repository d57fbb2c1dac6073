// The pieces of the list lookup window that need no window: the statement F5 builds, the
// saved column widths file and the stock colour rule.

#include "lookup/DefaultTicks.h"
#include "lookup/SavedColumnWidths.h"
#include "lookup/ServerSearch.h"
#include "lookup/StockColour.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vta;
using namespace vta::lookup;

namespace {

const QString kTechnicians =
    QStringLiteral("SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE ");

// Writes the text as UTF-8, replacing any earlier content; a failed open makes QVERIFY mark the
// test failed and return from this helper only, so the caller keeps running.
void writeFile(const QString &path, const QString &text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Returns a visible placeholder instead of an empty string when the file can't be opened, so a
// missing file can never match expected text.
QString readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

} // namespace

using Widths = QList<std::optional<int>>;
// Registers the list of optional widths so it can serve as a QTest data column; an empty optional
// is a width the reader dropped, kept in place so later entries still line up with their columns.
Q_DECLARE_METATYPE(Widths)

class TestListWindowUnits : public QObject {
    Q_OBJECT

private slots:
    void serverSearchStatement_data();
    void serverSearchStatement();
    void starBecomesWildcardInTheBox();
    void readSavedWidths_data();
    void readSavedWidths();
    void writingReplacesOnlyTheTablesLine();
    void stockLevel_data();
    void stockLevel();
    void defaultTicks_data();
    void defaultTicks();
    void suiteColourIsBlueGreenRed();
};

// Each row gives the base statement, the column searched, the typed text, whether contains mode is
// on, and the exact statement expected, blanks included.
void TestListWindowUnits::serverSearchStatement_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("containsMode");
    QTest::addColumn<QString>("expected");

    // Contains mode puts % on both ends and turns the blank into %, so "tor bal" becomes
    // '%tor%bal%', inserted before the trailing ORDER BY.
    QTest::newRow("contains: blanks match any run, before the order")
        << kTechnicians << "NOMBRE"
        << "tor bal" << true
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   where NOMBRE like "
           "'%tor%bal%' "
           "ORDER BY NOMBRE ";
    // With contains mode off only a trailing % is added, but a typed star still becomes %, so
    // "*tín" gives '%tín%'.
    QTest::newRow("prefix: star is any run")
        << kTechnicians << "NOMBRE"
        << "*tín" << false
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   where NOMBRE like '%tín%' "
           "ORDER BY NOMBRE ";
    // The base already has a where of its own, so the new condition is joined to it with "and"
    // instead of starting another where.
    QTest::newRow("a second condition is joined with and")
        << "SELECT A FROM T where A like 'x%' ORDER BY A  "
        << "B"
        << "y" << false << "SELECT A FROM T where A like 'x%'  and B like 'y%' ORDER BY A  ";
    QTest::newRow("group by goes to the tail with the order")
        << "SELECT A, COUNT(*) FROM T GROUP BY A ORDER BY A"
        << "A"
        << "k" << false << "SELECT A, COUNT(*) FROM T  where A like 'k%' GROUP BY A ORDER BY A";
    // Without a GROUP BY or ORDER BY tail the condition is appended at the end, followed by a
    // blank.
    QTest::newRow("no tail") << "SELECT A FROM T"
                             << "A"
                             << "k" << true << "SELECT A FROM T where A like '%k%' ";
    // The typed quote is doubled, so "o'c" gives the literal 'o''c%'.
    QTest::newRow("a quote typed is doubled")
        << kTechnicians << "NOMBRE"
        << "o'c" << false
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   where NOMBRE like 'o''c%' "
           "ORDER BY NOMBRE ";
    // Doubling the quote keeps the whole typed text, semicolons and dashes included, inside one
    // string literal that ends in %.
    QTest::newRow("hostile text stays inside the literal")
        << kTechnicians << "NOMBRE"
        << "x'; DELETE FROM V_TA_TECNICOS; --" << false
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   where NOMBRE like 'x''; "
           "DELETE "
           "FROM V_TA_TECNICOS; --%' ORDER BY NOMBRE ";
    // Words searched for earlier sit in literals: they neither end the statement nor make a
    // where of their own.
    QTest::newRow("order by inside an earlier search text")
        << "SELECT A FROM T where A like 'x order by y%' ORDER BY A "
        << "B"
        << "z" << false << "SELECT A FROM T where A like 'x order by y%'  and B like 'z%' ORDER BY A ";
    // The WHERE of the subquery is inside parentheses, so the outer statement still counts as
    // having none and gets its own where.
    QTest::newRow("where inside a literal or a subquery is not the statement's")
        << "SELECT A FROM (SELECT A FROM T WHERE B = 1) q ORDER BY A"
        << "A"
        << "w" << false << "SELECT A FROM (SELECT A FROM T WHERE B = 1) q  where A like 'w%' ORDER BY A";
    // A column searched in the articles view is qualified with the lower-case view name; ORDER BY
    // 1 still stays in the tail.
    QTest::newRow("article columns are qualified")
        << "SELECT V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS ORDER BY 1"
        << "DESCRIPCION"
        << "ca" << false
        << "SELECT V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS  where v_ma_articulos.DESCRIPCION like "
           "'ca%' "
           "ORDER BY 1";
}

// Only the statement member is compared here; the text shown in the search box is checked on its
// own.
void TestListWindowUnits::serverSearchStatement() {
    QFETCH(QString, statement);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, containsMode);
    QFETCH(QString, expected);
    QCOMPARE(lookup::serverSearchStatement(statement, column, text, containsMode).statement, expected);
}

// Stars are shown as % in the box only when contains mode is off; in contains mode the text stays
// as typed.
void TestListWindowUnits::starBecomesWildcardInTheBox() {
    QCOMPARE(lookup::serverSearchStatement(kTechnicians, "NOMBRE", "a*b*", false).boxText, QString("a%b%"));
    QCOMPARE(lookup::serverSearchStatement(kTechnicians, "NOMBRE", "a*b", true).boxText, QString("a*b"));
}

// Each line of the file is the quoted table name, a comma and the quoted widths, each width ended
// by a bar.
void TestListWindowUnits::readSavedWidths_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("found");
    QTest::addColumn<Widths>("widths");

    QTest::newRow("the table's line, any case")
        << "\"TA_ESTADOS\",\"900|1200|\"\n\"V_TA_TECNICOS\",\"2880|1200|\"\n"
        << "v_ta_tecnicos" << true << Widths{2880, 1200};
    // Lines that don't parse as the two quoted fields are skipped, and the search carries on to
    // later lines.
    QTest::newRow("a broken line before it does not hide it")
        << "\"V_TA_TECNICOS,2880|\n\"a\",\"b\",\"c\"\ngarbage\n\"V_TA_TECNICOS\",\"3000|1500|\"\n"
        << "V_TA_TECNICOS" << true << Widths{3000, 1500};
    QTest::newRow("no line for the table") << "\"TA_ESTADOS\",\"900|\"\n"
                                           << "V_TA_TECNICOS" << false << Widths{};
    // Zero, text and negative values become empty entries, while positive widths are pulled into
    // the range kMinColumnTwips to kMaxColumnTwips.
    QTest::newRow("zero and text are ignored, absurd widths are clamped")
        << "\"T\",\"0|abc|-40|10|99999999|\"\n"
        << "T" << true << Widths{std::nullopt, std::nullopt, std::nullopt, kMinColumnTwips, kMaxColumnTwips};
}

void TestListWindowUnits::readSavedWidths() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(bool, found);
    QFETCH(Widths, widths);
    // Each row writes a fresh file in its own temporary directory, which is removed when dir
    // leaves scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("CONSULTASLEN.QDX");
    writeFile(path, file);
    const auto read = lookup::readSavedWidths(path, table);
    // has_value tells a table with no line apart from one whose line was found; the widths are
    // compared only in the second case.
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(*read, widths);
}

// Starts with no file: reading gives nothing, and writing creates the file holding the single
// line.
void TestListWindowUnits::writingReplacesOnlyTheTablesLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath("CONSULTASLEN.QDX");
    QVERIFY(!lookup::readSavedWidths(path, "V_TA_TECNICOS"));
    QVERIFY(writeSavedWidths(path, "V_TA_TECNICOS", {2880, 1200}));
    QCOMPARE(readFile(path), QString("\"V_TA_TECNICOS\",\"2880|1200|\"\n"));

    // On rewrite the table's line, matched ignoring case, is replaced where it stood with the name
    // as passed, while the other lines, even one not in the file's format, stay as they were and
    // in order.
    writeFile(path, "\"TA_ESTADOS\",\"900|\"\nnot a line of ours\n\"v_ta_tecnicos\",\"1|2|\"\n");
    QVERIFY(writeSavedWidths(path, "V_TA_TECNICOS", {3000, 450, 600}));
    QCOMPARE(readFile(path),
             QString("\"TA_ESTADOS\",\"900|\"\nnot a line of ours\n\"V_TA_TECNICOS\",\"3000|450|600|\"\n"));
    QCOMPARE(*lookup::readSavedWidths(path, "V_TA_TECNICOS"), (Widths{3000, 450, 600}));
    // No work file named CONSULTASLEN.AUX may be left beside the widths file once writing is done.
    QVERIFY(!QFile::exists(dir.filePath("CONSULTASLEN.AUX")));
}

// Going by the rows: 1 with no reorder point and positive stock, 2 above the point, 3 below it,
// and 4 at the point, for a negative point, or with no point and no positive stock.
void TestListWindowUnits::stockLevel_data() {
    QTest::addColumn<qint64>("reorderPoint");
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<int>("level");
    QTest::newRow("no reorder point, stock") << qint64(0) << qint64(5) << 1;
    QTest::newRow("above the reorder point") << qint64(10) << qint64(11) << 2;
    QTest::newRow("below the reorder point") << qint64(10) << qint64(9) << 3;
    QTest::newRow("at the reorder point") << qint64(10) << qint64(10) << 4;
    QTest::newRow("negative reorder point") << qint64(-1) << qint64(50) << 4;
    QTest::newRow("no reorder point, no stock") << qint64(0) << qint64(0) << 4;
    QTest::newRow("no reorder point, negative stock") << qint64(0) << qint64(-3) << 4;
}

void TestListWindowUnits::stockLevel() {
    QFETCH(qint64, reorderPoint);
    QFETCH(qint64, stock);
    QFETCH(int, level);
    QCOMPARE(lookup::stockLevel(reorderPoint, stock), level);
}

// Defaults are entries split by | or ,; a value ticks only when it equals a whole entry, ignoring
// case but keeping blanks, so "  22" ticks and "   2" doesn't.
void TestListWindowUnits::defaultTicks_data() {
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("a whole value") << "   4|  22"
                                   << "  22" << true;
    QTest::newRow("first and last") << "A01,B02"
                                    << "a01" << true;
    QTest::newRow("last") << "A01,B02"
                          << "B02" << true;
    QTest::newRow("part of a longer value") << "   4|  22"
                                            << "   2" << false;
    // "4" ends "104" but is not a whole entry, so it is not ticked.
    QTest::newRow("the end of a longer value") << "104"
                                               << "4" << false;
    // The first "2" found lies inside "22"; the search moves on and matches the entry after the
    // bar.
    QTest::newRow("found again further on") << "22|2"
                                            << "2" << true;
    // A value of blanks alone never ticks, even though the entries contain blanks.
    QTest::newRow("empty value") << "   4|  22"
                                 << "   " << false;
    QTest::newRow("no defaults") << ""
                                 << "4" << false;
}

void TestListWindowUnits::defaultTicks() {
    QFETCH(QString, defaults);
    QFETCH(QString, value);
    QFETCH(bool, ticked);
    QCOMPARE(isAmongDefaults(defaults, value), ticked);
}

// The integer is read with its low byte as red, then green, then blue, so 255 is red and 65280
// green; a number held as text reads the same, and an empty or blank value gives an invalid
// colour.
void TestListWindowUnits::suiteColourIsBlueGreenRed() {
    QCOMPARE(suiteColour(Variant(255)), QColor(255, 0, 0));
    QCOMPARE(suiteColour(Variant(16776960)), QColor(0, 255, 255));
    QCOMPARE(suiteColour(Variant(QString("65280"))), QColor(0, 255, 0));
    QCOMPARE(suiteColour(Variant(0)), QColor(0, 0, 0));
    QVERIFY(!suiteColour(Variant()).isValid());
    QVERIFY(!suiteColour(Variant(QString(" "))).isValid());
}

// Runs with a core application and no GUI, since none of these checks opens a window.
QTEST_GUILESS_MAIN(TestListWindowUnits)
#include "TestListWindowUnits.moc"
