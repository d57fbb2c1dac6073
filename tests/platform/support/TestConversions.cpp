/*
 * Tests cover the text and number helpers. valueToText turns a Variant into text. parseNumberText,
 * textToTenThousandths and textToNumber read text as a fixed-point amount counted in
 * ten-thousandths, accepting a point or comma decimal, both thousands styles, a sign and an
 * exponent. A round-trip case ties the two directions together, because code generators and
 * literal formatting read back what valueToText writes. The remaining cases pin down character
 * removal, NUL filtering, replaceAll, wordCount and fitText, which cuts by characters without
 * splitting a surrogate pair.
 */
#include "platform/support/TextFunctions.h"
#include "platform/support/ValueConversions.h"

#include <QTest>

#include <optional>

using namespace vta;
using namespace vta::support;

using OptionalChar = std::optional<QChar>;
using OptionalLength = std::optional<int>;
// Registers the optional types so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(OptionalChar)
Q_DECLARE_METATYPE(OptionalLength)

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void valueText_data();
    void valueText();
    void textToNumber_data();
    void textToNumber();
    void numberRoundTripsThroughText_data();
    void numberRoundTripsThroughText();
    void characterRemoval_data();
    void characterRemoval();
    void characterFilterKeepsTheWidth_data();
    void characterFilterKeepsTheWidth();
    void replaceEveryOccurrence_data();
    void replaceEveryOccurrence();
    void wordCount_data();
    void wordCount();
    void fitText_data();
    void fitText();
};

void TestConversions::valueText_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<QString>("text");

    // Both an unset Variant and Variant::null() give empty text.
    QTest::newRow("empty") << Variant() << "";
    QTest::newRow("null") << Variant::null() << "";
    // Text comes back untrimmed, so padded codes keep their width.
    QTest::newRow("text kept with its blanks") << Variant(QString("  1")) << "  1";
    QTest::newRow("integer") << Variant(qint64(42)) << "42";
    // fromCurrency takes ten-thousandths: 12345 is written as 1.2345.
    QTest::newRow("currency with point") << Variant::fromCurrency(12345) << "1.2345";
}

void TestConversions::valueText() {
    QFETCH(Variant, value);
    QFETCH(QString, text);
    QCOMPARE(valueToText(value), text);
}

