// The small units of the technicians window that need no database.

#include "platform/ado/AdoTypes.h"
#include "technicians/DescriptionReads.h"
#include "technicians/GridEditing.h"
#include "technicians/GridNumberColumns.h"
#include "technicians/TechnicianRecord.h"
#include "technicians/TextoABooleano.h"

#include <QtTest>

using namespace vta;
using namespace vta::technicians;

// Checks the technicians window's units that need no database: the typed-key filter and the value
// check on number cells of the task grid, the proposal of a free code, the reading of boolean
// words and of the deleted flag, and the caching of description reads within a pass of the field
// checks.
class TestTechnicianUnits : public QObject {
    Q_OBJECT

private slots:
    void textoABooleano_data();
    void textoABooleano();
    void bajaNotice_data();
    void bajaNotice();
    void descriptionsReadOncePerPass_data();
    void descriptionsReadOncePerPass();
    void proposedCode_data();
    void proposedCode();
    void gridCellHolds_data();
    void gridCellHolds();
    void gridKeysTyped_data();
    void gridKeysTyped();
};

namespace {

// Grid column indices for the rows named percentage and amount; gridCellHolds asserts that columns
// 0 and 1 return no number column, and gridKeysTyped shows that column 1 takes any character.
constexpr int kPercentage = 2;
constexpr int kAmount = 3;

// An integer column of ten digits: no grid column is one, the rule is the same.
GridNumberColumn integerColumn() {
    // Scale 0 allows no decimals, and precision 10 allows at most ten digits, so "42" holds while
    // "1,5", "15." and the eleven-digit "12345678901" are all refused.
    GridNumberColumn column;
    column.bound.name = QStringLiteral("Cantidad");
    column.bound.adoType = ado::adotype::Integer;
    column.bound.scale = 0;
    // Marks the bound type and scale as set, so holdsNumber judges the text by this scale and
    // precision.
    column.bound.known = true;
    column.precision = 10;
    return column;
}

} // namespace

void TestTechnicianUnits::gridCellHolds_data() {
    // Each row gives a column, the cell text and whether holdsNumber accepts it; a column of -1
    // selects integerColumn instead of a grid column.
    QTest::addColumn<int>("column"); // -1: the integer column
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("holds");
    QTest::newRow("percentage: empty is no commission") << kPercentage << "" << true;
    QTest::newRow("percentage: blanks alone") << kPercentage << "   " << true;
    QTest::newRow("percentage: whole") << kPercentage << "15" << true;
    QTest::newRow("percentage: comma") << kPercentage << "12,5" << true;
    QTest::newRow("percentage: point") << kPercentage << "12.5" << true;
    QTest::newRow("percentage: negative") << kPercentage << "-3,25" << true;
    QTest::newRow("percentage: blanks around") << kPercentage << " 7 " << true;
    // The percentage column takes three whole digits and two decimals, so 999,99 holds and 1000
    // does not, in either sign.
    QTest::newRow("percentage: the largest") << kPercentage << "999,99" << true;
    // Leading zeros count toward no digit: "000999" still has only three significant whole digits.
    QTest::newRow("percentage: leading zeros hold no digit") << kPercentage << "000999" << true;
    QTest::newRow("percentage: separator first") << kPercentage << ",5" << true;
    QTest::newRow("percentage: too large") << kPercentage << "1000" << false;
    QTest::newRow("percentage: too large, negative") << kPercentage << "-1000" << false;
    QTest::newRow("percentage: three decimals") << kPercentage << "1,234" << false;
    QTest::newRow("percentage: letters") << kPercentage << "abc" << false;
    QTest::newRow("percentage: a number, then letters") << kPercentage << "12abc" << false;
    QTest::newRow("percentage: two separators") << kPercentage << "1.2.3" << false;
    QTest::newRow("percentage: thousands and decimals") << kPercentage << "1.234,5" << false;
    QTest::newRow("percentage: a blank inside") << kPercentage << "1 0" << false;
    QTest::newRow("percentage: exponent") << kPercentage << "1e2" << false;
    QTest::newRow("percentage: minus alone") << kPercentage << "-" << false;
    QTest::newRow("percentage: separator alone") << kPercentage << "," << false;
    QTest::newRow("percentage: two minus") << kPercentage << "--1" << false;
    QTest::newRow("percentage: minus after") << kPercentage << "5-" << false;
    // Text after a valid number is refused as a whole, so no statement fragment can pass as a cell
    // value.
    QTest::newRow("percentage: a statement") << kPercentage << "1; DELETE FROM V_TA_TAREAS" << false;
    QTest::newRow("amount: twelve digits") << kAmount << "123456789012" << true;
    QTest::newRow("amount: four decimals") << kAmount << "0,0001" << true;
    QTest::newRow("amount: five decimals") << kAmount << "0,00001" << false;
    // The amount column takes fourteen whole digits and four decimals; fifteen whole digits
    // ("100000000000000") are refused.
    QTest::newRow("amount: fourteen whole digits") << kAmount << "99999999999999,9999" << true;
    QTest::newRow("amount: beyond money") << kAmount << "100000000000000" << false;
    QTest::newRow("amount: letters") << kAmount << "mil" << false;
    QTest::newRow("integer: whole") << -1 << "42" << true;
    QTest::newRow("integer: decimals") << -1 << "1,5" << false;
    QTest::newRow("integer: a point and no decimals") << -1 << "15." << false;
    QTest::newRow("integer: eleven digits") << -1 << "12345678901" << false;
}

