// Text compared as SQL Server compares it (without regard to case, trailing blanks
// ignored, leading ones and accents counted) and LIKE read as T-SQL reads it, on every
// engine: the same tables of cases run on each, with the fixture linked beside them.

#include "EngineFixture.h"
#include "common/AdoTestHelpers.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QtTest>

using namespace vta;
using namespace vta::ado;

namespace {

// Pairs the Id stored in Palabras with its word; the word stays UTF-8 bytes until initTestCase
// turns it into text.
struct NumberedWord {
    int id;
    const char *word;
};

// The Ids are what spanishOrder's filters pick by: Id IN (3, 4) is Córdoba and Corrientes. Pairs
// that compare equal rely on the Id for their place under ORDER BY Palabra, Id. Examples are 1 and
// 2 (empty and one blank) and 11 and 12 (Ávila with and without a trailing blank).
constexpr NumberedWord kWords[] = {
    {1, ""},          {2, " "},        {3, "Córdoba"},  {4, "Corrientes"}, {5, "cordoba"}, {6, "CÓRDOBA"},
    {7, "Ñandú"},     {8, "nandu"},    {9, "Núñez"},    {10, "Nunez"},     {11, "Ávila"},  {12, "Ávila "},
    {13, "Avila"},    {14, "Álvarez"}, {15, "alvarez"}, {16, "Zárate"},    {17, " Ávila"}, {18, "pingüino"},
    {19, "Pinguino"}, {20, "nz"},      {21, "Ñu"},      {22, "Muñoz"},     {23, "Muñiz"},  {24, "10"},
    {25, "a-z"},      {26, "~a"},
};

} // namespace

// Data-driven test: QtTest runs each slot that has a _data twin once per row the twin adds. The
// runs come after initTestCase has built the tables and before cleanupTestCase.
class TestTextComparison : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void comparisons_data();
    void comparisons();
    void likePatterns_data();
    void likePatterns();
    void likePatternHeldInAColumnOrBuilt();
    void spanishOrder_data();
    void spanishOrder();

private:
    // The first column of every row the query returns, as a list and joined by commas.
    QStringList firstColumnValues(const QString &query);
    // A query that returns no rows gives an empty string, which is how an expected value of ""
    // means that nothing matched.
    QString firstColumn(const QString &query) { return firstColumnValues(query).join(u','); }

    // The fixture owns the engine. The connection is opened once in initTestCase and shared by
    // every test function.
    std::unique_ptr<EngineFixture> m_fixture;
    std::unique_ptr<Connection> m_connection;
};

// Builds three tables on one connection: Textos, Claves and Palabras. In Textos, Ids 1 to 4 are
// one word in different case, blanks and accents, and 11 to 13 are abc, B and ABC. Every test
// function reads these rows, so changing a value changes the expected Id lists below.
void TestTextComparison::initTestCase() {
    m_fixture = makeEngineFixture();
    QString why;
    // If the engine cannot be set up, the message names the engine and the reason. The failed
    // check ends initTestCase, and QtTest then runs no test function.
    QVERIFY2(m_fixture->setUp(&why), qPrintable(m_fixture->engineName() + QStringLiteral(": ") + why));
    m_connection = std::make_unique<Connection>();
    m_connection->setCursorLocation(cursorlocation::Client);
    m_connection->Open(m_fixture->connectionString(m_fixture->freshDatabase()));
    // Several statements go to one Execute, separated by CRLF.
    m_connection->Execute(
        QStringLiteral("CREATE TABLE Textos (Id int PRIMARY KEY, Valor varchar(20) NULL)\r\n"
                       "INSERT INTO Textos VALUES (1, 'Demo')\r\nINSERT INTO Textos VALUES (2, 'demo  ')\r\n"
                       "INSERT INTO Textos VALUES (3, '  demo')\r\nINSERT INTO Textos VALUES (4, 'DÉMO')\r\n"
                       "INSERT INTO Textos VALUES (11, 'abc')\r\nINSERT INTO Textos VALUES (12, 'B')\r\n"
                       "INSERT INTO Textos VALUES (13, 'ABC')"));
    // codes with blanks around them, in other cases, empty, blank and missing, under an index
    m_connection->Execute(QStringLiteral(
        "CREATE TABLE Claves (Id int PRIMARY KEY, Clave varchar(10) NULL)\r\n"
        "CREATE INDEX IX_Claves ON Claves (Clave)\r\n"
        "INSERT INTO Claves VALUES (1, 'AB12')\r\nINSERT INTO Claves VALUES (2, ' ab12')\r\n"
        "INSERT INTO Claves VALUES (3, '  AB12  ')\r\nINSERT INTO Claves VALUES (4, 'AB12X')\r\n"
        "INSERT INTO Claves VALUES (5, '')\r\nINSERT INTO Claves VALUES (6, '   ')\r\n"
        "INSERT INTO Claves VALUES (7, NULL)\r\nINSERT INTO Claves VALUES (8, 'Ñu')\r\n"
        "INSERT INTO Claves VALUES (9, ' ñU ')\r\nINSERT INTO Claves VALUES (10, '!AB12')"));
    // Words that only compare equal (case, trailing blanks, empty and blank) are numbered in
    // the order PostgreSQL keeps them, where trailing blanks count for the order: ordered by
    // the word and then the number, both engines give one list.
    QString words = QStringLiteral("CREATE TABLE Palabras (Id int PRIMARY KEY, Palabra varchar(20) NULL)");
    // Each word becomes a literal through sql::textLiteral, so quoting follows that helper.
    // fromUtf8 first turns the accented source bytes into text.
    for (const auto &[id, word] : kWords)
        words += QStringLiteral("\r\nINSERT INTO Palabras VALUES (%1, %2)")
                     .arg(id)
                     .arg(sql::textLiteral(QString::fromUtf8(word)));
    m_connection->Execute(words);
}