void TestConversions::textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    // Expected value times 10 000, so 12.5 is 125000; rows that are not numbers expect 0.
    QTest::addColumn<qint64>("tenThousandths");

    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blanks") << "   " << false << qint64(0);
    QTest::newRow("integer") << "42" << true << qint64(420000);
    QTest::newRow("decimal point") << "12.5" << true << qint64(125000);
    // When a single separator appears, a comma is a decimal mark just as a point is.
    QTest::newRow("decimal comma") << "12,5" << true << qint64(125000);
    QTest::newRow("blanks around") << "  7,25\t" << true << qint64(72500);
    QTest::newRow("negative") << "-3,5" << true << qint64(-35000);
    QTest::newRow("plus sign") << "+3.5" << true << qint64(35000);
    // With both separators present the last one is the decimal mark: 1.234,56 is 1234.56, which
    // times 10 000 is 12345600.
    QTest::newRow("Spanish thousands") << "1.234,56" << true << qint64(12345600);
    QTest::newRow("English thousands") << "1,234.56" << true << qint64(12345600);
    QTest::newRow("negative Spanish thousands") << "-1.234.567,8" << true << qint64(-12345678000);
    // A separator that appears twice can only mark thousands: 1.234.567 is 1234567, which is
    // 12345670000 ten-thousandths.
    QTest::newRow("repeated separator alone separates thousands")
        << "1.234.567" << true << qint64(12345670000);
    QTest::newRow("repeated comma alone separates thousands") << "1,234,567" << true << qint64(12345670000);
    // A single separator is decimal even before exactly three digits: 1,234 is 1.234, which is
    // 12340 ten-thousandths.
    QTest::newRow("one separator with three digits is decimal") << "1,234" << true << qint64(12340);
    QTest::newRow("leading separator") << ",5" << true << qint64(5000);
    QTest::newRow("trailing separator") << "5." << true << qint64(50000);
    QTest::newRow("leading zeros") << "0000000000000000012" << true << qint64(120000);
    // Amounts round half away from zero at the fourth decimal: 0,00005 is half a ten-thousandth
    // and becomes 1, while -0.00005 becomes -1.
    QTest::newRow("fifth decimal rounds up") << "0,00005" << true << qint64(1);
    QTest::newRow("fifth decimal rounds down") << "0.00004" << true << qint64(0);
    QTest::newRow("negative rounds away from zero") << "-0.00005" << true << qint64(-1);
    // 1.5e+06 is 1 500 000, which times 10 000 gives 15000000000.
    QTest::newRow("exponent") << "1.5e+06" << true << qint64(15000000000);
    // 2.5E-3 is 0.0025, which is 25 ten-thousandths.
    QTest::newRow("negative exponent") << "2.5E-3" << true << qint64(25);
    // Values too small to register round to 0 and still count as numbers, even when the exponent
    // itself is beyond any integer.
    QTest::newRow("exponent beyond a ten-thousandth") << "1e-300" << true << qint64(0);
    QTest::newRow("exponent beyond any integer, negative") << "7e-99999999999" << true << qint64(0);
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << true << qint64(0);
    // Fourteen integer digits with four decimals are accepted. Fifteen integer digits would be
    // 9.99…e18 ten-thousandths, and that text is refused and reads as 0.
    QTest::newRow("largest money") << "99999999999999.9999" << true << qint64(999999999999999999);
    QTest::newRow("beyond money") << "999999999999999" << false << qint64(0);
    // An overflowing exponent makes the text not a number; it is not clamped to a maximum.
    QTest::newRow("huge exponent") << "1e400" << false << qint64(0);
    QTest::newRow("exponent beyond any integer") << "7e99999999999" << false << qint64(0);
    // The whole text must be a number, so a valid prefix followed by letters is refused.
    QTest::newRow("digits then letters") << "12abc" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("separator alone") << "," << false << qint64(0);
    QTest::newRow("two signs") << "--1" << false << qint64(0);
    QTest::newRow("inner blank") << "1 000" << false << qint64(0);
    QTest::newRow("sign after blank") << "- 5" << false << qint64(0);
    // Once thousands are grouped, only one decimal separator may follow.
    QTest::newRow("two decimal separators after thousands") << "1.234,5,6" << false << qint64(0);
    // Each thousands group must have three digits.
    QTest::newRow("bad thousands group") << "1.23.4" << false << qint64(0);
    // Thousands separators may not come after the decimal mark.
    QTest::newRow("thousands after decimal") << "1,5.000.000" << false << qint64(0);
    QTest::newRow("currency sign") << "$12" << false << qint64(0);
    QTest::newRow("hexadecimal") << "0x1F" << false << qint64(0);
    // 1e5 is 100000, which is 1000000000 ten-thousandths.
    QTest::newRow("exponent without a point") << "1e5" << true << qint64(1000000000);
    QTest::newRow("upper-case exponent with a plus") << "1E+2" << true << qint64(1000000);
    // The exponent also works after a decimal comma: 1,5e-1 is 0.15, which is 1500.
    QTest::newRow("exponent after a decimal comma") << "1,5e-1" << true << qint64(1500);
    QTest::newRow("exponent with a leading zero") << "2e05" << true << qint64(2000000000);
    QTest::newRow("exponent without digits") << "1e" << false << qint64(0);
    QTest::newRow("exponent sign without digits") << "1e+" << false << qint64(0);
    QTest::newRow("exponent alone") << "e5" << false << qint64(0);
    // The exponent must be a whole number.
    QTest::newRow("fractional exponent") << "1e5.0" << false << qint64(0);
    QTest::newRow("blank before the exponent") << "1 e5" << false << qint64(0);
    QTest::newRow("line break inside") << "1\n2" << false << qint64(0);
    // Only ASCII digits count, so other Unicode digits make the text not a number.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
    QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF12") << false << qint64(0);
}

void TestConversions::textToNumber() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(qint64, tenThousandths);

    // The three readers must agree: the optional says whether the text is a number, and the other
    // two give its value, or 0 when it is not one.
    const std::optional<qint64> parsed = parseNumberText(text);
    QCOMPARE(parsed.has_value(), isNumber);
    QCOMPARE(textToTenThousandths(text), tenThousandths);
    const Variant number = support::textToNumber(text);
    // In every row textToNumber gives a Currency Variant, so text that is not a number becomes 0
    // rather than another type.
    QCOMPARE(number.type(), Variant::Type::Currency);
    QCOMPARE(number.toCurrency(), tenThousandths);
}

