/*
 * Data-driven QtTest checks of the helpers that turn values and object names into SQL text: the
 * type-code classifiers, SQLValue, the quoted-text literal builder, numberText, stSTF, the
 * bracket, owner and connection strippers, and StripFileName. Each test slot is paired with a
 * _data slot that adds named rows. QtTest runs the slot once per row, and QFETCH reads that row's
 * columns. Some helpers change the caller's string or raise RuntimeError, so some rows also check
 * the argument after the call or expect an exception instead of a result.
 */
#include "data/ObjectNames.h"
#include "data/SqlLiterals.h"

#include "platform/core/RuntimeError.h"

#include "platform/sqldialect/TextLiteral.h"
#include <QTest>

using namespace vta;
using namespace vta::data;

class TestLiterals : public QObject {
    Q_OBJECT

private slots:
    void classifiers_data();
    void classifiers();
    void sqlValue_data();
    void sqlValue();
    void quotedTextNeverEndsEarly_data();
    void quotedTextNeverEndsEarly();
    void numberText_data();
    void numberText();
    void stSTF_data();
    void stSTF();
    void stSTFBeforeTheDotOfANameWithoutOne();
    void names_data();
    void names();
    void invalidNameParts();
    void stripOwnerChangesTheCallersName();
    void stripFileName_data();
    void stripFileName();
};

// Every code belongs to at most one group; the code is compared as text.
void TestLiterals::classifiers_data() {
    QTest::addColumn<Variant>("code");
    QTest::addColumn<QString>("group");

    // Rows are named after the group and the code, so a failing row names the code that was
    // misclassified.
    for (int code : {7, 133, 137, 134, 135, 64})
        QTest::addRow("date %d", code) << Variant(code) << "date";
    for (int code : {8, 201, 203, 200, 202, 130, 129})
        QTest::addRow("text %d", code) << Variant(code) << "text";
    for (int code : {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17})
        QTest::addRow("numeric %d", code) << Variant(code) << "numeric";
    QTest::newRow("currency") << Variant(6) << "currency";
    QTest::newRow("boolean") << Variant(11) << "boolean";
    QTest::newRow("binary is no group") << Variant(128) << "";
    QTest::newRow("zero") << Variant(0) << "";
    // A code given as the text "135" or the double 3.0 must classify like the integer. " 3"
    // matches nothing, so surrounding blanks are not trimmed before the comparison.
    QTest::newRow("text form of a code") << Variant("135") << "date";
    QTest::newRow("double form of a code") << Variant(3.0) << "numeric";
    QTest::newRow("blank around the text is another text") << Variant(" 3") << "";
    // Neither an empty nor a null Variant may fall in any group, and both must get an empty quote
    // from ADOComilla.
    QTest::newRow("Empty") << Variant() << "";
    QTest::newRow("Null") << Variant::null() << "";
}

void TestLiterals::classifiers() {
    QFETCH(Variant, code);
    QFETCH(QString, group);
    // Every classifier is checked on every row. A code must be accepted by the one classifier of
    // its group and rejected by the other four, and rows with an empty group expect all five to be
    // false.
    QCOMPARE(adodate(code), group == "date");
    QCOMPARE(ADOText(code), group == "text");
    QCOMPARE(ADONumeric(code), group == "numeric");
    QCOMPARE(ADOCurrency(code), group == "currency");
    QCOMPARE(ADOBoolean(code), group == "boolean");
    // ADOComilla must give a single quote for the date and text groups and an empty string for
    // every other row, including currency and boolean.
    QCOMPARE(ADOComilla(code), (group == "date" || group == "text") ? QString("'") : QString());
}

