// The tree lookup's pure parts: where each row hangs (by relative, by longest prefix), which
// node a typed text finds, and the narrowing F5 adds to a statement.

#include "lookup/CodeTree.h"
#include "lookup/TreeSearch.h"
#include "lookup/TreeStatements.h"

#include <QtTest>

using namespace vta;
using namespace vta::lookup;

namespace {

// Rows from "code" or "code>relative" items; "code>" gives an empty relative, no ">" Null.
QList<CodeRow> rowsOf(const QStringList &items) {
    // Each item gives one row with description "d". An item without ">" leaves the relative null,
    // while "code>" stores an empty text.
    QList<CodeRow> rows;
    for (const QString &item : items) {
        const qsizetype arrow = item.indexOf(QLatin1Char('>'));
        CodeRow row{arrow < 0 ? item : item.left(arrow), QStringLiteral("d"), Variant::null()};
        if (arrow >= 0)
            row.relative = Variant(item.mid(arrow + 1));
        rows.append(row);
    }
    return rows;
}

// Each row's parent as its code, "root" for the root.
QStringList parentCodes(const QList<CodeRow> &rows, const QList<qsizetype> &parents) {
    // parents holds, for each row, an index into rows or kUnderRoot.
    QStringList codes;
    for (const qsizetype parent : parents)
        codes << (parent == kUnderRoot ? QStringLiteral("root") : rows[parent].code);
    return codes;
}

} // namespace

class TestTreeUnits : public QObject {
    Q_OBJECT

private slots:
    void parentsByRelative_data();
    void parentsByRelative();
    void parentsByLongestPrefix_data();
    void parentsByLongestPrefix();
    void rowsFromTheRecordsetArray();
    void nodeSearch_data();
    void nodeSearch();
    void narrowedStatement_data();
    void narrowedStatement();
};

// A row's parent is an earlier row whose code equals its relative. A relative that names no
// earlier row, or is empty, puts the row under the root.
void TestTreeUnits::parentsByRelative_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("parents");
    QTest::newRow("two levels") << QStringList{"01", "0101>01", "0102>01", "02", "0201>02"}
                                << QStringList{"root", "01", "01", "root", "02"};
    QTest::newRow("a relative that names no row hangs under the root")
        << QStringList{"01", "0901>09"} << QStringList{"root", "root"};
    QTest::newRow("an empty relative is the root")
        << QStringList{"01>", "0101>01"} << QStringList{"root", "01"};
    // Only rows before a row are searched, so 0101 stays under the root although 01 follows it.
    QTest::newRow("a relative that comes later is no parent")
        << QStringList{"0101>01", "01"} << QStringList{"root", "root"};
}

void TestTreeUnits::parentsByRelative() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, parents);
    const QList<CodeRow> codeRows = rowsOf(rows);
    QCOMPARE(parentCodes(codeRows, lookup::parentsByRelative(codeRows)), parents);
}

// A row's parent is the earlier row with the longest code that is a strict prefix of its own,
// compared without trailing blanks.
void TestTreeUnits::parentsByLongestPrefix_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("parents");
    QTest::newRow("levels of two") << QStringList{"01", "0101", "010101", "02", "0201"}
                                   << QStringList{"root", "01", "0101", "root", "02"};
    // Traced: 12 finds only 1. 12345 finds 1, 123 and 12 and takes 123 as the longest, since 1234
    // comes later and is not seen. 1234 finds 1, 123 and 12 and also takes 123.
    QTest::newRow("the longest prefix wins over a shorter one")
        << QStringList{"1", "123", "12", "12345", "1234"} << QStringList{"root", "1", "1", "123", "123"};
    QTest::newRow("codes with no parent")
        << QStringList{"5", "6", "77", "8x"} << QStringList{"root", "root", "root", "root"};
    QTest::newRow("a parent after its child is not taken")
        << QStringList{"0101", "01"} << QStringList{"root", "root"};
    QTest::newRow("positions with a dot")
        << QStringList{"8415", "8415.10", "8418"} << QStringList{"root", "8415", "root"};
    // "01  " compares as 01, so it parents 0101, and the parent keeps its padded code. "0  " is a
    // prefix of both but comes after them.
    QTest::newRow("trailing blanks of a padded code")
        << QStringList{"01  ", "0101", "0  "} << QStringList{"root", "01  ", "root"};
    // Equal codes are not strict prefixes, so a duplicate gets no parent from its twin.
    QTest::newRow("a code is not its own parent") << QStringList{"01", "01"} << QStringList{"root", "root"};
}

