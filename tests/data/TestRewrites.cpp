/*
 * Data-driven QtTest checks of the SQL rewriting helpers. They cover the ASCII case-insensitive
 * word search, measured against QString's own search, and synonymsFor, which points shared tables
 * at their SS_ synonyms and removes @Admin_ markers. They also cover rewriteForExecution,
 * oracleDictionary (which turns SQL Server syntax into Oracle syntax), oracleScriptActions (which
 * splits a script into transaction and execute steps) and adaptarSqlFor (which rewrites by
 * connection string). Each test slot is paired with a _data slot of named rows, and the expected
 * strings spell out the exact blanks each rewrite leaves behind.
 */
#include "data/AsciiWords.h"
#include "data/OracleDialect.h"
#include "data/OracleScript.h"
#include "data/ScriptText.h"
#include "data/Synonyms.h"

#include <QTest>

using namespace vta::data;

// Registers OracleAction with Qt's meta-type system, so QList<OracleAction> can be a test column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(OracleAction)

class TestRewrites : public QObject {
    Q_OBJECT

private slots:
    void synonyms_data();
    void synonyms();
    void asciiWordIsFoundAsQtFindsItIgnoringCase_data();
    void asciiWordIsFoundAsQtFindsItIgnoringCase();
    void rewriteForExecution_data();
    void rewriteForExecution();
    void oracleDictionary_data();
    void oracleDictionary();
    void oracleDictionaryLeavesCutTextAlone_data();
    void oracleDictionaryLeavesCutTextAlone();
    void oracleScript_data();
    void oracleScript();
    void adaptarSql_data();
    void adaptarSql();
};

void TestRewrites::asciiWordIsFoundAsQtFindsItIgnoringCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("from");

    QTest::newRow("as written") << "SELECT * FROM MV_ASIENTOS"
                                << "MV_ASIENTOS" << 0;
    QTest::newRow("small letters") << "select * from mv_asientos a"
                                   << "MV_ASIENTOS" << 0;
    QTest::newRow("mixed, twice") << "x Ma_Cuentas y MA_CUENTAS"
                                  << "MA_CUENTAS" << 3;
    // Searching from index 1 skips a match at 0. In "Oracle;ORACLE" the hit is the second word at
    // 7, and "ORACLE;x" has no hit at all.
    QTest::newRow("at the start, searched from 1") << "Oracle;ORACLE"
                                                   << "ORACLE" << 1;
    QTest::newRow("at the start, searched from 1, once") << "ORACLE;x"
                                                         << "ORACLE" << 1;
    // A word longer than the text left to search is no match, even when the text ends with the
    // word's first characters.
    QTest::newRow("cut at the end") << "FROM V_TA_CAJA"
                                    << "V_TA_CAJAS" << 0;
    // The partial "@Admi" before the real match must not make the search lose its place; the hit
    // is at 6.
    QTest::newRow("a near miss before the match") << "@Admi @admin_X"
                                                  << "@Admin_" << 0;
    QTest::newRow("none") << "SELECT 1"
                          << "DELETE" << 0;
    QTest::newRow("empty text") << ""
                                << "DROP" << 0;
    // The non-ASCII rows pin the ASCII search to Qt's case folding. The expected value is whatever
    // QString::indexOf and contains return for a long s, a Kelvin sign, a Cyrillic A and accented
    // letters.
    QTest::newRow("long s folds to s") << QString::fromUtf8("mv_a\u017Fientos") << "MV_ASIENTOS" << 0;
    QTest::newRow("kelvin sign folds to k") << QString::fromUtf8("TAS\u212A") << "task" << 0;
    QTest::newRow("a Cyrillic A is no A")
        << QString::fromUtf8("\u0410C_CUENTASDIARIO") << "AC_CUENTASDIARIO" << 0;
    QTest::newRow("accented letters are no match")
        << QString::fromUtf8("dél\u00C9te DELETE") << "DELETE" << 0;
}

// The statements' table names are searched for on every lookup without Qt's folding of each
// character; what is found must not change.
void TestRewrites::asciiWordIsFoundAsQtFindsItIgnoringCase() {
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, from);

    // The word is converted to Latin-1 and kept in this byte array, so the QLatin1StringView built
    // from it points at storage that lives through both calls.
    const QByteArray latin1 = word.toLatin1();
    // Both the index from the given start and the yes/no search must agree with QString's
    // case-insensitive search.
    QCOMPARE(indexOfAsciiWord(text, QLatin1StringView(latin1), from),
             text.indexOf(word, from, Qt::CaseInsensitive));
    QCOMPARE(containsAsciiWord(text, QLatin1StringView(latin1)), text.contains(word, Qt::CaseInsensitive));
}