// A field value turned into text and read back as a number keeps its value: the code
// generators and the literal formatter rely on it.
void TestConversions::numberRoundTripsThroughText_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<qint64>("tenThousandths");

    QTest::newRow("integer") << Variant(qint64(1234567)) << qint64(12345670000);
    QTest::newRow("double") << Variant(12.75) << qint64(127500);
    // A double this large may come out with an exponent, which the reader accepts.
    QTest::newRow("double written with an exponent") << Variant(1500000.0) << qint64(15000000000);
    // 0.00015 is 1.5 ten-thousandths, which rounds away from zero to 2.
    QTest::newRow("small double") << Variant(0.00015) << qint64(2);
    QTest::newRow("currency") << Variant::fromCurrency(-98765) << qint64(-98765);
    // "10.2500" is 10.25, which is 102500 ten-thousandths.
    QTest::newRow("decimal") << Variant::fromDecimal("10.2500") << qint64(102500);
    // Null is written as empty text, which reads back as 0.
    QTest::newRow("null") << Variant::null() << qint64(0);
    // Blanks around padded code text are ignored by the reader, so "  12" reads as 12.
    QTest::newRow("padded code text") << Variant(QString("  12")) << qint64(120000);
}

void TestConversions::numberRoundTripsThroughText() {
    QFETCH(Variant, value);
    QFETCH(qint64, tenThousandths);
    QCOMPARE(textToTenThousandths(valueToText(value)), tenThousandths);
}

void TestConversions::characterRemoval_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<OptionalChar>("replacement");
    QTest::addColumn<QString>("expected");

    // Removal does not trim: taking '=' out of "= SRV01" keeps the blank after it.
    QTest::newRow("parameter value") << "= SRV01" << QChar('=') << OptionalChar() << " SRV01";
    QTest::newRow("every occurrence") << "|a|b||" << QChar('|') << OptionalChar() << "ab";
    QTest::newRow("absent") << "abc" << QChar('|') << OptionalChar() << "abc";
    QTest::newRow("empty") << "" << QChar('|') << OptionalChar() << "";
    // Matching is case-sensitive, so only the lower-case a's go.
    QTest::newRow("case matters") << "aAa" << QChar('a') << OptionalChar() << "A";
    // With a replacement, each occurrence is replaced instead of removed.
    QTest::newRow("with replacement") << "a|b|c" << QChar('|') << OptionalChar(QChar(',')) << "a,b,c";
    QTest::newRow("NUL removed") << QString("ab") + QChar(0) + "c" << QChar(0) << OptionalChar() << "abc";
}

void TestConversions::characterRemoval() {
    QFETCH(QString, text);
    QFETCH(QChar, character);
    QFETCH(OptionalChar, replacement);
    QFETCH(QString, expected);
    QCOMPARE(removeCharacter(text, character, replacement), expected);
}

void TestConversions::characterFilterKeepsTheWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalChar>("replacement");
    QTest::addColumn<QString>("expected");

    const QChar nul(0);
    // Unlike removal, filtering swaps each NUL for another character so the text keeps its size;
    // with no replacement given, the NUL becomes a blank.
    QTest::newRow("NUL padding becomes blanks")
        << QString("V_TA_TECNICOS") + nul + nul << OptionalChar() << "V_TA_TECNICOS  ";
    QTest::newRow("NUL replaced by the given character")
        << QString("AB") + nul << OptionalChar(QChar(0xFF)) << QString("AB") + QChar(0xFF);
    QTest::newRow("no NUL") << "V_TA_Tareas  " << OptionalChar(QChar(0xFF)) << "V_TA_Tareas  ";
}

void TestConversions::characterFilterKeepsTheWidth() {
    QFETCH(QString, text);
    QFETCH(OptionalChar, replacement);
    QFETCH(QString, expected);
    const QString filtered = filterCharacter(text, QChar(0), replacement);
    QCOMPARE(filtered, expected);
    // Every row must keep its size and lose every NUL.
    QCOMPARE(filtered.size(), text.size());
    QVERIFY(!filtered.contains(QChar(0)));
}