void TestLiterals::sqlValue_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    // The separator picks the form of the literal: "@" for a number, "'" for quoted text, "#" for
    // a date and an empty one for the bare value. A null becomes 0 only under "@"; under the other
    // three it is the unquoted word NULL.
    QTest::newRow("Null number is 0") << Variant::null() << "@"
                                      << "0";
    QTest::newRow("Null text is NULL without quotes") << Variant::null() << "'"
                                                      << "NULL";
    QTest::newRow("Null date is NULL") << Variant::null() << "#"
                                       << "NULL";
    QTest::newRow("Null without separator") << Variant::null() << ""
                                            << "NULL";
    QTest::newRow("decimal comma becomes a point") << Variant("12,5") << "@"
                                                   << "12.5";
    // Trailing fractional zeros are dropped, so "12.50" gives 12.5, as "3,50" does in numberText.
    QTest::newRow("decimal point stays") << Variant("12.50") << "@"
                                         << "12.5";
    QTest::newRow("double") << Variant(1234.25) << "@"
                            << "1234.25";
    // Numbers keep four decimals with rounding: 0.123456 is cut after 0.1234, and the next digit,
    // 5, rounds it up to 0.1235.
    QTest::newRow("currency precision") << Variant("0.123456") << "@"
                                        << "0.1235";
    // When a comma is present, points are read as thousands separators and the comma as the
    // decimal mark, so "1.234,56" gives 1234.56.
    QTest::newRow("thousands and decimal comma") << Variant("1.234,56") << "@"
                                                 << "1234.56";
    QTest::newRow("negative") << Variant("-7") << "@"
                              << "-7";
    // Any text that does not read wholly as a number collapses to 0 instead of passing through,
    // including an empty one or one carrying a second statement.
    QTest::newRow("letters in a number are 0") << Variant("12abc") << "@"
                                               << "0";
    QTest::newRow("empty number is 0") << Variant("") << "@"
                                       << "0";
    QTest::newRow("number cannot carry a statement") << Variant("1; DROP TABLE x") << "@"
                                                     << "0";
    QTest::newRow("text") << Variant("JUAN") << "'"
                          << "'JUAN'";
    // Quoted text doubles each inner single quote, so the value cannot close its literal early.
    // The closing-attempt row shows all four of its quotes doubled.
    QTest::newRow("inner quote doubled") << Variant("O'Brien") << "'"
                                         << "'O''Brien'";
    QTest::newRow("closing attempt") << Variant("x' OR '1'='1") << "'"
                                     << "'x'' OR ''1''=''1'";
    // Blanks are kept, and an empty text gives two quotes, unlike the number rows where empty
    // becomes 0.
    QTest::newRow("text keeps blanks") << Variant(" A ") << "'"
                                       << "' A '";
    QTest::newRow("empty text") << Variant("") << "'"
                                << "''";
    // Dates are written day/month/year with two-digit day and month, so 5 March 2024 gives
    // 05/03/2024. With "#" the date comes back with no delimiter; with "'" it is wrapped in
    // quotes.
    QTest::newRow("date with #") << Variant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "#"
                                 << "05/03/2024";
    QTest::newRow("date quoted") << Variant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "'"
                                 << "'05/03/2024'";
    // With no separator the value is only turned into text, so a quote inside it is neither
    // doubled nor removed.
    QTest::newRow("bare value") << Variant(42) << ""
                                << "42";
    QTest::newRow("bare text keeps its quote") << Variant("a'b") << ""
                                               << "a'b";
}

void TestLiterals::sqlValue() {
    QFETCH(Variant, value);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    // SQLValue returns a Variant, and its text form is what gets compared.
    QCOMPARE(SQLValue(value, separator).toString(), expected);
}

// Whatever the text, the literal is one string token: reading it back gives the text.
void TestLiterals::quotedTextNeverEndsEarly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one quote") << "'";
    QTest::newRow("two quotes") << "''";
    QTest::newRow("drop") << "'; DROP TABLE x --";
    QTest::newRow("tautology") << "' OR '1'='1";
    QTest::newRow("comment markers") << "/* -- */";
    QTest::newRow("unicode") << QString::fromUtf8("Peña ñandú – 東京 😀'");
    // Ten thousand quotes must yield a literal of 20002 characters: each quote doubled, plus the
    // two enclosing ones.
    QTest::newRow("long") << QString(10000, QChar('\''));
}