void TestTechnicianUnits::gridCellHolds() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, holds);
    // gridNumberColumn returns an empty optional for a column that holds no number, so the QVERIFY
    // also fails if a row names such a column.
    const std::optional<GridNumberColumn> number = column < 0 ? integerColumn() : gridNumberColumn(column);
    QVERIFY(number);
    QCOMPARE(holdsNumber(*number, text), holds);
    // The task's own columns hold no number.
    QVERIFY(!gridNumberColumn(0));
    QVERIFY(!gridNumberColumn(1));
}

void TestTechnicianUnits::gridKeysTyped_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Each row types the characters one at a time through the key filter; text is what the cell
    // holds after the filter has dropped or replaced them.
    QTest::newRow("percentage: letters") << kPercentage << "abc"
                                         << "";
    QTest::newRow("percentage: letters among digits") << kPercentage << "1a2b"
                                                      << "12";
    QTest::newRow("percentage: the point becomes the comma") << kPercentage << "12.5"
                                                             << "12,5";
    // Once a number has two decimals, further digits are dropped: "1.234" keeps "1,23".
    QTest::newRow("percentage: a third decimal") << kPercentage << "1.234"
                                                 << "1,23";
    // Only the first separator is kept; the later "." is dropped and the "3" after it still counts
    // as the second decimal.
    QTest::newRow("percentage: a second separator") << kPercentage << "1,2.3"
                                                    << "1,23";
    QTest::newRow("percentage: minus first only") << kPercentage << "-5-"
                                                  << "-5";
    QTest::newRow("percentage: a quote") << kPercentage << "5'"
                                         << "5";
    QTest::newRow("amount: a fifth decimal") << kAmount << "7,123456"
                                             << "7,1234";
    QTest::newRow("amount: a blank") << kAmount << "1 000"
                                     << "1000";
    QTest::newRow("description takes anything") << 1 << "a1,b."
                                                << "a1,b.";
}

void TestTechnicianUnits::gridKeysTyped() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // es_AR makes the comma the decimal separator, which is why a typed point comes out as a
    // comma; the locale is restored before QCOMPARE so that a failed comparison leaves no changed
    // default for later cases.
    QLocale::setDefault(QLocale(QStringLiteral("es_AR")));
    forms::EditState state;
    for (const QChar c : typed) {
        // A return of 0 means the key is dropped; any other value is the character to insert,
        // possibly replaced, as with "." becoming ",". The test inserts it and moves the caret
        // itself, so the filter sees the text built so far.
        const int key = gridKeyAscii(state, column, c.unicode());
        if (key != 0) {
            state.text.insert(state.selectionStart, QChar(key));
            ++state.selectionStart;
        }
    }
    QLocale::setDefault(QLocale::system());
    QCOMPARE(state.text, text);
}