void TestRewrites::synonyms_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("confidential");
    QTest::addColumn<QString>("expected");

    // For a user who is not the administrator, MA_CUENTAS becomes SS_MA_CUENTAS; the administrator
    // keeps the table name.
    const QString cuentas = "SELECT * FROM MA_CUENTAS WHERE c=1";
    QTest::newRow("shared table for a user")
        << cuentas << false << false << "SELECT * FROM SS_MA_CUENTAS WHERE c=1";
    QTest::newRow("own table for the administrator") << cuentas << true << false << cuentas;
    QTest::newRow("any case") << "select * from ma_cuentas where c=1" << false << false
                              << "select * from SS_MA_CUENTAS where c=1";
    // A table name at the very start of the statement, with nothing before it, is left alone.
    QTest::newRow("at the very start it stays") << "MA_CUENTAS x" << false << false << "MA_CUENTAS x";
    QTest::newRow("in parentheses") << "SELECT (MA_CUENTAS ) FROM t" << false << false
                                    << "SELECT (SS_MA_CUENTAS ) FROM t";
    // Names are replaced wherever they follow a blank, comma, opening parenthesis or brace,
    // including where they qualify a column.
    QTest::newRow("qualified columns")
        << "SELECT MA_CUENTAS.a,MA_CUENTAS.b FROM x,(MA_CUENTAS.c) {MA_CUENTAS.d}" << false << false
        << "SELECT SS_MA_CUENTAS.a,SS_MA_CUENTAS.b FROM x,(SS_MA_CUENTAS.c) {SS_MA_CUENTAS.d}";
    // An @Admin_ marker, in any case, is removed, and the name after it keeps pointing at the own
    // table. This holds for users and the administrator alike, and also before names that have no
    // synonym.
    QTest::newRow("marked reference stays on the own table")
        << "SELECT * FROM @Admin_MA_CUENTAS" << false << false << "SELECT * FROM MA_CUENTAS";
    QTest::newRow("marker removed for the administrator")
        << "SELECT * FROM @ADMIN_MA_CUENTAS" << true << false << "SELECT * FROM MA_CUENTAS";
    QTest::newRow("other markers removed")
        << "SELECT * FROM @Admin_CLIENTES " << false << false << "SELECT * FROM CLIENTES ";
    QTest::newRow("deposits and families")
        << "SELECT * FROM V_TA_DEPOSITO , V_TA_FAMILIAS WHERE 1=1" << false << false
        << "SELECT * FROM SS_V_TA_DEPOSITO , SS_V_TA_FAMILIAS WHERE 1=1";
    QTest::newRow("cash desks qualified") << "SELECT V_TA_CAJAS.x FROM V_TA_CAJAS " << false << false
                                          << "SELECT SS_V_TA_CAJAS.x FROM SS_V_TA_CAJAS ";
    // AC_CUENTASDIARIO_CCOSTO maps to SS_AC_CUENTAS_DIARIO_CCOSTO with an extra underscore, and
    // the shorter AC_CUENTASDIARIO inside it is not replaced a second time.
    QTest::newRow("cost-centre diary has its own spelling")
        << "SELECT * FROM AC_CUENTASDIARIO_CCOSTO , AC_CUENTASDIARIO WHERE 1=1" << false << false
        << "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO , SS_AC_CUENTASDIARIO WHERE 1=1";
    // When MV_ASIENTOS appears and confidential is false, only markers are removed, and MA_CUENTAS
    // in the same statement is not replaced either. With confidential true, both become synonyms.
    QTest::newRow("entries without confidentiality: markers only")
        << "SELECT * FROM MV_ASIENTOS , MA_CUENTAS , @Admin_X " << false << false
        << "SELECT * FROM MV_ASIENTOS , MA_CUENTAS , X ";
    QTest::newRow("entries with confidentiality") << "SELECT * FROM MV_ASIENTOS , MA_CUENTAS " << false
                                                  << true << "SELECT * FROM SS_MV_ASIENTOS , SS_MA_CUENTAS ";
    // A name already prefixed with SS_ is not prefixed again.
    QTest::newRow("a synonym already written stays")
        << "SELECT * FROM SS_MA_CUENTAS " << false << false << "SELECT * FROM SS_MA_CUENTAS ";
    // Text inside quotes is kept as written, while the same name outside the quotes is still
    // replaced.
    QTest::newRow("values typed by the operator are not rewritten")
        << "UPDATE T SET n=' MA_CUENTAS @Admin_x' WHERE MA_CUENTAS.a=1" << false << false
        << "UPDATE T SET n=' MA_CUENTAS @Admin_x' WHERE SS_MA_CUENTAS.a=1";
}