void TestLiterals::quotedTextNeverEndsEarly() {
    QFETCH(QString, text);
    const QString literal = vta::sql::textLiteral(text);
    QVERIFY(literal.startsWith('\'') && literal.endsWith('\''));
    QString inner = literal.mid(1, literal.size() - 2);
    // No lone quote inside: quotes come in pairs only.
    QVERIFY(!inner.replace("''", "").contains('\''));
    // The replace on the line above changed inner in place, so the body is taken again from
    // literal. Undoubling its quote pairs must give back the original text. For the one-quote row
    // the literal is four quotes, the body is two, and undoubling yields the single quote.
    QCOMPARE(literal.mid(1, literal.size() - 2).replace("''", "'"), text);
}

void TestLiterals::numberText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // numberText strips leading zeros and surrounding blanks, turns a decimal comma into a point
    // and drops trailing fractional zeros. Anything else, including a stray quote, becomes "0".
    QTest::newRow("leading zeros") << "0012"
                                   << "12";
    QTest::newRow("blanks") << "  7 "
                            << "7";
    QTest::newRow("not a number") << "ABC"
                                  << "0";
    QTest::newRow("decimal") << "3,50"
                             << "3.5";
    QTest::newRow("quote") << "1'"
                           << "0";
}

void TestLiterals::numberText() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(data::numberText(value), expected);
}

void TestLiterals::stSTF_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("part");
    QTest::addColumn<QString>("expected");
    // stSTF may change the name it is given, so nameAfter holds what the caller's variable must
    // contain after the call.
    QTest::addColumn<QString>("nameAfter");

    // With part true the result is the text after the dot, and with false the text before it. A
    // single dot leaves the caller's name untouched.
    QTest::newRow("after the dot") << "dbo.CLIENTES" << true << "CLIENTES"
                                   << "dbo.CLIENTES";
    QTest::newRow("before the dot") << "dbo.CLIENTES" << false << "dbo"
                                    << "dbo.CLIENTES";
    QTest::newRow("no dot, after") << "CLIENTES" << true << "CLIENTES"
                                   << "CLIENTES";
    // With two dots, the first part is removed from the caller's name itself, and the result is
    // that shortened name whichever part is asked for: base.dbo.CLIENTES gives dbo.CLIENTES in
    // both rows.
    QTest::newRow("two dots drop the first part") << "base.dbo.CLIENTES" << true << "dbo.CLIENTES"
                                                  << "dbo.CLIENTES";
    QTest::newRow("two dots, either part") << "base.dbo.CLIENTES" << false << "dbo.CLIENTES"
                                           << "dbo.CLIENTES";
    QTest::newRow("trailing dot") << "dbo." << true << ""
                                  << "dbo.";
}

void TestLiterals::stSTF() {
    QFETCH(QString, name);
    QFETCH(bool, part);
    QFETCH(QString, expected);
    QFETCH(QString, nameAfter);
    QCOMPARE(data::stSTF(name, part), expected);
    QCOMPARE(name, nameAfter);
}

// Asking for the part before the dot of a name without one must raise RuntimeError with
// InvalidProcedureCall. QFAIL is reached only if the call returns normally.
void TestLiterals::stSTFBeforeTheDotOfANameWithoutOne() {
    QString name = "CLIENTES";
    try {
        data::stSTF(name, false);
        QFAIL("no error raised");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.number(), errnum::InvalidProcedureCall);
    }
}

