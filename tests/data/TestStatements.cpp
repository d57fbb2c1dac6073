/*
 * Pins the exact SQL text and connection strings the data layer builds, using Qt Test data-driven
 * rows. Each *_data slot declares columns and named rows, and the matching slot fetches one row at
 * a time and compares the builder's output with the expected string character for character,
 * blanks included. Type codes are passed as Variant values, either as numbers or as text. The same
 * code can give different spacing or quoting in different builders. The connection-string rows
 * also parse what was written through ado::ConnectionString, so writing and reading back are
 * checked together.
 */
#include "data/ConnectionStrings.h"
#include "data/LookupStatements.h"
#include "data/ScriptText.h"

#include "platform/ado/ConnectionString.h"

#include <QTest>

using namespace vta;
using namespace vta::data;

class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void existeEnTabla_data();
    void existeEnTabla();
    void existeEnTablaST_data();
    void existeEnTablaST();
    void datosTabla_data();
    void datosTabla();
    void maxAndMin();
    void articlesWithoutLeadingZero();
    void serverConnectionString_data();
    void serverConnectionString();
    void localConnectionString();
    void connectionStringValuesReadBackAsWritten_data();
    void connectionStringValuesReadBackAsWritten();
    void addField_data();
    void addField();
    void scriptBatch_data();
    void scriptBatch();
    void armarInsert();
    void formats();
};

void TestStatements::existeEnTabla_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");

    // Shared prefix for the non-text rows. Text-key rows have two blanks after TOP 1, so they
    // spell their expected string out in full.
    const QString head = "SELECT TOP 1 * FROM T with(nolock)  WHERE ";
    // The column is trimmed inside SQL with LTRIM(RTRIM()), and the literal itself is trimmed too:
    // " A1 " becomes 'A1'.
    QTest::newRow("text key trimmed on both sides")
        << " A1 " << Variant(8) << ""
        << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='A1'";
    // The code given as the text "8" selects the same branch as the number 8, and the single quote
    // is doubled inside the literal.
    QTest::newRow("text key with a quote")
        << "O'Brien" << Variant("8") << ""
        << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='O''Brien'";
    // Every quote is doubled, so the whole input stays one literal compared against the column
    // rather than becoming extra conditions.
    QTest::newRow("hostile text key")
        << "x' OR '1'='1" << Variant(8) << ""
        << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(C)) ='x'' OR ''1''=''1'";
    // Only the outer blanks are removed; the quotes the caller wrote are kept, since this branch
    // adds none of its own.
    QTest::newRow("date key as given, trimmed")
        << " '2024-01-31' " << Variant(7) << "" << head + "C = '2024-01-31' ";
    // The key is read as a number and written back, so leading zeros vanish: "0012" gives 12.
    QTest::newRow("numeric key written back") << "0012" << Variant(3) << "" << head + "C = 12";
    // A comma is accepted as the decimal separator and a point is written: "1,50" gives 1.5.
    QTest::newRow("double key") << "1,50" << Variant(5) << "" << head + "C = 1.5";
    QTest::newRow("letters with a numeric code are 0") << "ABC" << Variant(4) << "" << head + "C = 0";
    // Text that does not read as a number becomes 0, so nothing after the digits reaches the
    // statement.
    QTest::newRow("numeric key cannot carry a statement")
        << "1; DROP TABLE T" << Variant(3) << "" << head + "C = 0";
    // This code passes the value through unquoted and untouched.
    QTest::newRow("other key as given") << "X" << Variant(11) << "" << head + "C = X";
    // A non-empty condition takes the key's place entirely, and the prefix goes back to a single
    // blank after TOP 1.
    QTest::newRow("condition replaces the key") << "ignored" << Variant(8) << "a=1"
                                                << "SELECT TOP 1 * FROM T with(nolock)  WHERE a=1";
    // A condition beginning with WHERE still gets the builder's own WHERE in front, while the next
    // row, with WHERE later in the text, gets none; both outputs are pinned as produced.
    QTest::newRow("condition starting with WHERE still gets one")
        << "" << Variant(8) << "WHERE a=1"
        << "SELECT TOP 1 * FROM T with(nolock)  WHERE WHERE a=1";
    QTest::newRow("condition holding WHERE") << "" << Variant(8) << "x WHERE a=1"
                                             << "SELECT TOP 1 * FROM T with(nolock)  x WHERE a=1";
}