void TestRewrites::synonyms() {
    QFETCH(QString, sql);
    QFETCH(bool, admin);
    QFETCH(bool, confidential);
    QFETCH(QString, expected);
    QCOMPARE(synonymsFor(sql, admin, confidential), expected);
}

void TestRewrites::rewriteForExecution_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("expected");

    QTest::newRow("marker removed") << "SELECT * FROM @Admin_CLIENTES" << false << "SELECT * FROM CLIENTES";
    QTest::newRow("plain statements keep the shared tables")
        << "SELECT * FROM MA_CUENTAS WHERE 1=1" << false << "SELECT * FROM MA_CUENTAS WHERE 1=1";
    // A DROP and CREATE of a view go through the synonyms for a user who is not the administrator.
    // A marker in the statement, or a DELETE alongside them, leaves only the marker removal.
    QTest::newRow("create and drop go through the synonyms")
        << "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE 1=1" << false
        << "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM SS_MA_CUENTAS WHERE 1=1";
    QTest::newRow("create and drop for the administrator")
        << "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE 1=1" << true
        << "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS WHERE 1=1";
    QTest::newRow("marked create and drop: markers only")
        << "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS , @ADMIN_X " << false
        << "DROP VIEW V1 CREATE VIEW V1 AS SELECT * FROM MA_CUENTAS , X ";
    QTest::newRow("create, drop and delete unchanged")
        << "DROP TABLE T CREATE TABLE T (a int) DELETE FROM MA_CUENTAS WHERE 1=1" << false
        << "DROP TABLE T CREATE TABLE T (a int) DELETE FROM MA_CUENTAS WHERE 1=1";
    QTest::newRow("create, drop, delete and a marker")
        << "drop table t create table t (a int) delete from @admin_T" << false
        << "drop table t create table t (a int) delete from T";
}

void TestRewrites::rewriteForExecution() {
    QFETCH(QString, sql);
    QFETCH(bool, admin);
    QFETCH(QString, expected);
    // Every row passes confidential as false.
    QCOMPARE(vta::data::rewriteForExecution(sql, admin, false), expected);
}