void TestTextComparison::cleanupTestCase() {
    // Only the connection is released here; the fixture lives until the test object is destroyed.
    m_connection.reset();
}

// Opens a forward-only, read-only recordset on the shared connection. It reads field 0 of each row
// as text, in the order the query returns the rows, then closes the recordset before returning.
QStringList TestTextComparison::firstColumnValues(const QString &query) {
    Recordset rs;
    rs.Open(query, *m_connection, cursortype::ForwardOnly, locktype::ReadOnly);
    QStringList values;
    // Stops at Eof; an empty result leaves the list empty.
    for (; !rs.Eof(); rs.MoveNext())
        values.append(rs.Fields().Item(0).Value().toString());
    rs.Close();
    return values;
}

// Each row pairs a query with the Ids it must return, joined by commas. Example: Valor = 'DEMO'
// finds 1 'Demo' and 2 'demo  ', because case and trailing blanks are ignored. It does not find 3
// '  demo' (leading blanks) or 4 'DÉMO' (accent).
void TestTextComparison::comparisons_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");

    // Ordering by Id makes the joined list independent of the row order an engine would otherwise
    // choose.
    const auto ids = [](const char *condition) {
        return QStringLiteral("SELECT Id FROM Textos WHERE %1 ORDER BY Id").arg(QString::fromUtf8(condition));
    };
    // a column
    QTest::newRow("column, other case") << ids("Valor = 'DEMO'") << "1,2";
    QTest::newRow("column, blanks after the literal") << ids("Valor = 'demo   '") << "1,2";
    QTest::newRow("column, leading blanks count") << ids("Valor = '  DEMO'") << "3";
    // 'DÉMOS' equals no row, so only the 'DEMO' half selects 1 and 2.
    QTest::newRow("column, accents count") << ids("Valor = 'DEMO' OR Valor = 'DÉMOS'") << "1,2";
    // The accented literal in lower case finds only 4 'DÉMO', since case is ignored for É as well.
    // The accent keeps 1 and 2 out.
    QTest::newRow("column, accented capitals") << ids("Valor = 'démo '") << "4";
    QTest::newRow("column, literal first") << ids("'DEMO ' = Valor") << "1,2";
    QTest::newRow("column, not equal") << ids("Valor <> 'DEMO ' AND Id < 5") << "3,4";
    // 1 and 2 equal 'DEMO', and 3 starts with blanks, which sort before letters, so no row is
    // greater.
    QTest::newRow("column, greater ignores trailing blanks") << ids("Valor > 'DEMO' AND Id < 4") << "";
    // 4 'DÉMO' is the only row above 'DEMO': when the letters are equal, the accented form sorts
    // after.
    QTest::newRow("column, at most") << ids("Valor <= 'DEMO' AND Id < 5") << "1,2,3";
    // expressions: a function's result, two literals
    QTest::newRow("trimmed key") << ids("LTRIM(RTRIM(Valor)) = 'DEMO'") << "1,2,3";
    QTest::newRow("trimmed key, blanks after the literal") << ids("LTRIM(RTRIM(Valor)) ='demo '") << "1,2,3";
    // a trimmed key is also searched through the column's index: the same rows
    const auto keys = [](const char *condition) {
        return QStringLiteral("SELECT Id FROM Claves WHERE %1 ORDER BY Id").arg(QString::fromUtf8(condition));
    };
    QTest::newRow("trimmed code, blanks around, other case")
        << keys("LTRIM(RTRIM(Clave)) = 'ab12'") << "1,2,3";
    QTest::newRow("trimmed code, literal first") << keys("'AB12 ' = RTRIM(LTRIM(Clave))") << "1,2,3";
    // Codes 5 '' and 6 '   ' trim to empty and match. Code 7, which is NULL, does not.
    QTest::newRow("trimmed code, empty literal finds blank codes")
        << keys("LTRIM(RTRIM(Clave)) = ''") << "5,6";
    QTest::newRow("trimmed code, literal's leading blank counts")
        << keys("LTRIM(RTRIM(Clave)) = ' AB12'") << "";
    // 8 'Ñu' and 9 ' ñU ' both match: case is ignored for Ñ as for plain letters.
    QTest::newRow("trimmed code, accented capitals") << keys("LTRIM(RTRIM(Clave)) = 'ÑU'") << "8,9";
    // A comparison with NULL is unknown, and NOT keeps it unknown. So 7 stays out along with 1, 2
    // and 3, which are equal.
    QTest::newRow("trimmed code, negated: a missing code stays out")
        << keys("NOT LTRIM(RTRIM(Clave)) = 'AB12'") << "4,5,6,8,9,10";
    QTest::newRow("upper-cased column and a lower-case literal") << ids("UPPER(Valor) = 'demo'") << "1,2";
    // Row 2 keeps its trailing blanks, which the comparison ignores, and row 3 loses its leading
    // ones.
    QTest::newRow("left-trimmed column keeps its trailing blanks unseen")
        << ids("LTRIM(Valor) = 'Demo'") << "1,2,3";
    // Lowered 'abc' and 'ABC' are equal when case is ignored, so both 11 and 13 qualify.
    QTest::newRow("function results on both sides") << ids("LOWER(Valor) = UPPER('abc')") << "11,13";
    QTest::newRow("substring") << ids("SUBSTRING(Valor, 1, 1) = 'a'") << "11,13";
    QTest::newRow("two literals") << ids("'abc' = 'ABC  ' AND Id = 11") << "11";
    // The two literals differ by a leading blank, so the condition is false on every row.
    QTest::newRow("two literals, leading blank counts") << ids("' abc' = 'ABC' AND Id = 11") << "";
    QTest::newRow("in, column") << ids("Valor IN ('x', 'DEMO ')") << "1,2";
    // Of Ids 3, 4, 11, 12 and 13, 11 'abc' and 13 'ABC' equal 'abc', which leaves 3, 4 and 12.
    QTest::newRow("not in, column") << ids("Valor NOT IN ('demo', 'abc') AND Id > 2") << "3,4,12";
    QTest::newRow("in, expression") << ids("LTRIM(Valor) IN ('DEMO', 'b')") << "1,2,3,12";
    // Both bounds equal 'DEMO' once trailing blanks are ignored, so only rows equal to it fall
    // between them.
    QTest::newRow("between, column") << ids("Valor BETWEEN 'DEMO' AND 'DEMO '") << "1,2";
    QTest::newRow("between, expression") << ids("LTRIM(Valor) BETWEEN 'demo' AND 'DEMO'") << "1,2,3";
    QTest::newRow("searched case") << ids("CASE WHEN LTRIM(Valor) = 'DEMO' THEN 1 ELSE 0 END = 1") << "1,2,3";
    QTest::newRow("simple case of an expression")
        << ids("CASE LTRIM(RTRIM(Valor)) WHEN 'DEMO' THEN 1 ELSE 0 END = 1") << "1,2,3";
    // ordering, grouping and extremes of expressions
    QTest::newRow("order by an expression")
        << "SELECT Id FROM Textos WHERE Id IN (11, 12) ORDER BY LTRIM(Valor)"
        << "11,12";
    QTest::newRow("order by an expression, descending")
        << "SELECT Id FROM Textos WHERE Id IN (11, 12) ORDER BY UPPER(Valor) DESC"
        << "12,11";
    // Of 'abc', 'B' and 'ABC', the first and last are one value, which leaves two.
    QTest::newRow("distinct expressions")
        << "SELECT COUNT(*) FROM (SELECT DISTINCT LTRIM(Valor) AS V FROM Textos WHERE Id > 10) AS D"
        << "2";
    QTest::newRow("group by an expression") << "SELECT COUNT(*) FROM (SELECT RTRIM(Valor) AS V FROM Textos "
                                               "WHERE Id > 10 GROUP BY RTRIM(Valor)) AS G"
                                            << "2";
    // Over 'abc' and 'B', the case-insensitive minimum is 'abc' and the maximum is 'B'.
    QTest::newRow("min of an expression") << "SELECT MIN(LTRIM(Valor)) FROM Textos WHERE Id IN (11, 12)"
                                          << "abc";
    QTest::newRow("max of an expression") << "SELECT MAX(RTRIM(Valor)) FROM Textos WHERE Id IN (11, 12)"
                                          << "B";
}