void TestTechnicianUnits::proposedCode_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("proposed");
    // Without any numeric code the proposal starts at "1"; a table whose codes are all taken
    // yields an empty string.
    QTest::newRow("empty table") << QStringList{} << "1";
    QTest::newRow("padded codes") << QStringList{"   1", "   2", "  10"} << "11";
    // As text "  ab" and "5" sort above "  10": a proposal from the text's maximum took a
    // code that exists.
    QTest::newRow("codes with letters are left aside") << QStringList{"   1", "  ab", "  10"} << "11";
    QTest::newRow("only letters") << QStringList{"ab", "XY"} << "1";
    // Padding is ignored when a code is read as a number: "0012" counts as 12, so 13 is proposed.
    QTest::newRow("unpadded and padded alike") << QStringList{"5", "  10", "0012"} << "13";
    QTest::newRow("a number with letters is none") << QStringList{"12a", "   3"} << "4";
    // A minus sign makes the text no code, so the highest code is 2 and 3 is proposed.
    QTest::newRow("negative is no code") << QStringList{"  -5", "   2"} << "3";
    // When the highest code is already taken, the lowest free number is proposed instead: 1, 2 and
    // 4 are used, so 3.
    QTest::newRow("past the highest: the lowest free") << QStringList{"9999", "   1", "   2", "   4"} << "3";
    QTest::newRow("zero padded ones are taken") << QStringList{"9999", "0001", "  02"} << "3";
    QStringList all;
    for (int code = 1; code <= kHighestCode; ++code)
        all << QString::number(code).rightJustified(4);
    QTest::newRow("every code taken: none") << all << "";
    // Index 4999 holds code 5000, so removing it leaves 5000 as the only free code.
    all.removeAt(4999);
    QTest::newRow("one gap left") << all << "5000";
}

void TestTechnicianUnits::proposedCode() {
    QFETCH(QStringList, codes);
    QFETCH(QString, proposed);
    QCOMPARE(proposedCodeAmong(codes), proposed);
}

void TestTechnicianUnits::textoABooleano_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defecto");
    QTest::addColumn<bool>("expected");
    // With default True only the false words count, in any letter case.
    QTest::newRow("FALSE") << "FALSE" << true << false;
    QTest::newRow("falso") << "falso" << true << false;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("No") << "No" << true << false;
    QTest::newRow("n") << "n" << true << false;
    QTest::newRow("anything else is the default") << "quizás" << true << true;
    QTest::newRow("empty is the default") << "" << true << true;
    QTest::newRow("a true word keeps True") << "SI" << true << true;
    // Blanks are not trimmed, so " NO " is no false word and the default of True stands.
    QTest::newRow("blanks make another word") << " NO " << true << true;
    // With default False only the true words count.
    QTest::newRow("TRUE") << "TRUE" << false << true;
    QTest::newRow("verdadero") << "verdadero" << false << true;
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("Si") << "Si" << false << true;
    QTest::newRow("s") << "s" << false << true;
    QTest::newRow("a false word keeps False") << "FALSO" << false << false;
    // Only "1" counts as a numeric true word, and the unaccented "SI" is the only spelling of that
    // word accepted.
    QTest::newRow("-1 is no true word") << "-1" << false << false;
    QTest::newRow("accented SÍ is another word") << "SÍ" << false << false;
}

void TestTechnicianUnits::textoABooleano() {
    QFETCH(QString, text);
    QFETCH(bool, defecto);
    QFETCH(bool, expected);
    QCOMPARE(TextoABooleano(text, defecto), expected);
}

