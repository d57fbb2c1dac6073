// The rows of the controller's choosers: the options of a check-list or a menu, and the
// lines of a text file, with the width they need.

#include "lookup/ChooserRows.h"
#include "lookup/TextFileLines.h"

#include <QTest>

using namespace vta::lookup;

// Lets ChooserRow values travel in QTest data columns, including QList<ChooserRow>.
Q_DECLARE_METATYPE(ChooserRow)

class TestChooserRows : public QObject {
    Q_OBJECT

private slots:
    void optionsBecomeRows_data();
    void optionsBecomeRows();
    void widthFitsTheLongestRowOrTheTitle();
    void fileBecomesLines_data();
    void fileBecomesLines();
};

// In a check list, each option's first character is its tick mark: '1' ticks, and any other
// character leaves the row clear. That character is cut from the text, and an empty option gives
// an empty unticked row. A menu keeps each whole text and ticks nothing.
void TestChooserRows::optionsBecomeRows_data() {
    QTest::addColumn<bool>("checkList");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<ChooserRow>>("rows");
    QTest::newRow("check list") << true << QStringList{"1Alta", "0Baja", "XModificacion", ""}
                                << QList<ChooserRow>{
                                       {"Alta", true}, {"Baja", false}, {"Modificacion", false}, {"", false}};
    QTest::newRow("menu keeps whole texts")
        << false << QStringList{"1Alta", "Baja"} << QList<ChooserRow>{{"1Alta", false}, {"Baja", false}};
    // The suite's callers count their arrays from 1: a single element is no option.
    QTest::newRow("menu of one element") << false << QStringList{"Alta"} << QList<ChooserRow>{};
    // The one-element rule holds for check lists too: an array of one gives no rows.
    QTest::newRow("check list of one element") << true << QStringList{"1Alta"} << QList<ChooserRow>{};
    QTest::newRow("no options") << false << QStringList{} << QList<ChooserRow>{};
}

// Each row calls the builder its flag selects and compares the resulting rows, ticks included,
// with the row's list.
void TestChooserRows::optionsBecomeRows() {
    QFETCH(bool, checkList);
    QFETCH(QStringList, options);
    QTEST(checkList ? checkListRows(options) : menuRows(options), "rows");
}

// The width in characters is the larger of the title's length and the longest row text. That gives
// 18 for "Modificacion larga", 16 for the long title, and 8, the title alone, when there are no
// rows.
void TestChooserRows::widthFitsTheLongestRowOrTheTitle() {
    QCOMPARE(chooserWidthCharacters("OPCIONES", {{"Alta", false}, {"Modificacion larga", false}}), 18);
    QCOMPARE(chooserWidthCharacters("TITULO MUY LARGO", {{"Alta", false}}), 16);
    QCOMPARE(chooserWidthCharacters("OPCIONES", {}), 8);
}

// Lines may end in CR LF or in LF. A final break adds no line, an inner blank line is kept, and an
// empty file gives no lines. Text in a Windows code page is read as well as UTF-8.
void TestChooserRows::fileBecomesLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("uno\r\ndos\r\n") << QStringList{"uno", "dos"};
    QTest::newRow("LF, no final break") << QByteArray("uno\ndos") << QStringList{"uno", "dos"};
    QTest::newRow("blank line kept") << QByteArray("uno\r\n\r\ntres\r\n") << QStringList{"uno", "", "tres"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("UTF-8") << QString("Año\ncamión\n").toUtf8() << QStringList{"Año", "camión"};
    QTest::newRow("Windows code page") << QByteArray("A\xF1o\r\n\x93"
                                                     "cita\x94\r\n")
                                       << QStringList{"Año", QString::fromUtf8("\u201Ccita\u201D")};
}

// textFileLines receives the raw bytes and must work out the text encoding by itself.
void TestChooserRows::fileBecomesLines() {
    QFETCH(QByteArray, bytes);
    QTEST(textFileLines(bytes), "lines");
}

QTEST_MAIN(TestChooserRows)
#include "TestChooserRows.moc"