void TestTextComparison::comparisons() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(firstColumn(query), expected);
}

// The order of SQL Server's Spanish case-insensitive collation: letters first, then
// accents; ñ after n; blanks, punctuation and digits before letters.
void TestTextComparison::spanishOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    // Ties in letters are broken by accent before Id. So 15 'alvarez' precedes 14 'Álvarez', and
    // 19 'Pinguino' precedes 18 'pingüino'. Only words that are also equal in accents fall back on
    // Id, as 3 'Córdoba' before 6 'CÓRDOBA' and 11 'Ávila' before 12 'Ávila '. 'nz' before 'Ñandú'
    // shows ñ sorting after every n word.
    QTest::newRow("order by") << "SELECT Palabra FROM Palabras ORDER BY Palabra, Id"
                              << QStringList{"",       " ",       " Ávila",  "~a",       "10",
                                             "a-z",    "alvarez", "Álvarez", "Avila",    "Ávila",
                                             "Ávila ", "cordoba", "Córdoba", "CÓRDOBA",  "Corrientes",
                                             "Muñiz",  "Muñoz",   "nandu",   "Nunez",    "Núñez",
                                             "nz",     "Ñandú",   "Ñu",      "Pinguino", "pingüino",
                                             "Zárate"};
    // Descending reverses the accent tie-break as well, so 'Córdoba' comes before 'cordoba'.
    QTest::newRow("order by, descending")
        << "SELECT Palabra FROM Palabras WHERE Id IN (3, 4, 5, 7, 8, 16) ORDER BY Palabra DESC"
        << QStringList{"Zárate", "Ñandú", "nandu", "Corrientes", "Córdoba", "cordoba"};
    QTest::newRow("min") << "SELECT MIN(Palabra) FROM Palabras WHERE Id IN (3, 4)" << QStringList{"Córdoba"};
    // Ñandú is the maximum of Ñandú, nz and Núñez because ñ follows n.
    QTest::newRow("max") << "SELECT MAX(Palabra) FROM Palabras WHERE Id IN (7, 20, 9)"
                         << QStringList{"Ñandú"};
    // Núñez and Nunez differ only in accents, and the accented one sorts higher.
    QTest::newRow("max, accents as a tie-break")
        << "SELECT MAX(Palabra) FROM Palabras WHERE Id IN (9, 10)" << QStringList{"Núñez"};
    // 5 'cordoba' is left out: its letters equal the lower bound 'Córdoba', but it sorts before it
    // for lack of accents. 6 'CÓRDOBA' differs from the bound only in case, so it is in.
    QTest::newRow("between")
        << "SELECT Palabra FROM Palabras WHERE Palabra BETWEEN 'Córdoba' AND 'Corrientes' ORDER BY Id"
        << QStringList{"Córdoba", "Corrientes", "CÓRDOBA"};
    // The n words 8, 9, 10 and 20 lie between the bounds. 'Ñandú' and 'Ñu' sort after 'ñ', and
    // 'Muñiz' and 'Muñoz' sort before 'n'.
    QTest::newRow("less than, ñ after n")
        << "SELECT Palabra FROM Palabras WHERE Palabra < 'ñ' AND Palabra > 'n' ORDER BY Id"
        << QStringList{"nandu", "Núñez", "Nunez", "nz"};
}