void TestStatements::existeEnTabla() {
    QFETCH(QString, value);
    QFETCH(Variant, type);
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    // Table T and column C are the same for every row, so only the key, the type code and the
    // condition vary.
    QCOMPARE(existeEnTablaSql("T", value, "C", type, condition), expected);
}

void TestStatements::existeEnTablaST_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");

    // Unlike existeEnTablaSql, this variant keeps the blanks of a text key and leaves out TOP 1;
    // three blanks separate the hint from WHERE.
    QTest::newRow("text key untrimmed") << " A1 " << Variant(8) << ""
                                        << "SELECT * FROM T with(nolock)   WHERE C =' A1 '";
    QTest::newRow("quote doubled") << "a'b" << Variant(8) << ""
                                   << "SELECT * FROM T with(nolock)   WHERE C ='a''b'";
    // Numbers are normalised as in the other builder: "007" gives 7.
    QTest::newRow("number") << "007" << Variant(3) << ""
                            << "SELECT * FROM T with(nolock)   WHERE C = 7";
    QTest::newRow("condition") << "" << Variant(8) << "a=1"
                               << "SELECT * FROM T with(nolock)   WHERE a=1";
}

void TestStatements::existeEnTablaST() {
    QFETCH(QString, value);
    QFETCH(Variant, type);
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    QCOMPARE(existeEnTablaStSql("T", value, "C", type, condition), expected);
}

void TestStatements::datosTabla_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("expected");

    // Here the text literal is followed by a blank, and LTRIM(RTRIM()) on the column appears only
    // when the trim flag is true.
    const QString head = "SELECT TOP 1 * FROM T with(nolock)  WHERE ";
    QTest::newRow("trimmed text key") << " A " << Variant(8) << "" << true << head + "LTRIM(RTRIM(C)) ='A' ";
    // A single quote as the type code also selects text quoting; with trim false the column is
    // compared as it is.
    QTest::newRow("quote code means text") << "A" << Variant("'") << "" << false << head + "C ='A' ";
    QTest::newRow("untrimmed text key with quote")
        << " a'b " << Variant(8) << "" << false << head + "C =' a''b ' ";
    // Dates are trimmed and written between # signs instead of quotes.
    QTest::newRow("date key between hashes")
        << " 05/03/2024 " << Variant(7) << "" << true << head + "C = #05/03/2024# ";
    QTest::newRow("number key") << "010" << Variant(3) << "" << true << head + "C = 10";
    QTest::newRow("other key") << "1" << Variant(2) << "" << true << head + "C = 1";
    // The condition is trimmed and joined to the key test with AND; the literal's trailing blank
    // stays, which gives two blanks before AND.
    QTest::newRow("condition is added")
        << "A" << Variant(8) << "  Baja=0 " << true << head + "LTRIM(RTRIM(C)) ='A'  AND Baja=0";
}

void TestStatements::datosTabla() {
    QFETCH(QString, value);
    QFETCH(Variant, type);
    QFETCH(QString, condition);
    QFETCH(bool, trim);
    QFETCH(QString, expected);
    QCOMPARE(datosTablaSql("T", value, "C", type, condition, trim), expected);
}

void TestStatements::maxAndMin() {
    // An empty or blank-only condition adds no WHERE, and a condition is trimmed before it is
    // appended. Only the minimum query carries the with(nolock) hint.
    QCOMPARE(buscaMaximoSql("T", "C", ""), QString("SELECT MAX(C) AS MAYOR FROM T"));
    QCOMPARE(buscaMaximoSql("T", "C", "  a=1 "), QString("SELECT MAX(C) AS MAYOR FROM T WHERE a=1"));
    QCOMPARE(buscaMaximoSql("T", "C", "   "), QString("SELECT MAX(C) AS MAYOR FROM T"));
    QCOMPARE(buscaMinimoSql("T", "C", ""), QString("SELECT MIN(C) AS MENOR FROM T  with(nolock) "));
    QCOMPARE(buscaMinimoSql("T", "C", "a=1"),
             QString("SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE a=1"));
}