void TestLiterals::names_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // AddBrackets brackets a name that contains a blank, leaves an already bracketed name as it
    // is, and leaves names without blanks bare.
    QTest::newRow("brackets added for a blank") << "AddBrackets"
                                                << "Mis Datos"
                                                << "[Mis Datos]";
    QTest::newRow("brackets kept") << "AddBrackets"
                                   << "[Mis Datos]"
                                   << "[Mis Datos]";
    QTest::newRow("no blank, no brackets") << "AddBrackets"
                                           << "CLIENTES"
                                           << "CLIENTES";
    // The results match taking the text before "->" minus its last character: "CLIENTES " gives
    // CLIENTES, and "X" gives an empty name. With the arrow at the very start there is nothing to
    // drop, and invalidNameParts expects an error there.
    QTest::newRow("connection dropped") << "StripConnect"
                                        << "CLIENTES ->REMOTA"
                                        << "CLIENTES";
    QTest::newRow("no arrow") << "StripConnect"
                              << "CLIENTES"
                              << "CLIENTES";
    QTest::newRow("arrow after one character") << "StripConnect"
                                               << "X->R"
                                               << "";
    // StripBrackets removes the enclosing brackets, so "[]" gives an empty name. An unbracketed
    // name comes back unchanged.
    QTest::newRow("brackets stripped") << "StripBrackets"
                                       << "[Mis Datos]"
                                       << "Mis Datos";
    QTest::newRow("unbracketed unchanged") << "StripBrackets"
                                           << "CLIENTES"
                                           << "CLIENTES";
    QTest::newRow("empty brackets") << "StripBrackets"
                                    << "[]"
                                    << "";
    // StripOwner removes only the first dotted part, so a.b.c gives b.c.
    QTest::newRow("owner dropped") << "StripOwner"
                                   << "dbo.CLIENTES"
                                   << "CLIENTES";
    QTest::newRow("only the first part") << "StripOwner"
                                         << "a.b.c"
                                         << "b.c";
    QTest::newRow("no owner") << "StripOwner"
                              << "CLIENTES"
                              << "CLIENTES";
}

void TestLiterals::names() {
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // StripOwner rewrites the string it is given, as stripOwnerChangesTheCallersName checks, so it
    // is handed this copy instead of the fetched name.
    QString variable = name;
    if (operation == "AddBrackets")
        QCOMPARE(AddBrackets(name), expected);
    else if (operation == "StripConnect")
        QCOMPARE(StripConnect(name), expected);
    else if (operation == "StripBrackets")
        QCOMPARE(StripBrackets(name), expected);
    else
        QCOMPARE(StripOwner(variable), expected);
}

void TestLiterals::invalidNameParts() {
    // "->REMOTA" has nothing before its arrow, and "[" is a single character, too short to lose
    // both an opening and a closing bracket. Both must raise RuntimeError rather than return text.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, StripConnect("->REMOTA"));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, StripBrackets("["));
}

void TestLiterals::stripOwnerChangesTheCallersName() {
    // Besides returning the shortened name, StripOwner must leave it in the caller's variable.
    QString name = "dbo.CLIENTES";
    QCOMPARE(StripOwner(name), QString("CLIENTES"));
    QCOMPARE(name, QString("CLIENTES"));
}

void TestLiterals::stripFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    // StripFileName returns the folder without its last separator, whether that separator is a
    // backslash or a slash. A bare name or an empty path gives an empty folder.
    QTest::newRow("windows path") << "C:\\Datos\\base.mdb"
                                  << "C:\\Datos";
    QTest::newRow("drive root") << "C:\\base.mdb"
                                << "C:";
    QTest::newRow("bare name") << "base.mdb"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("linux path") << "/home/datos/base.db"
                                << "/home/datos";
    // Backslashes and slashes may be mixed; only the last one of either kind marks where the file
    // name starts.
    QTest::newRow("mixed, last separator wins") << "C:\\Datos/sub\\base.mdb"
                                                << "C:\\Datos/sub";
    // A path ending in a separator has an empty file name, so only that separator is removed.
    QTest::newRow("folder with trailing separator") << "/home/datos/"
                                                    << "/home/datos";
}

void TestLiterals::stripFileName() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(StripFileName(path), folder);
}

// Builds main with a core application and no GUI, and runs every private slot of TestLiterals.
QTEST_GUILESS_MAIN(TestLiterals)
#include "TestLiterals.moc"