// The loop checks only as many rows as both lists have. The size comparison after it is what
// catches a missing or extra row.
void TestTextComparison::spanishOrder() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const QStringList values = firstColumnValues(query);
    // row by row, so that a failure names the first row out of place
    for (qsizetype i = 0; i < std::min(values.size(), expected.size()); ++i)
        QVERIFY2(values.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("row %1: '%2', expected '%3'\n%4")
                                .arg(i + 1)
                                .arg(values.at(i), expected.at(i), values.join(QStringLiteral("|")))));
    QCOMPARE(values.size(), expected.size());
}

// Each row holds a value, a LIKE pattern, an optional escape character and whether the value must
// match. In the C++ literals, a doubled backslash is one backslash in the value or pattern.
void TestTextComparison::likePatterns_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("escape"); // empty: no ESCAPE clause
    QTest::addColumn<bool>("matches");

    QTest::newRow("percent, any run") << "abcde"
                                      << "a%e"
                                      << "" << true;
    QTest::newRow("underscore, one character") << "abc"
                                               << "a_c"
                                               << "" << true;
    QTest::newRow("underscore, not two") << "abbc"
                                         << "a_c"
                                         << "" << false;
    QTest::newRow("case ignored") << "ÉCLAIR"
                                  << "éc%"
                                  << "" << true;
    QTest::newRow("accents count") << "eclair"
                                   << "éc%"
                                   << "" << false;
    QTest::newRow("ñ is a letter of its own") << "Ñandú"
                                              << "ñand_"
                                              << "" << true;
    QTest::newRow("backslash is a plain character") << "a\\b"
                                                    << "a\\b"
                                                    << "" << true;
    QTest::newRow("backslash escapes nothing") << "ab"
                                               << "a\\b"
                                               << "" << false;
    // The backslash is matched as itself, and the percent after it still takes any run, here
    // 'xyz'.
    QTest::newRow("backslash before a percent") << "a\\xyz"
                                                << "a\\%"
                                                << "" << true;
    QTest::newRow("percent in brackets is itself") << "5%"
                                                   << "5[%]"
                                                   << "" << true;
    QTest::newRow("percent in brackets, not a wildcard") << "55"
                                                         << "5[%]"
                                                         << "" << false;
    QTest::newRow("underscore in brackets is itself") << "a_b"
                                                      << "a[_]b"
                                                      << "" << true;
    QTest::newRow("underscore in brackets, not a wildcard") << "axb"
                                                            << "a[_]b"
                                                            << "" << false;
    QTest::newRow("set") << "b1"
                         << "[abc]1"
                         << "" << true;
    QTest::newRow("set, other letter") << "d1"
                                       << "[abc]1"
                                       << "" << false;
    QTest::newRow("range, other case") << "B1"
                                       << "[a-c]1"
                                       << "" << true;
    QTest::newRow("range, outside") << "d1"
                                    << "[a-c]1"
                                    << "" << false;
    QTest::newRow("negated set") << "b"
                                 << "[^a]"
                                 << "" << true;
    QTest::newRow("negated set, other case") << "A"
                                             << "[^a]"
                                             << "" << false;
    // An empty pair of brackets forms no set, and matches the two bracket characters themselves.
    QTest::newRow("empty brackets are themselves") << "[]"
                                                   << "[]"
                                                   << "" << true;
    QTest::newRow("unclosed bracket is itself") << "a[b"
                                                << "a[b"
                                                << "" << true;
    // '[[]' is a set holding only '[', so it matches the single '[' in the value.
    QTest::newRow("bracket in brackets") << "a[b"
                                         << "a[[]b"
                                         << "" << true;
    QTest::newRow("closing bracket alone") << "a]"
                                           << "a]"
                                           << "" << true;
    QTest::newRow("characters of regular expressions are plain") << "a.c+(x)$^|*"
                                                                 << "a.c+(x)$^|*"
                                                                 << "" << true;
    QTest::newRow("dot is no wildcard") << "abc"
                                        << "a.c"
                                        << "" << false;
    // A trailing blank in the pattern must be matched by the value. Trailing blanks in the value
    // alone are ignored, as the next row shows.
    QTest::newRow("trailing blank of the pattern counts") << "abc"
                                                          << "abc "
                                                          << "" << false;
    QTest::newRow("trailing blanks of the value do not") << "abc  "
                                                         << "abc"
                                                         << "" << true;
    QTest::newRow("trailing blank in both") << "abc "
                                            << "abc "
                                            << "" << true;
    QTest::newRow("leading blank counts") << " abc"
                                          << "abc"
                                          << "" << false;
    // With '!' as the escape character, '!%' is a literal percent.
    QTest::newRow("escape character") << "5%"
                                      << "5!%"
                                      << "!" << true;
    QTest::newRow("escape character, not a wildcard") << "55"
                                                      << "5!%"
                                                      << "!" << false;
}