void TestStatements::articlesWithoutLeadingZero() {
    // With no condition the clause keeps its leading blank; otherwise it is joined to the
    // condition with a lower-case and.
    QCOMPARE(articlesWithoutLeadingZeroCondition(""), QString(" substring(ltrim(idarticulo),1,1)<>'0'"));
    QCOMPARE(articlesWithoutLeadingZeroCondition("a=1"),
             QString("a=1 and substring(ltrim(idarticulo),1,1)<>'0'"));
}

void TestStatements::serverConnectionString_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("extended");
    QTest::addColumn<QString>("expected");

    // The password and extension follow fixed keys, and Database keeps its blank before the equals
    // sign.
    QTest::newRow("sql server") << "SRV"
                                << ""
                                << "PROVIDER=SQLOLEDB;Server=SRV;Database =DB;UId=sa;Pwd=pw;";
    QTest::newRow("sql server with extension")
        << "SRV"
        << "App=X;"
        << "PROVIDER=SQLOLEDB;Server=SRV;Database =DB;UId=sa;Pwd=pw;App=X;";
    // A server name containing # picks the Oracle provider. That form takes the database as Data
    // Source, leaves out the server name and ignores the extension.
    QTest::newRow("oracle ignores the extension")
        << "ORA#"
        << "App=X;"
        << "Provider=OraOLEDB.Oracle.1;Data Source=DB;User Id=sa;Password=pw;";
    QTest::newRow("a # anywhere is oracle") << "O#RA"
                                            << ""
                                            << "Provider=OraOLEDB.Oracle.1;Data Source=DB;User "
                                               "Id=sa;Password=pw;";
}

void TestStatements::serverConnectionString() {
    QFETCH(QString, server);
    QFETCH(QString, extended);
    QFETCH(QString, expected);
    // Database, user and password are fixed, so each row varies only the server and the extension.
    QCOMPARE(data::serverConnectionString(server, "DB", "sa", "pw", extended), expected);
}

void TestStatements::localConnectionString() {
    // The key names for user and password are passed in rather than chosen by the function; the
    // empty last argument adds nothing after the password.
    QCOMPARE(
        data::localConnectionString(kProveedorJet40, "/d/base.mdb", "User ID", "Password", "admin", "x", ""),
        QString("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/d/base.mdb;User ID=admin;Password=x;"));
}

void TestStatements::connectionStringValuesReadBackAsWritten_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written"); // how the password is written in the string
    QTest::newRow("plain") << "clave"
                           << "Pwd=clave;";
    // A semicolon in the value makes the writer wrap it in braces.
    QTest::newRow("semicolon") << "a;b"
                               << "Pwd={a;b};";
    // An equals sign is written bare and still reads back whole.
    QTest::newRow("equals sign") << "a=b"
                                 << "Pwd=a=b;";
    // A leading opening brace forces braces around the value but is not itself doubled: "{a"
    // becomes {{a}.
    QTest::newRow("opening brace") << "{a"
                                   << "Pwd={{a};";
    // Inside braces each closing brace is doubled: "a}" becomes {a}}}, where the last brace closes
    // the value.
    QTest::newRow("closing brace") << "a}"
                                   << "Pwd={a}}};";
    QTest::newRow("doubled closing brace") << "}}"
                                           << "Pwd={}}}}};";
    QTest::newRow("all of them") << ";={}"
                                 << "Pwd={;={}}};";
    // Blanks at either end force braces, and the parsed value keeps them.
    QTest::newRow("blanks at the ends") << " a b "
                                        << "Pwd={ a b };";
    // A leading quote, single or double, forces braces; a quote further in, as in O'Brien, does
    // not.
    QTest::newRow("quote at the start") << "'a'"
                                        << "Pwd={'a'};";
    QTest::newRow("double quote at the start") << "\"a"
                                               << "Pwd={\"a};";
    QTest::newRow("quote inside") << "O'Brien"
                                  << "Pwd=O'Brien;";
    // An empty password still writes its key, with nothing before the semicolon.
    QTest::newRow("empty") << ""
                           << "Pwd=;";
}