void TestRewrites::oracleDictionary_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // Quoted day/month/year dates, with or without hours and minutes, and #d/m/y# dates become
    // TO_DATE calls with a matching format mask.
    QTest::newRow("date literal") << "SELECT * FROM T WHERE F = '31/12/2024'"
                                  << "SELECT * FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')";
    QTest::newRow("date with time") << "UPDATE T SET F='01/02/2024 10:30'"
                                    << "UPDATE T SET F=TO_DATE('01/02/2024 10:30','DD/MM/YYYY HH24:MI')";
    QTest::newRow("hash date") << "SELECT * FROM T WHERE F = #5/3/2024# "
                               << "SELECT * FROM T WHERE F = TO_DATE('5/3/2024','DD/MM/YYYY') ";
    // Comparisons with an empty string become IS NULL or IS NOT NULL, since Oracle treats an empty
    // string as null. The extra blanks in the expected text are what the rewrite leaves.
    QTest::newRow("empty string comparison")
        << "SELECT * FROM T WHERE a = '' AND b='' AND c <> ''"
        << "SELECT * FROM T WHERE a  IS NULL  AND b IS NULL  AND c  IS NOT NULL ";
    // CONVERT to NVARCHAR with style 103 becomes TO_CHAR with a DD/MM/YYYY mask, without a style
    // it becomes plain TO_CHAR, and CONVERT to INT becomes TO_NUMBER.
    QTest::newRow("convert style 103") << "SELECT CONVERT(NVARCHAR(10), F, 103) FROM T"
                                       << "SELECT TO_CHAR(F,'DD/MM/YYYY') FROM T";
    QTest::newRow("convert to text") << "SELECT CONVERT(NVARCHAR, n) FROM T"
                                     << "SELECT TO_CHAR(n) FROM T";
    QTest::newRow("convert to int") << "SELECT CONVERT(INT, c) FROM T"
                                    << "SELECT TO_NUMBER(c) FROM T";
    // CHARINDEX takes the searched-for text first and INSTR takes it second, so the two arguments
    // change places.
    QTest::newRow("charindex swaps its arguments") << "SELECT Charindex('-', c) FROM T"
                                                   << "SELECT INSTR(c, '-') FROM T";
    QTest::newRow("len") << "SELECT LEN(c) FROM T"
                         << "SELECT LENGTH(c) FROM T";
    // LEN is renamed only when it is written as a call; a bare column named len stays.
    QTest::newRow("a column called len stays") << "SELECT len FROM T"
                                               << "SELECT len FROM T";
    // Square brackets become double quotes. The dbo. owner and the with(nolock) hint are dropped,
    // leaving a doubled blank where the hint was.
    QTest::newRow("brackets") << "SELECT [Mis Datos] FROM [T]"
                              << "SELECT \"Mis Datos\" FROM \"T\"";
    QTest::newRow("hint and owner dropped") << "SELECT * FROM dbo.T with(nolock) WHERE 1=1"
                                            << "SELECT * FROM T  WHERE 1=1";
    QTest::newRow("isnull and getdate") << "SELECT ISNULL(a,0), GETDATE() FROM T"
                                        << "SELECT NVL(a,0), SYSDATE FROM T";
    // TOP n is moved out: the query, ORDER BY included, becomes a subquery filtered by ROWNUM <=
    // n, so rows are limited after ordering. Inside EXISTS the same wrapping happens in place.
    QTest::newRow("top with order by")
        << "SELECT TOP 10 * FROM T WHERE a=1 ORDER BY b"
        << "SELECT * FROM (SELECT * FROM T WHERE a=1 ORDER BY b) WHERE ROWNUM <= 10";
    QTest::newRow("top in a subquery")
        << "SELECT * FROM A WHERE EXISTS (SELECT TOP 1 * FROM B)"
        << "SELECT * FROM A WHERE EXISTS (SELECT * FROM (SELECT * FROM B) WHERE "
           "ROWNUM <= 1)";
    // Nothing inside a quoted literal is translated.
    QTest::newRow("literals are left alone") << "UPDATE T SET a='[x] LEN( with(nolock) dbo.y'"
                                             << "UPDATE T SET a='[x] LEN( with(nolock) dbo.y'";
}

void TestRewrites::oracleDictionary() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(vta::data::oracleDictionary(sql), expected);
}

// A statement cut short (a call without its ")", an open bracket or quote) comes back as
// written instead of being read past its end.
void TestRewrites::oracleDictionaryLeavesCutTextAlone_data() {
    QTest::addColumn<QString>("sql");
    // Each text ends inside a call, hint, bracket or quote, or has unmatched parentheses.
    for (const char *text : {"SELECT CONVERT(INT, x", "SELECT CHARINDEX('a', b", "SELECT GETDATE(",
                             "SELECT * FROM T with(", "SELECT TOP (5", "SELECT TOP", "SELECT LEN(",
                             "SELECT [abc", "SELECT 'abc", "CONVERT(", "(((", ")))"})
        QTest::newRow(text) << QString(text);
}

void TestRewrites::oracleDictionaryLeavesCutTextAlone() {
    QFETCH(QString, sql);
    QCOMPARE(vta::data::oracleDictionary(sql), sql);
    // The script splitter must also cope with such text, yielding at most one action.
    QVERIFY(oracleScriptActions(sql).size() <= 1);
}