// Runs each row twice, each time on Textos row 1 alone, so a match shows as exactly one row
// holding 1. The second form takes the pattern from a column value rather than from a literal in
// the statement.
void TestTextComparison::likePatterns() {
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, escape);
    QFETCH(bool, matches);

    // An empty escape adds no ESCAPE clause at all.
    const QString escapeClause =
        escape.isEmpty() ? QString() : QStringLiteral(" ESCAPE ") + sql::textLiteral(escape);
    // No match means no row, which firstColumn turns into an empty string.
    const QString expected = matches ? QStringLiteral("1") : QString();
    // pattern written in the statement
    QCOMPARE(firstColumn(QStringLiteral("SELECT 1 AS Si FROM Textos WHERE Id = 1 AND %1 LIKE %2%3")
                             .arg(sql::textLiteral(value), sql::textLiteral(pattern), escapeClause)),
             expected);
    // value and pattern read from a row
    QCOMPARE(firstColumn(QStringLiteral("SELECT 1 AS Si FROM (SELECT %1 AS V, %2 AS P) AS X WHERE V LIKE P%3")
                             .arg(sql::textLiteral(value), sql::textLiteral(pattern), escapeClause)),
             expected);
}

// Creates Patrones in the shared database, where it stays for the rest of the run. Its two
// patterns are '[ab]%' (starts with a or b) and 'd\%' (d, a plain backslash, then anything).
void TestTextComparison::likePatternHeldInAColumnOrBuilt() {
    m_connection->Execute(
        QStringLiteral("CREATE TABLE Patrones (Id int PRIMARY KEY, Patron varchar(20) NULL)\r\n"
                       "INSERT INTO Patrones VALUES (1, '[ab]%')\r\n"
                       "INSERT INTO Patrones VALUES (2, 'd\\%')"));
    // Only '[ab]%' matches, on 11 'abc', 12 'B' and 13 'ABC', with case ignored. No Valor has a
    // backslash after its d.
    QCOMPARE(firstColumn(QStringLiteral("SELECT T.Id FROM Textos T JOIN Patrones P ON T.Valor LIKE P.Patron "
                                        "ORDER BY T.Id")),
             QStringLiteral("11,12,13"));
    // The pattern built is %E[m]_. Rows 1, 2 and 3 end in emo (2's trailing blanks are ignored),
    // while 4 has É, which does not match E.
    QCOMPARE(firstColumn(QStringLiteral("SELECT Id FROM Textos WHERE Valor LIKE '%' + 'E' + '[m]' + '_' "
                                        "ORDER BY Id")),
             QStringLiteral("1,2,3"));
    // The value's backslash matches the pattern's plain backslash, and % takes 'xy'. '[ab]%' fails
    // on the leading d.
    QCOMPARE(firstColumn(QStringLiteral("SELECT P.Id FROM Patrones P WHERE 'd\\xy' LIKE P.Patron")),
             QStringLiteral("2"));
}

// Provides main without a GUI application. The .moc include supplies the meta-object code for a
// Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestTextComparison)
#include "TestTextComparison.moc"