// Whatever the operator's password holds, the string the session opens with hands it to the
// server unchanged, and plain values keep the text they always had.
void TestStatements::connectionStringValuesReadBackAsWritten() {
    QFETCH(QString, value);
    QFETCH(QString, written);
    const QString text = data::serverConnectionString("SRV", "DB", "sa", value, "App=X;");
    // The written form is checked first, so plain values keep exactly their old text; parsing must
    // then return the original value.
    QCOMPARE(text, "PROVIDER=SQLOLEDB;Server=SRV;Database =DB;UId=sa;" + written + "App=X;");
    const ado::ConnectionString parsed = ado::ConnectionString::parse(text);
    QCOMPARE(parsed.password(), value);
    QCOMPARE(parsed.user(), QString("sa"));
    // The key is looked up in lower case while the string spells App, so the lookup does not
    // depend on case.
    QCOMPARE(parsed.value({"app"}), QString("X"));
}

void TestStatements::addField_data() {
    QTest::addColumn<bool>("nulls");
    QTest::addColumn<QString>("defaultValue"); // "-" for no default
    QTest::addColumn<QString>("expected");

    QTest::newRow("nullable, no default") << true << "-"
                                          << "ALTER TABLE dbo.CLIENTES ADD EMAIL varchar(60) Null ";
    // A default adds a constraint named DF_ followed by the table and the field, after two blanks.
    QTest::newRow("not null with default") << false << "''"
                                           << "ALTER TABLE dbo.CLIENTES ADD EMAIL varchar(60) Not Null  "
                                              "CONSTRAINT DF_CLIENTES_EMAIL DEFAULT ('')";
}

void TestStatements::addField() {
    QFETCH(bool, nulls);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);
    // The "-" marker becomes a null pointer, which gives a column with no default at all; an empty
    // default such as '' is a different case.
    const QString *given = defaultValue == "-" ? nullptr : &defaultValue;
    QCOMPARE(addFieldSql("CLIENTES", "EMAIL", "varchar(60)", nulls, given), expected);
}

void TestStatements::scriptBatch_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("expected");

    // When every entry is empty or blank the batch is an empty string, not a bare BEGIN
    // TRANSACTION.
    QTest::newRow("empty entries send nothing") << QStringList{"", "  ", ""} << "";
    QTest::newRow("no entries") << QStringList{} << "";
    // Lines are separated by a lone carriage return, not CR LF, and the exact run of carriage
    // returns after the header is pinned as produced.
    QTest::newRow("two statements") << QStringList{"", "INSERT A", "", "UPDATE B", ""}
                                    << "BEGIN TRANSACTION \r\r\rINSERT A\rUPDATE B\r";
}

void TestStatements::scriptBatch() {
    QFETCH(QStringList, script);
    QFETCH(QString, expected);
    QCOMPARE(data::scriptBatch(script), expected);
}

void TestStatements::armarInsert() {
    // Each pair is a column name and its value already written as SQL text, so quotes and NULL
    // pass through unchanged.
    ListaCampos campos{{"TC", "'FAC '"}, {"IdComplemento", "0"}, {"Usuario", "NULL"}};
    QString sql = " INSERT INTO X ";
    // With false, the column list and the value list are appended to the existing text and the
    // field list is left as it was.
    ArmarInsert(sql, campos, false);
    QCOMPARE(sql, QString(" INSERT INTO X (TC,IdComplemento,Usuario) VALUES ('FAC ',0,NULL)"));
    QCOMPARE(campos.size(), 3);
    QString again;
    // With true, the list is emptied after use, so it can be refilled for the next insert.
    ArmarInsert(again, campos, true);
    QVERIFY(campos.isEmpty());
}

void TestStatements::formats() {
    // These return format strings in which mm stands for both the month and the minutes.
    QCOMPARE(FormatoFechaHora(), QString("dd/mm/yy hh:mm"));
    QCOMPARE(FormatoFecha(), QString("dd/mm/yy"));
    QCOMPARE(FormatoHora(), QString("hh:mm"));
    // 5 March 2024 at 07:09:41 prints as day/month/two-digit year and hour:minute, with the
    // seconds dropped.
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 9, 41));
    QCOMPARE(formatoFechaHora(moment), QString("05/03/24 07:09"));
    QCOMPARE(formatoFecha(moment), QString("05/03/24"));
    QCOMPARE(formatoHora(moment), QString("07:09"));
}

QTEST_GUILESS_MAIN(TestStatements)
#include "TestStatements.moc"