void TestRewrites::oracleScript_data() {
    using K = OracleAction::Kind;
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<OracleAction>>("expected");

    // Lines may be split by CR alone, and blank lines are dropped. BEGIN TRANSACTION and COMMIT
    // TRANSACTION become actions without SQL, and each statement becomes an Execute action.
    QTest::newRow("transaction script")
        << "BEGIN TRANSACTION \r\r\rINSERT INTO T (a) VALUES (1)\rUPDATE T SET a=2\r\rCOMMIT TRANSACTION"
        << QList<OracleAction>{{K::Begin, {}},
                               {K::Execute, "INSERT INTO T (a) VALUES (1)"},
                               {K::Execute, "UPDATE T SET a=2"},
                               {K::Commit, {}}};
    // SET NOCOUNT lines and GO separators produce no action, and BEGIN TRANS and ROLLBACK TRANS
    // are accepted as short spellings.
    QTest::newRow("nocount, go and short spellings")
        << "SET NOCOUNT ON\nBEGIN TRANS\nDELETE FROM T\nGO\nROLLBACK TRANS\nSET NOCOUNT OFF"
        << QList<OracleAction>{{K::Begin, {}}, {K::Execute, "DELETE FROM T"}, {K::Rollback, {}}};
    // The IF NOT EXISTS test is dropped, and only the statement it guards is kept.
    QTest::newRow("if not exists has no counterpart")
        << "IF NOT EXISTS (SELECT * FROM X) CREATE TABLE X (a int)"
        << QList<OracleAction>{{K::Execute, "CREATE TABLE X (a int)"}};
    // Keywords inside a quoted value, or inside a longer name such as LAST_UPDATE, do not split
    // the statement.
    QTest::newRow("keywords inside values and names do not cut")
        << "UPDATE T SET LAST_UPDATE='INSERT DELETE COMMIT' WHERE a=1"
        << QList<OracleAction>{{K::Execute, "UPDATE T SET LAST_UPDATE='INSERT DELETE COMMIT' WHERE a=1"}};
    QTest::newRow("a plain select is kept")
        << "SELECT * FROM T" << QList<OracleAction>{{K::Execute, "SELECT * FROM T"}};
    // Execute actions carry the statement already passed through the Oracle translation, with
    // brackets and date literals converted.
    QTest::newRow("statements are translated")
        << "INSERT INTO [T] (a) VALUES ('31/12/2024')"
        << QList<OracleAction>{
               {K::Execute, "INSERT INTO \"T\" (a) VALUES (TO_DATE('31/12/2024','DD/MM/YYYY'))"}};
    // A script of only blanks, line breaks and GO gives no actions.
    QTest::newRow("empty script") << "  \r\n GO " << QList<OracleAction>{};
    // GO is recognised only as a whole word, so GOAL neither splits the statement nor is dropped.
    QTest::newRow("a word containing go stays")
        << "UPDATE T SET a=1 WHERE GOAL=2"
        << QList<OracleAction>{{K::Execute, "UPDATE T SET a=1 WHERE GOAL=2"}};
}

void TestRewrites::oracleScript() {
    QFETCH(QString, script);
    QFETCH(QList<OracleAction>, expected);
    const QList<OracleAction> actions = oracleScriptActions(script);
    // Sizes are compared first, so the loop below never indexes past the end of expected.
    QCOMPARE(actions.size(), expected.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // The kinds are compared as integers, so QCOMPARE can compare them and print them on
        // failure.
        QCOMPARE(int(actions[i].kind), int(expected[i].kind));
        QCOMPARE(actions[i].sql, expected[i].sql);
    }
}

void TestRewrites::adaptarSql_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("expected");

    // The Oracle case is chosen from the provider named in the connection string. Any other
    // provider, here the SQLOLEDB one, leaves the text unchanged.
    const QString oracle = "Provider=OraOLEDB.Oracle.1;Data Source=X;";
    const QString sqlServer = "PROVIDER=SQLOLEDB;Server=S;";
    // On Oracle, "top n *" becomes a ROWNUM <= n condition appended to the statement, with the
    // extra blanks shown. A TOP without a star is not rewritten.
    QTest::newRow("top ten on oracle")
        << "select top 10 * from T" << oracle << "select  *  from T WHERE ROWNUM <=  10 ";
    // A text that is just LEN, in either case, becomes LENGTH; other function names stay.
    QTest::newRow("len on oracle") << "LEN" << oracle << "LENGTH";
    QTest::newRow("len lower case") << "len" << oracle << "LENGTH";
    QTest::newRow("other function") << "SUBSTRING" << oracle << "SUBSTRING";
    QTest::newRow("no top") << "select * from T" << oracle << "select * from T";
    QTest::newRow("top without a star stays")
        << "select top 10 a from T" << oracle << "select top 10 a from T";
    QTest::newRow("sql server unchanged")
        << "select top 10 * from T" << sqlServer << "select top 10 * from T";
    QTest::newRow("len on sql server") << "LEN" << sqlServer << "LEN";
}

void TestRewrites::adaptarSql() {
    QFETCH(QString, text);
    QFETCH(QString, connection);
    QFETCH(QString, expected);
    QCOMPARE(adaptarSqlFor(text, connection), expected);
}

// Builds main with a core application and no GUI, and runs every private slot of TestRewrites.
QTEST_GUILESS_MAIN(TestRewrites)
#include "TestRewrites.moc"