void TestTechnicianUnits::bajaNotice_data() {
    QTest::addColumn<Variant>("baja");
    QTest::addColumn<bool>("due");
    // A notice is due only for a true bit or 1; false, 0, a database Null and an empty Variant all
    // mean the technician is active.
    QTest::newRow("bit true") << Variant(true) << true;
    QTest::newRow("bit false") << Variant(false) << false;
    QTest::newRow("one") << Variant(1) << true;
    QTest::newRow("zero") << Variant(0) << false;
    QTest::newRow("null") << Variant::null() << false;
    QTest::newRow("empty") << Variant() << false;
}

void TestTechnicianUnits::bajaNotice() {
    QFETCH(Variant, baja);
    QFETCH(bool, due);
    QCOMPARE(bajaNoticeDue(baja), due);
}

// Each read is "table code" (an empty description when the code is "-"), or "open" and
// "close" for a pass of the field checks; `reads` is what reached the database.
void TestTechnicianUnits::descriptionsReadOncePerPass_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("a save's three checks read the province once")
        << QStringList{"open", "TA_ESTADOS 21", "TA_ESTADOS 21", "TA_ESTADOS 21", "close"}
        << QStringList{"TA_ESTADOS 21"};
    QTest::newRow("fields the operator leaves read every time")
        << QStringList{"TA_ESTADOS 21", "TA_ESTADOS 21"} << QStringList{"TA_ESTADOS 21", "TA_ESTADOS 21"};
    QTest::newRow("the next save reads again")
        << QStringList{"open", "TA_ESTADOS 21", "close", "open", "TA_ESTADOS 21", "close"}
        << QStringList{"TA_ESTADOS 21", "TA_ESTADOS 21"};
    QTest::newRow("another code or table is read apart")
        << QStringList{"open", "TA_ESTADOS 21", "TA_ESTADOS 6", "TA_PAISES 21", "TA_ESTADOS 6", "close"}
        << QStringList{"TA_ESTADOS 21", "TA_ESTADOS 6", "TA_PAISES 21"};
    QTest::newRow("a code without description is read again")
        << QStringList{"open", "TA_ESTADOS -", "TA_ESTADOS -", "close"}
        << QStringList{"TA_ESTADOS -", "TA_ESTADOS -"};
    // The inner pass's close keeps the cache, because the outer pass is still open, so the second
    // and third reads of 21 reach no database; after the outer close the fourth one is read again.
    QTest::newRow("a pass inside a pass keeps what the outer one read")
        << QStringList{"open",  "TA_ESTADOS 21", "open",  "TA_ESTADOS 21",
                       "close", "TA_ESTADOS 21", "close", "TA_ESTADOS 21"}
        << QStringList{"TA_ESTADOS 21", "TA_ESTADOS 21"};
}

void TestTechnicianUnits::descriptionsReadOncePerPass() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, reads);
    DescriptionReads descriptions;
    // Each Pass lives while it is in the vector; "close" pops the innermost, so passes end in
    // reverse order of opening, as nested scopes would.
    std::vector<std::unique_ptr<DescriptionReads::Pass>> passes;
    QStringList sent;
    for (const QString &step : std::as_const(steps)) {
        if (step == "open") {
            passes.push_back(std::make_unique<DescriptionReads::Pass>(descriptions));
        } else if (step == "close") {
            passes.pop_back();
        } else {
            const QString table = step.section(' ', 0, 0);
            const QString code = step.section(' ', 1);
            // The lambda stands in for the database query and is called only when there is no
            // cached value, so `sent` records exactly the reads that were not served from the
            // cache.
            const QString description = descriptions.read(table, "CODIGO", "Descripcion", code, [&] {
                sent << step;
                // An empty description for "-" is not cached, which is why a repeated read of "-"
                // calls the lambda again.
                return code == "-" ? QString() : "Descripción de " + step;
            });
            QCOMPARE(description, code == "-" ? QString() : "Descripción de " + step);
        }
    }
    QCOMPARE(sent, reads);
}

// Runs the cases without an application object.
QTEST_APPLESS_MAIN(TestTechnicianUnits)
#include "TestTechnicianUnits.moc"
