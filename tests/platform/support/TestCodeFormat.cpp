/*
 * Qt Test cases pin down fixedWidthCode. Once trimmed, a code made only of ASCII digits is
 * right-aligned with blanks to the given width, and any other code is only trimmed. Every data row
 * is also formatted a second time, to show that formatting what was stored gives the stored text
 * back. Further cases check that typed and stored spellings of one code meet. They also check that
 * padded numeric codes fall into numeric order under plain string sorting.
 */
#include "platform/support/CodeFormat.h"

#include <QTest>

using namespace vta::support;

class TestCodeFormat : public QObject {
    Q_OBJECT

private slots:
    void fixedWidth_data();
    void fixedWidth();
    void sameCodeGivesSameTextWhateverTheBlanks_data();
    void sameCodeGivesSameTextWhateverTheBlanks();
    void paddedNumericCodesSortAsNumbers();
};

void TestCodeFormat::fixedWidth_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    // Digits are padded on the left up to the width, so one digit at width 4 gets 4 − 1 = 3
    // blanks.
    QTest::newRow("one digit") << "1" << 4 << "   1";
    QTest::newRow("three digits") << "123" << 4 << " 123";
    QTest::newRow("as long as the width") << "1234" << 4 << "1234";
    // Padding only ever adds blanks: a five-digit code in a four-wide column keeps all five
    // digits, so two long codes never collapse into one.
    QTest::newRow("longer than the width is never cut") << "12345" << 4 << "12345";
    QTest::newRow("longer with blanks is trimmed, not cut") << " 12345 " << 4 << "12345";
    QTest::newRow("digits with blanks around") << "  12 " << 4 << "  12";
    QTest::newRow("already padded") << "   1" << 4 << "   1";
    // Leading zeros are kept, so "007" and "7" stay distinct codes: " 007" against "   7".
    QTest::newRow("leading zeros are part of the code") << "007" << 4 << " 007";
    QTest::newRow("zero") << "0" << 4 << "   0";
    // Empty and all-blank input both give empty text, never a row of blanks.
    QTest::newRow("empty") << "" << 4 << "";
    QTest::newRow("only blanks") << "    " << 4 << "";
    // A width of zero or below means no padding at all.
    QTest::newRow("width 0") << "1" << 0 << "1";
    QTest::newRow("negative width") << "1" << -3 << "1";
    QTest::newRow("width 1, one digit") << "7" << 1 << "7";
    // Anything that is not purely digits is trimmed but never padded, whatever its length.
    QTest::newRow("letters are trimmed only") << " TEC " << 4 << "TEC";
    QTest::newRow("letters shorter than the width are not padded") << "A" << 4 << "A";
    QTest::newRow("mixed letters and digits") << "A1" << 4 << "A1";
    QTest::newRow("digits then letters") << "12b" << 4 << "12b";
    QTest::newRow("negative number is text") << "-12" << 4 << "-12";
    QTest::newRow("plus sign is text") << "+5" << 4 << "+5";
    QTest::newRow("decimal is text") << "1.5" << 6 << "1.5";
    QTest::newRow("inner blank is text") << "1 2" << 4 << "1 2";
    // Tabs count as blanks when trimming: "\t9\t" trims to "9", which width 3 pads to "  9".
    QTest::newRow("tab around digits") << "\t9\t" << 3 << "  9";
    // Arabic-Indic digits are digits to Unicode but are not padded: only ASCII 0 to 9 take the
    // padding.
    const QString arabicDigits = QString(QChar(0x0661)) + QChar(0x0662);
    QTest::newRow("non-ASCII digits are text") << arabicDigits << 4 << arabicDigits;
    QTest::newRow("wide column") << "42" << 20 << QString(18, ' ') + "42";
}

void TestCodeFormat::fixedWidth() {
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(fixedWidthCode(value, width), expected);
    // The text stored is found again: formatting what was stored changes nothing.
    QCOMPARE(fixedWidthCode(expected, width), expected);
}

// The save writes the code formatted to the column's size into SET and the WHERE of the
// UPDATE formats the trimmed text of the field again: both must meet.
void TestCodeFormat::sameCodeGivesSameTextWhateverTheBlanks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("digits") << "15"
                            << "  15 ";
    QTest::newRow("letters") << "AB"
                             << " AB";
    QTest::newRow("leading zero") << "01"
                                  << " 01";
}

void TestCodeFormat::sameCodeGivesSameTextWhateverTheBlanks() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Stored "  15 " trims to "15" and pads to "  15", exactly what the typed "15" gives, so the
    // WHERE finds the row.
    QCOMPARE(fixedWidthCode(typed, 4), fixedWidthCode(stored.trimmed(), 4));
    // Formatting the stored text without trimming it first must give the same result, so callers
    // need not trim.
    QCOMPARE(fixedWidthCode(typed, 4), fixedWidthCode(stored, 4));
}

void TestCodeFormat::paddedNumericCodesSortAsNumbers() {
    QStringList codes;
    for (const char *code : {"9", "10", "2", "100", "1"})
        codes << fixedWidthCode(code, 4);
    // At the third character "   9" has a blank where "  10" has '1', and a blank sorts before
    // every digit, so 9 lands before 10. This holds only while no code is longer than the width,
    // because longer codes are not cut.
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, QStringList({"   1", "   2", "   9", "  10", " 100"}));
}

// Builds a main that runs every private slot under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCodeFormat)
#include "TestCodeFormat.moc"