void TestConversions::replaceEveryOccurrence_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // Occurrences at both ends are replaced too.
    QTest::newRow("column list") << "|NOMBRE|IDTECNICO|"
                                 << "|"
                                 << ","
                                 << ",NOMBRE,IDTECNICO,";
    QTest::newRow("decimal comma") << "1234,5"
                                   << ","
                                   << "."
                                   << "1234.5";
    QTest::newRow("wildcards") << "*ab*c*"
                               << "*"
                               << "%"
                               << "%ab%c%";
    QTest::newRow("longer text, twice") << "SELECT * FROM V_MA_ARTICULOS, V_MA_ARTICULOS"
                                        << "V_MA_ARTICULOS"
                                        << "VT_MA_ARTICULOS"
                                        << "SELECT * FROM VT_MA_ARTICULOS, VT_MA_ARTICULOS";
    // The replacement text is not searched again: each "a" becomes "aa" once, giving "aaaa".
    QTest::newRow("replacement holding the search text is not replaced again") << "aa"
                                                                               << "a"
                                                                               << "aa"
                                                                               << "aaaa";
    // Only the exact case is replaced: "v_ma" stays as it is.
    QTest::newRow("case-sensitive by default") << "v_ma_x V_MA_x"
                                               << "V_MA"
                                               << "VT_MA"
                                               << "v_ma_x VT_MA_x";
    // An empty search text leaves the text as it is.
    QTest::newRow("empty search text leaves the text") << "abc"
                                                       << ""
                                                       << "x"
                                                       << "abc";
    QTest::newRow("empty replacement removes") << "a b c"
                                               << " "
                                               << ""
                                               << "abc";
}

void TestConversions::replaceEveryOccurrence() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(replaceAll(text, find, replacement), expected);
}

void TestConversions::wordCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");

    QTest::newRow("empty") << "" << 0;
    // Tabs and line breaks separate words as blanks do, so empty or all-blank text has zero words.
    QTest::newRow("blanks") << "   \t " << 0;
    QTest::newRow("one word") << "LEN" << 1;
    QTest::newRow("one word with blanks") << "  LEN  " << 1;
    // Each run of non-blank characters is a word, so "*" counts: SELECT, top, 10, *, FROM and x
    // make 6.
    QTest::newRow("statement") << "SELECT top 10 * FROM x" << 6;
    QTest::newRow("several blanks and line breaks") << "a  b\n\nc\td" << 4;
}

void TestConversions::wordCount() {
    QFETCH(QString, text);
    QFETCH(int, words);
    QCOMPARE(support::wordCount(text), words);
}

void TestConversions::fitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalLength>("length");
    QTest::addColumn<QString>("expected");

    const QString key = QString::fromUtf8("\xF0\x9F\x94\x91"); // one character, two UTF-16 units
    QTest::newRow("no length leaves the text") << "  texto  " << OptionalLength() << "  texto  ";
    // fitText only cuts; shorter text is never padded.
    QTest::newRow("shorter is not padded") << "abc" << OptionalLength(25) << "abc";
    QTest::newRow("exact") << "abcd" << OptionalLength(4) << "abcd";
    QTest::newRow("cut") << "abcdef" << OptionalLength(4) << "abcd";
    QTest::newRow("zero") << "abc" << OptionalLength(0) << "";
    // A negative length acts as zero.
    QTest::newRow("negative is zero") << "abc" << OptionalLength(-1) << "";
    QTest::newRow("empty") << "" << OptionalLength(3) << "";
    // The length counts characters, not UTF-8 bytes: "ñandú" cut to 3 gives "ñan".
    QTest::newRow("accents count once") << "ñandú" << OptionalLength(3) << "ñan";
    // When the cut would fall inside a surrogate pair the whole pair goes: "ab" plus the two-unit
    // key at length 3 gives "ab", two units long.
    QTest::newRow("pair not split") << "ab" + key << OptionalLength(3) << "ab";
    // At length 4 the pair fits, so "ab" plus the key fill four units and "c" is cut.
    QTest::newRow("pair kept whole when it fits") << "ab" + key + "c" << OptionalLength(4) << "ab" + key;
    QTest::newRow("long error text") << QString(300, 'x') << OptionalLength(250) << QString(250, 'x');
}

void TestConversions::fitText() {
    QFETCH(QString, text);
    QFETCH(OptionalLength, length);
    QFETCH(QString, expected);
    const QString fitted = support::fitText(text, length);
    QCOMPARE(fitted, expected);
    if (length)
        QVERIFY(fitted.size() <= std::max(0, *length));
}

QTEST_GUILESS_MAIN(TestConversions)
#include "TestConversions.moc"