void TestTreeUnits::parentsByLongestPrefix() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, parents);
    const QList<CodeRow> codeRows = rowsOf(rows);
    QCOMPARE(parentCodes(codeRows, lookup::parentsByLongestPrefix(codeRows)), parents);
}

void TestTreeUnits::rowsFromTheRecordsetArray() {
    // GetRows gives columns × rows.
    const QList<QList<Variant>> columns = {
        {Variant(QStringLiteral("01")), Variant(QStringLiteral("0101"))},
        {Variant(QStringLiteral("Uno")), Variant(QStringLiteral("Uno.uno"))},
        {Variant::null(), Variant(QStringLiteral("01"))}};
    // codeRowsFrom reads the first inner list as codes, the second as descriptions and the third
    // as relatives, one row per position. nodeText joins code and description with " - ".
    const QList<CodeRow> rows = codeRowsFrom(columns);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].code, QStringLiteral("0101"));
    QCOMPARE(nodeText(rows[1]), QStringLiteral("0101 - Uno.uno"));
    QVERIFY(rows[0].relative.isNull());
    // Row 0 has a null relative and goes under the root. Row 1's relative, 01, names row 0.
    QCOMPARE(lookup::parentsByRelative(rows), (QList<qsizetype>{kUnderRoot, 0}));
}

// Codes match by prefix. Descriptions match by prefix ignoring letter case, where the description
// is everything after the first " - ", so "Aire - frío" is matched whole. The first match in list
// order wins, and -1 means none.
void TestTreeUnits::nodeSearch_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("found");
    // "020" is not a prefix of "02", so the first match is index 3, "0201".
    QTest::newRow("code prefix") << "020" << 3;
    QTest::newRow("description prefix, any case") << "CABLES" << 1;
    QTest::newRow("description after the first dash only") << "aire - f" << 2;
    QTest::newRow("middle of a description is no match") << "conductores" << -1;
    // An empty search is a prefix of every text, so index 0 answers.
    QTest::newRow("empty text finds the first node") << "" << 0;
    QTest::newRow("nothing matches") << "zz" << -1;
}

void TestTreeUnits::nodeSearch() {
    QFETCH(QString, search);
    QFETCH(int, found);
    const QStringList texts = {"01 - Electricidad", "0101 - Cables y conductores", "02 - Aire - frío",
                               "0201 - Gases refrigerantes"};
    QCOMPARE(firstMatchingNode(texts, search), qsizetype(found));
}

// The condition goes in before an ORDER BY tail if there is one. It is added as " where …", or as
// " and …" when the statement already filters. The typed text sits in a LIKE with % on both sides
// and its quotes doubled.
void TestTreeUnits::narrowedStatement_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("narrowed");
    QTest::newRow("no where, no order")
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO"
        << "taller"
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO where Descripcion like '%taller%' ";
    QTest::newRow("before the order by tail")
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"
        << "taller"
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%taller%' ORDER BY CODIGO";
    QTest::newRow("joined to an existing where")
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE CODIGO > '0' ORDER BY CODIGO"
        << "a"
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE CODIGO > '0'  and Descripcion like '%a%' ORDER "
           "BY "
           "CODIGO";
    QTest::newRow("a quote stays inside the literal")
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO"
        << "D'Angelo"
        << "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO where Descripcion like '%D''Angelo%' ";
    // ORDER marks the tail only as the ORDER BY keyword, not as part of a table name.
    QTest::newRow("a word containing order is no tail")
        << "SELECT CODIGO, DESCRIPCION FROM ORDERS"
        << "x"
        << "SELECT CODIGO, DESCRIPCION FROM ORDERS where Descripcion like '%x%' ";
}

void TestTreeUnits::narrowedStatement() {
    QFETCH(QString, statement);
    QFETCH(QString, text);
    QFETCH(QString, narrowed);
    QCOMPARE(narrowedToDescription(statement, text), narrowed);
}

QTEST_GUILESS_MAIN(TestTreeUnits)
#include "TestTreeUnits.moc"
