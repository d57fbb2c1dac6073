// Behaviour of the data layer on a real engine. The same source runs on every engine:
// the fixture linked beside it says which one and makes its databases.

#include "EngineFixture.h"
#include "common/AdoTestHelpers.h"

#include "platform/ado/Connection.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/FaultHook.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"

#include <QtTest>

using namespace vta;
using namespace vta::ado;

namespace {

using testing::nativeErrors;
using testing::raised;
using testing::scalar;

} // namespace

// QtTest runs init before and cleanup after every test slot, so each test starts on its own new
// database with a fresh client-side connection, while m_fixture lives for the whole run.
class TestAdoEngine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typesRoundTripWithTheirCodesAndSizes_data();
    void typesRoundTripWithTheirCodesAndSizes();
    void nullDiffersFromEmptyText();
    void statementOfOneShapeDescribesTheTableAsItIsNow();
    void sameStatementAgainReadsTheTableAsItIsNow_data();
    void sameStatementAgainReadsTheTableAsItIsNow();
    void statementRepeatedInABatchRunsEachTime();
    void lookupsOfOneShapeFindWhatTheirLiteralsSay_data();
    void lookupsOfOneShapeFindWhatTheirLiteralsSay();
    void constraintViolationsGiveServerNumbers_data();
    void constraintViolationsGiveServerNumbers();
    void equalsIgnoresCaseAndTrailingBlanks();
    void likeIgnoresCaseAccentedLettersToo();
    void tsqlFunctionsGiveSqlServerResults_data();
    void tsqlFunctionsGiveSqlServerResults();
    void topWorksInsideASubquery();
    void failingBatchInsideTransactionRollsBackCompletely();
    void transactionsNestAsOnSqlServer();
    void errorsOfABatchComeInOrder();
    void syntaxErrorRunsNoStatementOfTheBatch();
    void misspelledColumnIsAnError_data();
    void misspelledColumnIsAnError();
    void firstResultSetComesBack();
    void openSchemaListsTablesAndColumns();
    void addNewAndUpdateWriteOneRow();
    void editingNeedsAnUpdatableRecordset();
    void identityOfTheLastInsert();
    void missingDatabaseIsNotCreated();
    void defaultDatabaseSwitchesAndOtherDatabasesAreReachable();
    void awkwardValuesTravelSafely();
    void closedAndOpenObjectsRaiseAdoNumbers();
    void faultHookFailsTheNthOperation_data();
    void faultHookFailsTheNthOperation();
    void lostConnectionStaysLostUntilReopened();
    void commandTimeoutCancelsALongQuery();
    void serverClockReadsAsADate();
    void rowChangedByAnotherWorkstationIsNotOverwritten();
    void rowEditedTwiceAmongOthersKeepsItsNeighbours();
    void writerWaitingForAnotherWorkstationTimesOut();
    void dateLikeTextIsADateOnlyWhereADateMeetsIt_data();
    void dateLikeTextIsADateOnlyWhereADateMeetsIt();
    void caseInABatchKeepsTheNextStatementApart();
    void recordsetOnOneTableWritesBack_data();
    void recordsetOnOneTableWritesBack();
    void writableOnlyWhenTheStatementReadsOneTable_data();
    void writableOnlyWhenTheStatementReadsOneTable();

private:
    // Sends a batch on the test's connection and ignores any recordset that comes back; checks
    // that need rows use scalar or a Recordset instead.
    void execute(const QString &tsql) { m_connection->Execute(tsql); }

    // Created once in initTestCase; it also counts the databases it makes, so every freshDatabase
    // call in the run gets a new name.
    std::unique_ptr<EngineFixture> m_fixture;
    // Replaced in init for every test and released in cleanup.
    std::unique_ptr<Connection> m_connection;
    // Name of the database init made for the current test; tests that open a second connection use
    // it to reach the same data.
    QString m_database;
};

// makeEngineFixture comes from whichever fixture source is linked in, so this one test body checks
// the engine that fixture chooses.
void TestAdoEngine::initTestCase() {
    m_fixture = makeEngineFixture();
    QString why;
    // an engine the run should have and cannot reach is a failure, never a pass
    if (!m_fixture->setUp(&why))
        QFAIL(qPrintable(QStringLiteral("%1 not available: %2").arg(m_fixture->engineName(), why)));
}

// Disarming first keeps a fault armed by a test that stopped half-way from striking this test's
// setup. The connection defaults to client cursors, and editingNeedsAnUpdatableRecordset switches
// to server ones itself.
void TestAdoEngine::init() {
    FaultHook::disarm();
    m_database = m_fixture->freshDatabase();
    m_connection = std::make_unique<Connection>();
    m_connection->setCursorLocation(cursorlocation::Client);
    m_connection->Open(m_fixture->connectionString(m_database));
}

// Disarm again so the hook never outlives its test; dropping the connection here means the next
// test opens its own connection on its own database.
void TestAdoEngine::cleanup() {
    FaultHook::disarm();
    m_connection.reset();
}

// Each row gives a declared column type, a literal to insert, the type code and defined size the
// field must report, and the value it must read back as.
void TestAdoEngine::typesRoundTripWithTheirCodesAndSizes_data() {
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("adoType");
    QTest::addColumn<qint64>("definedSize");
    QTest::addColumn<Variant>("expected");

    const QDateTime moment(QDate(2026, 12, 31), QTime(13, 45, 10));
    QTest::newRow("varchar") << "varchar(10)"
                             << "'abc'" << 200 << qint64(10) << Variant("abc");
    // Fixed-width text reads back padded with blanks to its declared width: 'ab' in char(5) gains
    // three blanks, and 'é' in nchar(3) gains two.
    QTest::newRow("char pads") << "char(5)"
                               << "'ab'" << 129 << qint64(5) << Variant("ab   ");
    QTest::newRow("nvarchar") << "nvarchar(20)"
                              << "N'ñandú'" << 202 << qint64(20) << Variant("ñandú");
    QTest::newRow("nchar") << "nchar(3)"
                           << "N'é'" << 130 << qint64(3) << Variant("é  ");
    QTest::newRow("text") << "text"
                          << "'largo'" << 201 << qint64(2147483647) << Variant("largo");
    QTest::newRow("int") << "int"
                         << "-42" << 3 << qint64(4) << Variant(-42);
    QTest::newRow("smallint") << "smallint"
                              << "300" << 2 << qint64(2) << Variant(300);
    QTest::newRow("tinyint") << "tinyint"
                             << "255" << 17 << qint64(1) << Variant(255);
    QTest::newRow("bigint") << "bigint"
                            << "9000000000" << 20 << qint64(8) << Variant(qint64(9000000000));
    QTest::newRow("bit") << "bit"
                         << "1" << 11 << qint64(2) << Variant(true);
    // Currency values are counted in ten-thousandths: 12.3456 is 123456 here, and 155000 later in
    // the file is 15.5.
    QTest::newRow("money") << "money"
                           << "12.3456" << 6 << qint64(8) << Variant::fromCurrency(123456);
    // 0.1 + 0.2 computed in money must give exactly 3000 ten-thousandths, that is 0.3, with no
    // trace of binary floating-point error.
    QTest::newRow("money sums exactly") << "money"
                                        << "0.1 + 0.2" << 6 << qint64(8) << Variant::fromCurrency(3000);
    QTest::newRow("numeric") << "numeric(10,2)"
                             << "12.5" << 131 << qint64(19) << Variant::fromDecimal("12.50");
    QTest::newRow("decimal") << "decimal(8,0)"
                             << "7" << 131 << qint64(19) << Variant::fromDecimal("7");
    QTest::newRow("float") << "float"
                           << "1.5" << 5 << qint64(8) << Variant(1.5);
    QTest::newRow("real") << "real"
                          << "2.5" << 4 << qint64(4) << Variant(2.5);
    // The literals are written day first, as the program's scripts write them.
    QTest::newRow("datetime") << "datetime"
                              << "'31/12/2026 13:45:10'" << 135 << qint64(16) << Variant(moment);
    // A date column reads back as a QDateTime at midnight, not as a QDate.
    QTest::newRow("date") << "date"
                          << "'31/12/2026'" << 133 << qint64(6)
                          << Variant(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
}

// Each type is checked twice: as written by a literal in a statement, then as written back through
// a recordset with the very value read, so both paths must agree.
void TestAdoEngine::typesRoundTripWithTheirCodesAndSizes() {
    QFETCH(QString, declared);
    QFETCH(QString, literal);
    QFETCH(int, adoType);
    QFETCH(qint64, definedSize);
    QFETCH(Variant, expected);

    execute(
        QStringLiteral("CREATE TABLE dbo.Valores (Id int NOT NULL PRIMARY KEY, Dato %1 NULL)").arg(declared));
    execute(QStringLiteral("INSERT INTO Valores (Id, Dato) VALUES (1, %1)").arg(literal));

    Recordset rs;
    rs.Open(QStringLiteral("SELECT Id, Dato FROM Valores ORDER BY Id"), *m_connection, cursortype::Dynamic,
            locktype::Optimistic);
    QVERIFY(!rs.Eof());
    // The field is asked for in lower case: names are matched without regard to case.
    Field dato = rs.Fields().Item(QStringLiteral("dato"));
    QCOMPARE(dato.Type(), adoType);
    QCOMPARE(dato.DefinedSize(), definedSize);
    QCOMPARE(dato.Value(), expected);

    // The value read goes back through AddNew/Update and comes out the same.
    rs.AddNew();
    rs.Fields().Item(QStringLiteral("Id")).setValue(2);
    rs.Fields().Item(QStringLiteral("Dato")).setValue(expected);
    rs.Update();
    rs.Close();
    // Read with a separate query, so this compares what the table holds, not what the recordset
    // kept.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Dato FROM Valores WHERE Id = 2")), expected);
}

// Statements that differ only in their literals share what the engine learnt of the
// first; a table made anew in between is read as it is now.
void TestAdoEngine::statementOfOneShapeDescribesTheTableAsItIsNow() {
    // The two lookups below differ only in their literal 'a' or 'b'; the table is then dropped and
    // made again with Dato as text.
    execute(QStringLiteral("CREATE TABLE Claves (Clave varchar(10) NOT NULL PRIMARY KEY, Dato money NULL)\r\n"
                           "INSERT INTO Claves VALUES ('a', 1.5)\r\nINSERT INTO Claves VALUES ('b', 2)"));
    // the type and size of Dato, and its value as text
    const auto dato = [this](const char *key) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Claves WHERE Clave = '%1'").arg(QLatin1String(key)),
                *m_connection, cursortype::ForwardOnly, locktype::ReadOnly);
        const Field field = rs.Fields().Item(QStringLiteral("Dato"));
        const QStringList seen = {QString::number(field.Type()), QString::number(field.DefinedSize()),
                                  field.Value().toString()};
        rs.Close();
        return seen;
    };
    const QString currency = QString::number(adotype::Currency);
    // For the money rows only the type and size are compared, not the value's text.
    QCOMPARE(dato("a").mid(0, 2), (QStringList{currency, QStringLiteral("8")}));
    QCOMPARE(dato("b").mid(0, 2), (QStringList{currency, QStringLiteral("8")}));
    execute(QStringLiteral("DROP TABLE Claves"));
    execute(QStringLiteral(
        "CREATE TABLE Claves (Clave varchar(10) NOT NULL PRIMARY KEY, Dato varchar(20) NULL)\r\n"
        "INSERT INTO Claves VALUES ('c', 'veinte')"));
    // After the table is made anew the same statement shape must report varchar of size 20 and the
    // text value, not the money type it reported before.
    QCOMPARE(dato("c"), (QStringList{QString::number(adotype::VarChar), QStringLiteral("20"),
                                     QStringLiteral("veinte")}));
}

// Four changes, each made once on the test's own connection and once through a second connection,
// give eight rows; expected holds the column names in order, then Dato's type code and its value
// as text.
void TestAdoEngine::sameStatementAgainReadsTheTableAsItIsNow_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("byAnotherConnection");
    QTest::addColumn<QStringList>("expected"); // the columns' names, then Dato's type and value

    const QString changes[] = {
        QStringLiteral("UPDATE Claves SET Dato = 7 WHERE Clave = 'a'"),
        QStringLiteral("ALTER TABLE Claves ADD Extra varchar(5) NULL"),
        QStringLiteral("DROP TABLE Claves\r\nCREATE TABLE Claves (Dato varchar(20) NULL, Clave varchar(10) "
                       "NOT NULL PRIMARY KEY)\r\nINSERT INTO Claves (Clave, Dato) VALUES ('a', 'otra')"),
        QStringLiteral(
            "DROP TABLE Claves\r\nCREATE TABLE Claves (Clave varchar(10) NOT NULL PRIMARY KEY, Dato "
            "varchar(20) NULL)\r\nINSERT INTO Claves (Clave, Dato) VALUES ('a', 'uno')"),
    };
    const QString integer = QString::number(adotype::Integer);
    // Adding a column keeps Dato an integer with value 1 but shows a third name; remaking the
    // table with Dato first reverses the name order; the last two changes turn Dato into text.
    const QStringList expected[] = {
        {QStringLiteral("Clave"), QStringLiteral("Dato"), integer, QStringLiteral("7")},
        {QStringLiteral("Clave"), QStringLiteral("Dato"), QStringLiteral("Extra"), integer,
         QStringLiteral("1")},
        {QStringLiteral("Dato"), QStringLiteral("Clave"), QString::number(adotype::VarChar),
         QStringLiteral("otra")},
        {QStringLiteral("Clave"), QStringLiteral("Dato"), QString::number(adotype::VarChar),
         QStringLiteral("uno")},
    };
    const char *names[] = {"row changed", "column added", "table made anew", "column retyped"};
    for (int i = 0; i < 4; ++i) {
        // addRow builds names such as "row changed here" and "row changed by another connection".
        QTest::addRow("%s here", names[i]) << changes[i] << false << expected[i];
        QTest::addRow("%s by another connection", names[i]) << changes[i] << true << expected[i];
    }
}

// The very same text sent again and again (as a window asks for the same code) reads what
// the table holds at that moment, whoever changed it in between.
void TestAdoEngine::sameStatementAgainReadsTheTableAsItIsNow() {
    QFETCH(QString, change);
    QFETCH(bool, byAnotherConnection);
    QFETCH(QStringList, expected);

    // The starting table has Dato as int 1 for key 'a'.
    execute(QStringLiteral("CREATE TABLE Claves (Clave varchar(10) NOT NULL PRIMARY KEY, Dato int NULL)\r\n"
                           "INSERT INTO Claves (Clave, Dato) VALUES ('a', 1)"));
    const auto read = [this] {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Claves WHERE Clave = 'a'"), *m_connection,
                cursortype::ForwardOnly, locktype::ReadOnly);
        QStringList seen;
        const Fields fields = rs.Fields();
        for (int i = 0; i < fields.Count(); ++i)
            seen.append(fields.Item(i).Name());
        const Field dato = fields.Item(QStringLiteral("Dato"));
        seen << QString::number(dato.Type()) << dato.Value().toString();
        rs.Close();
        return seen;
    };
    const QStringList before = {QStringLiteral("Clave"), QStringLiteral("Dato"),
                                QString::number(adotype::Integer), QStringLiteral("1")};
    // The text is read three times before the change, so the reads after it are repeats of a
    // statement already run several times.
    for (int time = 0; time < 3; ++time)
        QCOMPARE(read(), before);
    // The other connection makes its change and is closed before the test's connection reads
    // again.
    if (byAnotherConnection) {
        Connection other;
        other.Open(m_fixture->connectionString(m_database));
        other.Execute(change);
        other.Close();
    } else {
        execute(change);
    }
    for (int time = 0; time < 2; ++time) {
        QCOMPARE(read(), expected);
    }
}

// One text twice in a batch, and the batch sent twice: every statement runs.
void TestAdoEngine::statementRepeatedInABatchRunsEachTime() {
    execute(QStringLiteral("CREATE TABLE Cuentas (Clave varchar(10) NOT NULL PRIMARY KEY, Total int NULL)\r\n"
                           "INSERT INTO Cuentas (Clave, Total) VALUES ('a', 0)"));
    const QString twice = QStringLiteral("UPDATE Cuentas SET Total = Total + 1 WHERE Clave = 'a'\r\n"
                                         "UPDATE Cuentas SET Total = Total + 1 WHERE Clave = 'a'");
    // Each pass adds 2, so Total reads 2, 4 and 6 after passes 1 to 3; any statement skipped as a
    // repeat would leave it short.
    for (int time = 1; time <= 3; ++time) {
        execute(twice);
        QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Total FROM Cuentas WHERE Clave = 'a'")),
                 Variant(2 * time));
    }
}

void TestAdoEngine::lookupsOfOneShapeFindWhatTheirLiteralsSay_data() {
    // condition is filled by QString::arg, so a condition with %1 twice, as in the range row,
    // receives the literal in both places.
    QTest::addColumn<QString>("condition"); // %1 stands for the literal's inside, as written
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected"); // the Ids found, in order

    QTest::newRow("plain key") << "Clave = '%1'"
                               << "b"
                               << "2";
    // O''Brien is the key O'Brien with its quote doubled as SQL writes it; the literal is pasted
    // inside the quotes as it stands.
    QTest::newRow("doubled quote") << "Clave = '%1'"
                                   << "O''Brien"
                                   << "3";
    QTest::newRow("other case") << "Clave = '%1'"
                                << "o''BRIEN"
                                << "3";
    // Row 4 holds Peña followed by two blanks, and the bare literal must still find it.
    QTest::newRow("stored with trailing blanks") << "Clave = '%1'"
                                                 << "PEÑA"
                                                 << "4";
    QTest::newRow("empty text") << "Clave = '%1'"
                                << ""
                                << "5";
    // The literal holds a character beyond the Basic Multilingual Plane, two UTF-16 units in a
    // QString, which must match row 6 whole.
    QTest::newRow("beyond the basic plane") << "Clave = '%1'" << QStringLiteral("x\U0001F600") << "6";
    QTest::newRow("no such key") << "Clave = '%1'"
                                 << "zz"
                                 << "";
    // Pasted inside quotes, x'' OR ''1''=''1 stays one string literal with doubled quotes, so it
    // names no key and finds nothing.
    QTest::newRow("statement in the text") << "Clave = '%1'"
                                           << "x'' OR ''1''=''1"
                                           << "";
    QTest::newRow("placeholder-like text") << "Clave = '%1'"
                                           << "?1"
                                           << "";
    // '007' against the int column Numero must compare as the number 7 and find Id 7; likewise
    // '7.50' against the decimal Importe finds 7.5 at Id 7.
    QTest::newRow("text against an integer column") << "Numero = '%1'"
                                                    << "007"
                                                    << "7";
    QTest::newRow("text against a decimal column") << "Importe = '%1'"
                                                   << "7.50"
                                                   << "7";
    // Numero <> 7 and Numero > 4 leaves Numero 5 and 6, that is Ids 5 and 6.
    QTest::newRow("text against an integer column, not equal") << "Numero <> '%1' AND Numero > 4"
                                                               << "07"
                                                               << "5,6";
    // Clave > 'p' AND Clave <= 'pz' keeps only Peña (Id 4): O'Brien sorts before p when case is
    // ignored, and the x key sorts after pz.
    QTest::newRow("range") << "Clave > '%1' AND Clave <= '%1z'"
                           << "p"
                           << "4";
    // The inner query drops 'a' (Id 1) and Numero 5 (Id 5), leaving Ids 2, 3, 4, 6 and 7.
    QTest::newRow("not equal, nested") << "Id IN (SELECT Id FROM Claves WHERE Clave <> '%1' AND Numero <> 5)"
                                       << "a"
                                       << "2,3,4,6,7";
    // 'b' = 'b' is true for every row, so all seven Ids come back.
    QTest::newRow("literal on the left of a comparison") << "Clave = '%1' OR 'b' = '%1'"
                                                         << "b"
                                                         << "1,2,3,4,5,6,7";
}

// The lookups the program sends by the thousand differ only in their literals; each one,
// whatever its literal holds, finds exactly the rows its own text names, also when the one
// before it had another literal.
void TestAdoEngine::lookupsOfOneShapeFindWhatTheirLiteralsSay() {
    QFETCH(QString, condition);
    QFETCH(QString, literal);
    QFETCH(QString, expected);

    // Seven rows: Id 4 stores Peña with two trailing blanks, Id 5 the empty text, Id 6 a text with
    // a character beyond the Basic Multilingual Plane.
    execute(QStringLiteral(
        "CREATE TABLE Claves (Id int PRIMARY KEY, Clave varchar(20) NOT NULL, Numero int NOT NULL, "
        "Importe decimal(10, 4) NOT NULL)\r\n"
        "INSERT INTO Claves VALUES (1, 'a', 0, 0)\r\nINSERT INTO Claves VALUES (2, 'b', 2, 2.5)\r\n"
        "INSERT INTO Claves VALUES (3, 'O''Brien', 3, 3)\r\nINSERT INTO Claves VALUES (4, 'Peña  ', 4, 4)\r\n"
        "INSERT INTO Claves VALUES (5, '', 5, 5)\r\n"
        "INSERT INTO Claves VALUES (6, 'x\U0001F600', 6, 6)\r\nINSERT INTO Claves VALUES (7, 'c', 7, 7.5)"));
    // Builds the full statement around the condition and joins the Ids found, in Id order, with
    // commas, so no match gives an empty string.
    const auto idsFound = [&](const QString &inside) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Id FROM Claves WHERE ") + condition.arg(inside) +
                    QStringLiteral(" ORDER BY Id"),
                *m_connection, cursortype::ForwardOnly, locktype::ReadOnly);
        QStringList ids;
        for (; !rs.Eof(); rs.MoveNext())
            ids.append(rs.Fields().Item(0).Value().toString());
        rs.Close();
        return ids.join(u',');
    };
    QCOMPARE(idsFound(literal), expected);
    // another key every column of the table can hold: a text that reads as a number too
    const QString other = idsFound(QStringLiteral("2"));
    // The literal is looked up again after the '2' lookup, and '2' again after that, so a result
    // from one literal cannot pass for the other's.
    QCOMPARE(idsFound(literal), expected);
    QCOMPARE(idsFound(QStringLiteral("2")), other);
}

void TestAdoEngine::nullDiffersFromEmptyText() {
    execute(QStringLiteral("CREATE TABLE Textos (Id int PRIMARY KEY, Dato varchar(10) NULL)"));
    execute(QStringLiteral("INSERT INTO Textos VALUES (1, NULL)\r\nINSERT INTO Textos VALUES (2, '')"));
    const Variant missing = scalar(*m_connection, QStringLiteral("SELECT Dato FROM Textos WHERE Id = 1"));
    const Variant empty = scalar(*m_connection, QStringLiteral("SELECT Dato FROM Textos WHERE Id = 2"));
    // A NULL column reads back as a null Variant while '' reads back as a String Variant with
    // empty text; IS NULL counts only the first.
    QVERIFY(missing.isNull());
    QCOMPARE(empty.type(), Variant::Type::String);
    QCOMPARE(empty.toString(), QString());
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Textos WHERE Dato IS NULL")),
             Variant(1));
}

void TestAdoEngine::constraintViolationsGiveServerNumbers_data() {
    // Each row is a statement that breaks one constraint of the Padres and Hijos tables, with the
    // server number expected first in Errors, the number the raised error carries, and the
    // SQLSTATE.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("nativeError");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("sqlState");

    QTest::newRow("duplicate key") << "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('H1', 'P1', 'otro')"
                                   << 2627 << errnum::IntegrityViolation << "23000";
    // Where the fixture says unique keys ignore trailing blanks, 'h1' followed by two blanks must
    // collide with H1; otherwise only the case differs.
    QTest::newRow("duplicate key, other case and blanks")
        << (m_fixture->ignoresTrailingBlanks()
                ? "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('h1  ', 'P1', 'otro')"
                : "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('h1', 'P1', 'otro')")
        << 2627 << errnum::IntegrityViolation << "23000";
    QTest::newRow("missing reference") << "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('H2', 'NO', 'x')"
                                       << 547 << errnum::IntegrityViolation << "23000";
    QTest::newRow("referenced row deleted")
        << "DELETE FROM Padres WHERE Codigo = 'P1'" << 547 << errnum::IntegrityViolation << "23000";
    QTest::newRow("null not allowed") << "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('H3', 'P1', NULL)"
                                      << 515 << errnum::IntegrityViolation << "23000";
    // 'ABCDEFGHIJK' has 11 characters for a varchar(10) column, and the update's text has 16: the
    // value is refused, not cut short.
    QTest::newRow("too long")
        << "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('H4', 'P1', 'ABCDEFGHIJK')" << 8152
        << adoerr::DataOverflow << "22001";
    QTest::newRow("too long in update") << "UPDATE Hijos SET Nombre = 'ABCDEFGHIJKLMNOP' WHERE Codigo = 'H1'"
                                        << 8152 << adoerr::DataOverflow << "22001";
}

void TestAdoEngine::constraintViolationsGiveServerNumbers() {
    QFETCH(QString, statement);
    QFETCH(int, nativeError);
    QFETCH(qint32, number);
    QFETCH(QString, sqlState);

    execute(QStringLiteral(
        "CREATE TABLE Padres (Codigo varchar(4) NOT NULL PRIMARY KEY)\r\n"
        "CREATE TABLE Hijos (Codigo varchar(4) NOT NULL PRIMARY KEY, "
        "Padre varchar(4) NOT NULL REFERENCES Padres (Codigo), Nombre varchar(10) NOT NULL)\r\n"
        "INSERT INTO Padres (Codigo) VALUES ('P1')\r\n"
        "INSERT INTO Hijos (Codigo, Padre, Nombre) VALUES ('H1', 'P1', 'uno')"));

    // The raised error carries the layer's number; the server's own number is read from Errors
    // instead.
    const RuntimeError error = raised([&] { execute(statement); });
    QCOMPARE(error.number(), number);
    // Errors holds two entries: the violation itself, then the terminated-statement notice checked
    // below.
    QCOMPARE(nativeErrors(*m_connection), (QList<int>{nativeError, 3621}));
    const Error &first = m_connection->Errors().Item(0);
    QCOMPARE(first.Number(), number);
    QCOMPARE(first.SQLState(), sqlState);
    QVERIFY(!first.Description().isEmpty());
    QCOMPARE(m_connection->Errors().Item(1).Description(),
             QStringLiteral("The statement has been terminated."));

    // Nothing of the failed statement stays behind.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Hijos")), Variant(1));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Nombre FROM Hijos")), Variant("uno"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Padres")), Variant(1));
}

void TestAdoEngine::equalsIgnoresCaseAndTrailingBlanks() {
    execute(QStringLiteral(
        "CREATE TABLE Personas (Id int PRIMARY KEY, Apellido varchar(20) NOT NULL)\r\n"
        "INSERT INTO Personas VALUES (1, 'Pérez')\r\nINSERT INTO Personas VALUES (2, 'Peña  ')"));
    const auto count = [&](const QString &where) {
        return scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Personas WHERE ") + where)
            .toLongLong();
    };
    // 'PÉREZ' differs only in case, and 'pérez   ' in case and trailing blanks; both find Pérez.
    QCOMPARE(count(QStringLiteral("Apellido = 'PÉREZ'")), 1);
    QCOMPARE(count(QStringLiteral("Apellido = 'pérez   '")), 1);
    QCOMPARE(count(QStringLiteral("Apellido = 'PEÑA'")), 1);
    QCOMPARE(count(QStringLiteral("Apellido = 'PEÑA  '")), 1);
    QCOMPARE(count(QStringLiteral("Apellido = ' Pérez'")), 0); // leading blanks always count
    QCOMPARE(count(QStringLiteral("Apellido = 'Perez'")), 0);  // accents still count
    // Both names start with pe, which sorts after pa when case is ignored, so the count is 2.
    QCOMPARE(count(QStringLiteral("Apellido > 'pa'")), 2);
}

void TestAdoEngine::likeIgnoresCaseAccentedLettersToo() {
    execute(QStringLiteral(
        "CREATE TABLE Postres (Id int PRIMARY KEY, Nombre varchar(20) NOT NULL)\r\n"
        "INSERT INTO Postres VALUES (1, 'Éclair')\r\nINSERT INTO Postres VALUES (2, 'ñoquis ')\r\n"
        "INSERT INTO Postres VALUES (3, 'Flan')"));
    const auto count = [&](const QString &pattern) {
        return scalar(*m_connection,
                      QStringLiteral("SELECT COUNT(*) FROM Postres WHERE Nombre LIKE '%1'").arg(pattern))
            .toLongLong();
    };
    // 'éc%' and '%CLAIR' find Éclair and 'Ñ%' finds ñoquis without regard to case, but 'ec%' does
    // not, because the accent still counts.
    QCOMPARE(count(QStringLiteral("éc%")), 1);
    QCOMPARE(count(QStringLiteral("%CLAIR")), 1);
    QCOMPARE(count(QStringLiteral("Ñ%")), 1);
    QCOMPARE(count(QStringLiteral("ec%")), 0);
    QCOMPARE(count(QStringLiteral("ñoquis")), 1); // the value's trailing blank does not count
    QCOMPARE(count(QStringLiteral("flan ")), 0);  // the pattern's does
    QCOMPARE(count(QStringLiteral("_lan")), 1);
    QCOMPARE(count(QStringLiteral("%")), 3);
}

void TestAdoEngine::tsqlFunctionsGiveSqlServerResults_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<Variant>("expected");
    QTest::newRow("len ignores trailing blanks") << "LEN('ab  ')" << Variant(2);
    QTest::newRow("len keeps leading blanks") << "LEN('  ab')" << Variant(4);
    // LEN of NULL is NULL, not 0.
    QTest::newRow("len of null") << "LEN(NULL)" << Variant::null();
    // CHARINDEX finds B at position 2 although the text holds b: the search ignores case.
    QTest::newRow("charindex ignores case") << "CHARINDEX('B', 'abcb')" << Variant(2);
    QTest::newRow("charindex from a position") << "CHARINDEX('b', 'abcb', 3)" << Variant(4);
    QTest::newRow("charindex not found") << "CHARINDEX('z', 'abc')" << Variant(0);
    QTest::newRow("isnull of null") << "ISNULL(NULL, 'otro')" << Variant("otro");
    QTest::newRow("isnull of a value") << "ISNULL('uno', 'otro')" << Variant("uno");
    QTest::newRow("substring") << "SUBSTRING('abcdef', 2, 3)" << Variant("bcd");
    // Positions start at 1, so from position 0 with length 2 covers positions 0 and 1 and yields
    // only 'a'.
    QTest::newRow("substring from before the start") << "SUBSTRING('abc', 0, 2)" << Variant("a");
    // Starting at 3 with length 10 stops at the end of 'abc', giving 'c'.
    QTest::newRow("substring past the end") << "SUBSTRING('abc', 3, 10)" << Variant("c");
    QTest::newRow("left") << "LEFT('abcdef', 2)" << Variant("ab");
    QTest::newRow("right") << "RIGHT('abcdef', 2)" << Variant("ef");
    QTest::newRow("upper of accented letters") << "UPPER('ñandú')" << Variant("ÑANDÚ");
    QTest::newRow("lower of accented letters") << "LOWER('ÉLITE')" << Variant("élite");
    QTest::newRow("trims") << "LTRIM(RTRIM('  x  '))" << Variant("x");
}

void TestAdoEngine::tsqlFunctionsGiveSqlServerResults() {
    QFETCH(QString, expression);
    QFETCH(Variant, expected);
    // Each expression is selected alone under the alias Resultado and its single value compared
    // with the expected one.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT ") + expression + QStringLiteral(" AS Resultado")),
             expected);
}

void TestAdoEngine::topWorksInsideASubquery() {
    execute(QStringLiteral("CREATE TABLE Numeros (N int PRIMARY KEY)"));
    for (int n = 1; n <= 5; ++n)
        execute(QStringLiteral("INSERT INTO Numeros (N) VALUES (%1)").arg(n));
    // The subquery's TOP 2 in descending order picks 5 and 4; the outer query, with its
    // WITH(NOLOCK) hint, returns them ascending.
    Recordset rs = m_connection->Execute(QStringLiteral(
        "SELECT N FROM Numeros WITH(NOLOCK) WHERE N IN (SELECT TOP 2 N FROM Numeros ORDER BY N DESC) "
        "ORDER BY N"));
    QList<qint64> read;
    while (!rs.Eof()) {
        read.append(rs.Fields().Item(0).Value().toLongLong());
        rs.MoveNext();
    }
    QCOMPARE(read, (QList<qint64>{4, 5}));
    // TOP 1 of the table in ascending order is 1, here with the owner dbo written before the table
    // name.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT TOP 1 N FROM dbo.Numeros ORDER BY N")), Variant(1));
}

void TestAdoEngine::failingBatchInsideTransactionRollsBackCompletely() {
    execute(QStringLiteral("CREATE TABLE Codigos (Codigo varchar(4) NOT NULL PRIMARY KEY)\r\n"
                           "INSERT INTO Codigos VALUES ('A')"));
    // The batch a transactional script sends: statements separated by carriage returns.
    const QString batch = QStringLiteral("BEGIN TRANSACTION \r\r"
                                         "INSERT INTO Codigos VALUES ('B')\r"
                                         "INSERT INTO Codigos VALUES ('A')\r"
                                         "INSERT INTO Codigos VALUES ('C')\r");
    // The second INSERT of the batch repeats the key 'A'; the raised error carries the integrity
    // number while Errors holds the server pair.
    const RuntimeError error = raised([&] { execute(batch); });
    QCOMPARE(error.number(), errnum::IntegrityViolation);
    QCOMPARE(nativeErrors(*m_connection), (QList<int>{2627, 3621}));
    // As on SQL Server the statements after the failing one ran, inside the transaction.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Codigos")), Variant(3));

    // The transaction begun by the batch is still open after the error, so a separate ROLLBACK
    // undoes B and C and leaves only A.
    execute(QStringLiteral("ROLLBACK TRANSACTION"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Codigos")), Variant(1));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Codigo FROM Codigos")), Variant("A"));
}

void TestAdoEngine::transactionsNestAsOnSqlServer() {
    execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY)"));
    // BeginTrans reports level 1; the BEGIN TRAN sent as text then nests inside it, so both kinds
    // of call share one count.
    QCOMPARE(m_connection->BeginTrans(), 1);
    execute(QStringLiteral("INSERT INTO Marcas VALUES (1)"));
    execute(QStringLiteral("BEGIN TRAN"));
    execute(QStringLiteral("INSERT INTO Marcas VALUES (2)"));
    execute(QStringLiteral("COMMIT TRANSACTION")); // inner commit only lowers the count
    m_connection->RollbackTrans();                 // and a rollback undoes everything
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Marcas")), Variant(0));

    // A plain begin, insert and commit keeps row 3, the only row after the rollback above.
    m_connection->BeginTrans();
    execute(QStringLiteral("INSERT INTO Marcas VALUES (3)"));
    m_connection->CommitTrans();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Marcas")), Variant(1));

    // With no transaction open, COMMIT fails with the command text number and RollbackTrans fails
    // too, each leaving one server number of its own in Errors.
    const RuntimeError commit = raised([&] { execute(QStringLiteral("COMMIT TRANSACTION")); });
    QCOMPARE(nativeErrors(*m_connection), QList<int>{3902});
    QCOMPARE(commit.number(), errnum::CommandText);
    raised([&] { m_connection->RollbackTrans(); });
    QCOMPARE(nativeErrors(*m_connection), QList<int>{3903});
}

void TestAdoEngine::errorsOfABatchComeInOrder() {
    execute(
        QStringLiteral("CREATE TABLE Claves (Codigo varchar(4) NOT NULL PRIMARY KEY, Nombre varchar(10) NOT "
                       "NULL)\r\nINSERT INTO Claves VALUES ('A', 'a')"));
    // Four statements: a missing table, a duplicate A, a good B and a NULL name for C. Each
    // failure adds its server numbers in order, the statement after each failure still runs, and
    // the raised error takes the number of the first failure.
    const RuntimeError error = raised([&] {
        execute(QStringLiteral("INSERT INTO NoExiste VALUES (1)\r\n"
                               "INSERT INTO Claves VALUES ('A', 'otra')\r\n"
                               "INSERT INTO Claves VALUES ('B', 'b')\r\n"
                               "INSERT INTO Claves VALUES ('C', NULL)"));
    });
    QCOMPARE(error.number(), errnum::NoSuchTable);
    QCOMPARE(nativeErrors(*m_connection), (QList<int>{208, 2627, 3621, 515, 3621}));
    QCOMPARE(m_connection->Errors().Item(0).SQLState(), QStringLiteral("42S02"));
    QVERIFY(m_connection->Errors().Item(0).Description().contains(QLatin1String("NoExiste"),
                                                                  Qt::CaseInsensitive));
    // A and B remain: only the third statement wrote.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Claves")), Variant(2));

    // Errors is cleared by the next operation, and by Clear.
    execute(QStringLiteral("SELECT 1"));
    QCOMPARE(m_connection->Errors().Count(), 0);
    // A missing column gives a single server number, and Errors.Clear empties the list without any
    // other operation.
    raised([&] { execute(QStringLiteral("SELECT Inexistente FROM Claves")); });
    QCOMPARE(nativeErrors(*m_connection), QList<int>{207});
    m_connection->Errors().Clear();
    QCOMPARE(m_connection->Errors().Count(), 0);
}

void TestAdoEngine::syntaxErrorRunsNoStatementOfTheBatch() {
    execute(QStringLiteral("CREATE TABLE Filas (N int PRIMARY KEY)"));
    // Unlike a failing constraint, a syntax error anywhere in the batch stops every statement in
    // it: the well-formed first INSERT writes nothing either.
    const RuntimeError error = raised(
        [&] { execute(QStringLiteral("INSERT INTO Filas VALUES (1)\r\nINSERT INTO Filas VALUES (2,,)")); });
    QCOMPARE(error.number(), errnum::CommandText);
    QCOMPARE(nativeErrors(*m_connection), QList<int>{102});
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Filas")), Variant(0));

    // An unclosed quote is a command text error too; only the first entry's number is checked.
    raised([&] { execute(QStringLiteral("INSERT INTO Filas VALUES ('sin cerrar)")); });
    QVERIFY(m_connection->Errors().Count() >= 1);
    QCOMPARE(m_connection->Errors().Item(0).Number(), errnum::CommandText);
}

void TestAdoEngine::misspelledColumnIsAnError_data() {
    // Each statement names the column Nombres, which does not exist, either in brackets or in
    // double quotes; double quotes must mean a name here, not a text.
    QTest::addColumn<QString>("statement");
    QTest::newRow("bracketed in the list") << "SELECT [Nombres] FROM Gente";
    QTest::newRow("double-quoted in the list") << "SELECT \"Nombres\" FROM Gente";
    QTest::newRow("bracketed in the condition") << "SELECT Nombre FROM Gente WHERE [Nombres] = 'Ana'";
    QTest::newRow("double-quoted in an update") << "UPDATE Gente SET Nombre = \"Nombres\"";
}

// A misspelled name must not read back as the text of the name (and be stored as such).
void TestAdoEngine::misspelledColumnIsAnError() {
    QFETCH(QString, statement);
    execute(QStringLiteral("CREATE TABLE Gente (Id int PRIMARY KEY, Nombre varchar(20))"));
    execute(QStringLiteral("INSERT INTO Gente VALUES (1, 'Ana')"));
    raised([&] { execute(statement); });
    QVERIFY(m_connection->Errors().Count() >= 1);
    // Nombre still holds Ana: in particular the double-quoted UPDATE did not store the text
    // Nombres.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Nombre FROM Gente WHERE Id = 1")), Variant("Ana"));
}

void TestAdoEngine::firstResultSetComesBack() {
    execute(QStringLiteral("CREATE TABLE Uno (N int PRIMARY KEY)"));
    qint64 affected = 0;
    // The affected count adds up over the batch: two INSERTs give 2.
    m_connection->Execute(QStringLiteral("INSERT INTO Uno VALUES (1)\r\nINSERT INTO Uno VALUES (2)"),
                          &affected);
    QCOMPARE(affected, qint64(2));
    m_connection->Execute(QStringLiteral("UPDATE Uno SET N = N + 10 WHERE N > 100"), &affected);
    QCOMPARE(affected, qint64(0));

    // Only the first result set comes back: its field is A, found again by the lower-case name a.
    Recordset rs = m_connection->Execute(QStringLiteral("SELECT 'primero' AS A\r\nSELECT 'segundo' AS B"));
    QCOMPARE(rs.Fields().Item(0).Name(), QStringLiteral("A"));
    QCOMPARE(rs.Fields().Item(QStringLiteral("a")).Value(), Variant("primero"));

    // A batch that fails after its first query still hands the rows back.
    Recordset partial;
    // The third argument receives the rows of the SELECT that ran before the duplicate INSERT
    // failed, so it is open on N = 1 even though Execute raised.
    raised([&] {
        m_connection->Execute(QStringLiteral("SELECT N FROM Uno ORDER BY N\r\nINSERT INTO Uno VALUES (1)"),
                              nullptr, &partial);
    });
    QCOMPARE(partial.State(), objectstate::Open);
    QCOMPARE(partial.Fields().Item(0).Value(), Variant(1));
    QCOMPARE(nativeErrors(*m_connection), (QList<int>{2627, 3621}));

    // A statement with no rows still returns a Recordset, but closed, while affected reports the
    // one row deleted.
    Recordset none = m_connection->Execute(QStringLiteral("DELETE FROM Uno WHERE N = 2"), &affected);
    QCOMPARE(none.State(), objectstate::Closed);
    QCOMPARE(affected, qint64(1));
}

void TestAdoEngine::openSchemaListsTablesAndColumns() {
    execute(QStringLiteral("CREATE TABLE dbo.Clientes (Codigo varchar(6) NOT NULL PRIMARY KEY, "
                           "Nombre nvarchar(40) NULL, Saldo money NOT NULL DEFAULT (0))\r\n"
                           "CREATE TABLE Otra (N int PRIMARY KEY)\r\n"
                           "CREATE VIEW VistaClientes AS SELECT Codigo, Nombre FROM Clientes"));

    Recordset tables = m_connection->OpenSchema(schema::Tables);
    QMap<QString, QString> types;
    while (!tables.Eof()) {
        // Names are stored in lower case, so the checks hold whatever case the engine reports them
        // in.
        types.insert(tables.Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString().toLower(),
                     tables.Fields().Item(QStringLiteral("TABLE_TYPE")).Value().toString());
        tables.MoveNext();
    }
    QCOMPARE(types.value(QStringLiteral("clientes")), QStringLiteral("TABLE"));
    QCOMPARE(types.value(QStringLiteral("otra")), QStringLiteral("TABLE"));
    QCOMPARE(types.value(QStringLiteral("vistaclientes")), QStringLiteral("VIEW"));

    // The restrictions follow the ADO order of catalog, schema and table; the table is named in
    // capitals, and the match must ignore case.
    Recordset columns =
        m_connection->OpenSchema(schema::Columns, {Variant(m_database), Variant(), Variant("CLIENTES")});
    QStringList names;
    QList<qint64> dataTypes;
    QList<Variant> lengths;
    while (!columns.Eof()) {
        QCOMPARE(columns.Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString().toLower(),
                 QStringLiteral("clientes"));
        names.append(columns.Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString());
        dataTypes.append(columns.Fields().Item(QStringLiteral("DATA_TYPE")).Value().toLongLong());
        lengths.append(columns.Fields().Item(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value());
        columns.MoveNext();
    }
    // Columns come in their declared order: Codigo, Nombre, Saldo.
    QCOMPARE(names,
             (QStringList{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Saldo")}));
    QCOMPARE(dataTypes, (QList<qint64>{129, 130, 6}));
    // Codigo reports its declared length 6; Saldo, a money column, has no character length and
    // reports NULL.
    QCOMPARE(lengths.value(0), Variant(6));
    QVERIFY(lengths.value(2).isNull());

    // A table restriction alone narrows the list to Otra, with a record count of 1; an unknown
    // schema number such as 99 is refused as not supported.
    Recordset one = m_connection->OpenSchema(schema::Tables, {Variant(), Variant(), Variant("otra")});
    QCOMPARE(one.RecordCount(), qint64(1));
    QVERIFY(raised([&] { m_connection->OpenSchema(99); }).number() == adoerr::NotSupported);
}

void TestAdoEngine::addNewAndUpdateWriteOneRow() {
    execute(QStringLiteral("CREATE TABLE Tecnicos (IdTecnico varchar(4) NOT NULL PRIMARY KEY, "
                           "Nombre varchar(30) NOT NULL, CostoHora money NULL, Alta datetime NULL, "
                           "Baja bit NOT NULL DEFAULT (0))\r\n"
                           "INSERT INTO Tecnicos (IdTecnico, Nombre) VALUES ('0001', 'Ana')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT TOP 1 * FROM Tecnicos"), *m_connection, cursortype::Dynamic,
            locktype::Optimistic);
    // EditMode follows the edit: None after opening, Add after AddNew, InProgress once a field of
    // the current row is set, None again after Update.
    QCOMPARE(rs.EditMode(), editmode::None);

    rs.AddNew();
    QCOMPARE(rs.EditMode(), editmode::Add);
    rs.Fields().Item(QStringLiteral("IDTECNICO")).setValue("0002");
    rs.Fields().Item(QStringLiteral("Nombre")).setValue("Bruno O'Neill");
    rs.Fields().Item(QStringLiteral("CostoHora")).setValue(Variant::fromCurrency(155000));
    // Alta is given as day-first text, 05/03/2026, and must read back as 5 March 2026 at midnight.
    rs.Fields().Item(QStringLiteral("Alta")).setValue("05/03/2026");
    rs.Update();
    QCOMPARE(rs.EditMode(), editmode::None);
    // The row reads back as stored: the default of Baja shows.
    QCOMPARE(rs.Fields().Item(QStringLiteral("Baja")).Value(), Variant(false));
    QCOMPARE(rs.Fields().Item(QStringLiteral("Alta")).Value(),
             Variant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))));

    // Editing the current row updates that row only.
    rs.Fields().Item(QStringLiteral("Nombre")).setValue("Bruno");
    QCOMPARE(rs.EditMode(), editmode::InProgress);
    rs.Update();
    rs.Close();

    // Ordered by key, Ana (0001) is unchanged and Bruno (0002) holds the second edit and the cost,
    // with no third row.
    Recordset check = m_connection->Execute(QStringLiteral("SELECT * FROM Tecnicos ORDER BY IdTecnico"));
    QCOMPARE(check.Fields().Item(QStringLiteral("Nombre")).Value(), Variant("Ana"));
    check.MoveNext();
    QCOMPARE(check.Fields().Item(QStringLiteral("Nombre")).Value(), Variant("Bruno"));
    QCOMPARE(check.Fields().Item(QStringLiteral("CostoHora")).Value(), Variant::fromCurrency(155000));
    check.MoveNext();
    QVERIFY(check.Eof());

    // CancelUpdate drops a pending edit; a duplicate key keeps the edit and reports 2627.
    Recordset again;
    again.Open(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico = '0001'"), *m_connection,
               cursortype::Dynamic, locktype::Optimistic);
    again.Fields().Item(QStringLiteral("Nombre")).setValue("Cambiado");
    again.CancelUpdate();
    QCOMPARE(again.Fields().Item(QStringLiteral("Nombre")).Value(), Variant("Ana"));
    again.AddNew();
    again.Fields().Item(QStringLiteral("IdTecnico")).setValue("0001");
    again.Fields().Item(QStringLiteral("Nombre")).setValue("Repetido");
    // The failed Update leaves the row pending in Add mode; Close is refused until CancelUpdate
    // drops it, and the table keeps two rows.
    QCOMPARE(raised([&] { again.Update(); }).number(), errnum::IntegrityViolation);
    QCOMPARE(nativeErrors(*m_connection), (QList<int>{2627, 3621}));
    QCOMPARE(again.EditMode(), editmode::Add);
    QCOMPARE(raised([&] { again.Close(); }).number(), errnum::OperationNotAllowed);
    again.CancelUpdate();
    again.Close();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Tecnicos")), Variant(2));
}

void TestAdoEngine::editingNeedsAnUpdatableRecordset() {
    execute(
        QStringLiteral("CREATE TABLE A (N int PRIMARY KEY, T varchar(5))\r\nINSERT INTO A VALUES (1, 'x')"));
    // A server-side forward-only cursor cannot go back; a client-side one is always static.
    m_connection->setCursorLocation(cursorlocation::Server);
    Recordset readOnly;
    readOnly.Open(QStringLiteral("SELECT * FROM A"), *m_connection, cursortype::ForwardOnly,
                  locktype::ReadOnly);
    // On the server-side read-only forward-only cursor, setting a field and moving back are both
    // not supported, and the record count is unknown, -1.
    QCOMPARE(raised([&] { readOnly.Fields().Item(1).setValue("y"); }).number(), adoerr::NotSupported);
    QCOMPARE(raised([&] { readOnly.MovePrevious(); }).number(), adoerr::NotSupported);
    QCOMPARE(readOnly.RecordCount(), qint64(-1));
    m_connection->setCursorLocation(cursorlocation::Client);
    Recordset statics;
    statics.Open(QStringLiteral("SELECT * FROM A"), *m_connection, cursortype::ForwardOnly,
                 locktype::ReadOnly);
    // Asked for forward-only on the client, the recordset reports itself Static, knows its one
    // row, and moving back from the last row reaches Bof.
    QCOMPARE(statics.CursorType(), cursortype::Static);
    QCOMPARE(statics.RecordCount(), qint64(1));
    statics.MoveLast();
    statics.MovePrevious();
    QVERIFY(statics.Bof());

    Recordset expression;
    // A computed column such as UPPER(T) reads as X but cannot be written, even under an
    // optimistic dynamic cursor.
    expression.Open(QStringLiteral("SELECT N, UPPER(T) AS Mayus FROM A"), *m_connection, cursortype::Dynamic,
                    locktype::Optimistic);
    QCOMPARE(expression.Fields().Item(QStringLiteral("Mayus")).Value(), Variant("X"));
    QCOMPARE(raised([&] { expression.Fields().Item(QStringLiteral("Mayus")).setValue("Z"); }).number(),
             adoerr::NotSupported);
}

void TestAdoEngine::identityOfTheLastInsert() {
    execute(QStringLiteral("CREATE TABLE Control_Acceso (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, "
                           "Usuario varchar(20) NULL, EGRESO varchar(20) NULL)"));
    execute(QStringLiteral("INSERT INTO Control_Acceso (Usuario) VALUES ('ANA')"));
    execute(QStringLiteral("INSERT INTO Control_Acceso (Usuario) VALUES ('LUIS')"));
    // After two inserts the identity is 2 by LastIdentity, @@IDENTITY and SCOPE_IDENTITY alike.
    QCOMPARE(m_connection->LastIdentity(), Variant(2));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT @@IDENTITY")).toLongLong(), 2);
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT SCOPE_IDENTITY()")).toLongLong(), 2);

    Recordset rs;
    // The odd spacing, lower case and with(nolock) are as the program writes them; after Update
    // the new row shows the identity 3 the table gave it.
    rs.Open(QStringLiteral("select  top 1 * from Control_Acceso  with(nolock) "), *m_connection,
            cursortype::Dynamic, locktype::Optimistic);
    rs.AddNew();
    rs.Fields().Item(QStringLiteral("Usuario")).setValue("EVA");
    rs.Update();
    QCOMPARE(rs.Fields().Item(QStringLiteral("ID")).Value(), Variant(3));
}

void TestAdoEngine::missingDatabaseIsNotCreated() {
    Connection other;
    // Opening a database that does not exist raises, leaves the connection closed, names the
    // database in the description, and must not create it.
    const RuntimeError error =
        raised([&] { other.Open(m_fixture->connectionString(QStringLiteral("NoHayTalBase"))); });
    QCOMPARE(error.number(), errnum::Unspecified);
    QCOMPARE(nativeErrors(other), QList<int>{4060});
    QVERIFY(other.Errors().Item(0).Description().contains(QLatin1String("NoHayTalBase")));
    QCOMPARE(other.State(), objectstate::Closed);
    QVERIFY(!m_fixture->databaseExists(QStringLiteral("NoHayTalBase")));

    // Database names are matched without regard to case.
    Connection sameDatabase;
    sameDatabase.Open(m_fixture->connectionString(m_database.toUpper()));
    QCOMPARE(sameDatabase.State(), objectstate::Open);
}

void TestAdoEngine::defaultDatabaseSwitchesAndOtherDatabasesAreReachable() {
    // A second database on the same server, made before the first table so both exist at once.
    const QString second = m_fixture->freshDatabase();
    execute(QStringLiteral("CREATE TABLE Propia (N int PRIMARY KEY)\r\nINSERT INTO Propia VALUES (7)"));
    QCOMPARE(m_connection->DefaultDatabase().toLower(), m_database.toLower());

    Connection other;
    other.Open(m_fixture->connectionString(second));
    other.Execute(QStringLiteral("CREATE TABLE Ajena (N int PRIMARY KEY)\r\nINSERT INTO Ajena VALUES (9)"));
    // Another database of the same server, named as [db].dbo.table.
    QCOMPARE(scalar(other, QStringLiteral("SELECT N FROM [%1].dbo.Propia").arg(m_database)), Variant(7));
    QCOMPARE(scalar(other, QStringLiteral("SELECT N FROM [%1].DBO.Ajena").arg(second)), Variant(9));

    // Switching the default database lets unqualified names reach Propia; a failed switch to
    // NoExiste raises and keeps the previous default.
    other.setDefaultDatabase(m_database);
    QCOMPARE(other.DefaultDatabase().toLower(), m_database.toLower());
    QCOMPARE(scalar(other, QStringLiteral("SELECT N FROM Propia")), Variant(7));
    raised([&] { other.setDefaultDatabase(QStringLiteral("NoExiste")); });
    QCOMPARE(nativeErrors(other), QList<int>{4060});
    QCOMPARE(other.DefaultDatabase().toLower(), m_database.toLower());
}

void TestAdoEngine::awkwardValuesTravelSafely() {
    execute(
        QStringLiteral("CREATE TABLE Notas (Id int PRIMARY KEY, Corta varchar(50) NULL, Larga text NULL)"));
    // The doubled quote keeps the whole text one literal: the semicolon and the DROP are stored as
    // characters.
    execute(QStringLiteral("INSERT INTO Notas (Id, Corta) VALUES (1, 'O''Brien; DROP TABLE Notas --')"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Corta FROM Notas WHERE Id = 1")),
             Variant("O'Brien; DROP TABLE Notas --"));

    // 10000 characters fit the text column intact but overflow varchar(50), which raises
    // DataOverflow instead of storing a cut value.
    const QString longText(10000, QLatin1Char('x'));
    execute(QStringLiteral("INSERT INTO Notas (Id, Larga) VALUES (2, '%1')").arg(longText));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Larga FROM Notas WHERE Id = 2")).toString().size(),
             longText.size());
    QCOMPARE(raised([&] {
                 execute(QStringLiteral("INSERT INTO Notas (Id, Corta) VALUES (3, '%1')").arg(longText));
             }).number(),
             adoerr::DataOverflow);

    // A NUL cannot travel inside a statement: a clear error, nothing written.
    const RuntimeError nul = raised(
        [&] { execute(QStringLiteral("INSERT INTO Notas (Id, Corta) VALUES (4, 'a") + QChar(0) + "b')"); });
    QCOMPARE(nul.number(), errnum::CommandText);
    QVERIFY(nul.description().contains(QLatin1String("NUL")));
    // Through a recordset the same values are bound, never pasted into a statement.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Notas"), *m_connection, cursortype::Dynamic, locktype::Optimistic);
    rs.AddNew();
    rs.Fields().Item(QStringLiteral("Id")).setValue(5);
    rs.Fields().Item(QStringLiteral("Corta")).setValue(QStringLiteral("a") + QChar(0) + QStringLiteral("'b"));
    rs.Update();
    rs.Close();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Corta FROM Notas WHERE Id = 5")),
             Variant(QStringLiteral("a") + QChar(0) + QStringLiteral("'b")));
    // Ids 1, 2 and 5 are stored; 3 and 4 failed.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Notas")), Variant(3));
}

void TestAdoEngine::closedAndOpenObjectsRaiseAdoNumbers() {
    Connection closed;
    // A Connection never opened refuses Execute with NoConnection and Close with ObjectClosed;
    // opening one already open gives ObjectOpen.
    QCOMPARE(raised([&] { closed.Execute(QStringLiteral("SELECT 1")); }).number(), errnum::NoConnection);
    QCOMPARE(raised([&] { closed.Close(); }).number(), errnum::ObjectClosed);
    QCOMPARE(raised([&] { m_connection->Open(); }).number(), errnum::ObjectOpen);

    Recordset rs = m_connection->Execute(QStringLiteral("SELECT 1 AS Uno"));
    QCOMPARE(raised([&] { rs.Fields().Item(QStringLiteral("Dos")); }).number(), errnum::ItemNotFound);
    QCOMPARE(raised([&] { rs.Fields().Item(5); }).number(), errnum::ItemNotFound);
    QCOMPARE(raised([&] { rs.Open(QStringLiteral("SELECT 2"), *m_connection); }).number(),
             errnum::ObjectOpen);
    // The one-row result moves past its end, after which reading a field raises NoCurrentRecord;
    // once closed, even Eof raises ObjectClosed.
    rs.MoveNext();
    QVERIFY(rs.Eof());
    QCOMPARE(raised([&] { rs.Fields().Item(0).Value(); }).number(), adoerr::NoCurrentRecord);
    rs.Close();
    QCOMPARE(rs.State(), objectstate::Closed);
    QCOMPARE(raised([&] { rs.Eof(); }).number(), errnum::ObjectClosed);

    // Closing the connection leaves it reusable with the same string.
    m_connection->Close();
    QCOMPARE(m_connection->State(), objectstate::Closed);
    m_connection->Open();
    QCOMPARE(m_connection->State(), objectstate::Open);
}

void TestAdoEngine::faultHookFailsTheNthOperation_data() {
    // Each row arms one fault: the kind of operation it strikes, what goes wrong, the server
    // number the fault reports (0 for a timeout), and the number the raised error must carry.
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nativeError");
    QTest::addColumn<qint32>("number");

    QTest::newRow("second execute lost")
        << int(FaultPoint::Execute) << int(FaultKind::ConnectionLost) << 11 << errnum::Unspecified;
    QTest::newRow("second execute timed out")
        << int(FaultPoint::Execute) << int(FaultKind::Timeout) << 0 << adoerr::Timeout;
    QTest::newRow("second execute, server error")
        << int(FaultPoint::Execute) << int(FaultKind::NativeError) << 1205 << errnum::Unspecified;
    QTest::newRow("second fetch lost")
        << int(FaultPoint::Fetch) << int(FaultKind::ConnectionLost) << 11 << errnum::Unspecified;
    QTest::newRow("second commit lost")
        << int(FaultPoint::Commit) << int(FaultKind::ConnectionLost) << 11 << errnum::Unspecified;
    QTest::newRow("second connect fails")
        << int(FaultPoint::Connect) << int(FaultKind::NativeError) << 18456 << errnum::Unspecified;
}

void TestAdoEngine::faultHookFailsTheNthOperation() {
    QFETCH(int, point);
    QFETCH(int, kind);
    QFETCH(int, nativeError);
    QFETCH(qint32, number);

    execute(QStringLiteral("CREATE TABLE Cuenta (N int PRIMARY KEY)\r\nINSERT INTO Cuenta VALUES (1)\r\n"
                           "INSERT INTO Cuenta VALUES (2)\r\nINSERT INTO Cuenta VALUES (3)"));
    // Armed with count 2, the hook lets the first operation of the chosen kind through and fails
    // the second, with the given kind, server number and description.
    FaultHook::arm(FaultPoint(point), 2,
                   Fault{FaultKind(kind), nativeError, QStringLiteral("Falla provocada por la prueba")});
    // Every kind of operation, twice; the second one of the armed point fails.
    const auto operations = [&](FaultPoint which) {
        for (int i = 0; i < 2; ++i) {
            switch (which) {
            case FaultPoint::Execute:
                execute(QStringLiteral("UPDATE Cuenta SET N = N WHERE N = 1"));
                break;
            case FaultPoint::Fetch: {
                Recordset rs = m_connection->Execute(QStringLiteral("SELECT N FROM Cuenta ORDER BY N"));
                rs.MoveNext();
                rs.MoveNext();
                break;
            }
            case FaultPoint::Commit:
                m_connection->BeginTrans();
                execute(QStringLiteral("INSERT INTO Cuenta VALUES (%1)").arg(10 + i));
                m_connection->CommitTrans();
                break;
            case FaultPoint::Connect: {
                Connection another;
                another.Open(m_fixture->connectionString(m_database));
                break;
            }
            }
        }
    };
    // Errors are read from the test's own connection; in the connect case the failing connection
    // is the local one inside the lambda, so its Errors are not checked.
    Connection *errorsOf = m_connection.get();
    const RuntimeError error = raised([&] { operations(FaultPoint(point)); });
    QCOMPARE(error.number(), number);
    if (FaultPoint(point) != FaultPoint::Connect) {
        QCOMPARE(nativeErrors(*errorsOf), QList<int>{nativeError});
        QVERIFY(!errorsOf->Errors().Item(0).SQLState().isEmpty());
    }
    // In the commit case the first pass committed row 10; the second inserted 11 and lost its
    // commit, so after reconnecting the table holds 1, 2, 3 and 10, four rows.
    if (FaultPoint(point) == FaultPoint::Commit) {
        // The lost connection took the open transaction with it.
        m_connection->Close();
        m_connection->Open();
        QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Cuenta")), Variant(4));
    }
}

void TestAdoEngine::lostConnectionStaysLostUntilReopened() {
    execute(QStringLiteral("CREATE TABLE Red (N int PRIMARY KEY)"));
    m_connection->BeginTrans();
    execute(QStringLiteral("INSERT INTO Red VALUES (1)"));
    // Count 1 fails the very next execute, inside the transaction that already holds row 1.
    FaultHook::arm(FaultPoint::Execute, 1, Fault{FaultKind::ConnectionLost, 0, {}});
    raised([&] { execute(QStringLiteral("INSERT INTO Red VALUES (2)")); });
    QCOMPARE(nativeErrors(*m_connection), QList<int>{11});
    // The connection still reports Open although its link is gone.
    QCOMPARE(m_connection->State(), objectstate::Open);
    // Still lost: the program reconnects by closing and opening again.
    raised([&] { execute(QStringLiteral("SELECT 1")); });
    QCOMPARE(nativeErrors(*m_connection), QList<int>{11});
    m_connection->Close();
    m_connection->Open();
    // After reopening, the uncommitted row 1 is gone with the lost session, so the count is 0.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Red")), Variant(0));
}

void TestAdoEngine::commandTimeoutCancelsALongQuery() {
    m_connection->setCommandTimeout(1);
    const RuntimeError error = raised([&] {
        // The recursive query counts toward two billion rows under a one-second timeout; the error
        // is Timeout with SQLSTATE HYT00.
        execute(QStringLiteral(
            "WITH Serie (X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM Serie WHERE X < 2000000000) "
            "SELECT COUNT(*) FROM Serie"));
    });
    QCOMPARE(error.number(), adoerr::Timeout);
    QCOMPARE(m_connection->Errors().Item(0).SQLState(), QStringLiteral("HYT00"));
    // The connection goes on working.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT 5")), Variant(5));
}

void TestAdoEngine::serverClockReadsAsADate() {
    Recordset clock = m_connection->Execute(QStringLiteral("select  getDate() as fecha"));
    // getDate() must arrive with the type code 135 that the datetime row of the round-trip test
    // reports, and within an hour of the local clock.
    QCOMPARE(clock.Fields().Item(QStringLiteral("fecha")).Type(), 135);
    const QDateTime now = clock.Fields().Item(QStringLiteral("fecha")).Value().toDateTime();
    QVERIFY(now.isValid());
    QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 3600);
}

void TestAdoEngine::rowChangedByAnotherWorkstationIsNotOverwritten() {
    execute(QStringLiteral(
        "CREATE TABLE Compartida (Codigo varchar(4) NOT NULL PRIMARY KEY, Nombre varchar(20))\r\n"
        "INSERT INTO Compartida VALUES ('A', 'uno')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Compartida"), *m_connection, cursortype::Dynamic,
            locktype::Optimistic);

    // A second workstation works on the same database at the same time, and deletes the row.
    Connection other;
    other.Open(m_fixture->connectionString(m_database));
    other.Execute(QStringLiteral("DELETE FROM Compartida WHERE Codigo = 'A'"));

    rs.Fields().Item(QStringLiteral("Nombre")).setValue("dos");
    // The optimistic Update finds no row to change and raises RowNotLocated with one Errors entry;
    // it does not insert the row again, as the count of 0 shows.
    QCOMPARE(raised([&] { rs.Update(); }).number(), adoerr::RowNotLocated);
    QCOMPARE(m_connection->Errors().Count(), 1);
    rs.CancelUpdate();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Compartida")), Variant(0));
}

// With no key, each write finds its row by every value the recordset holds for it: after
// the first write, the values it wrote. The rows around it read as they were.
void TestAdoEngine::rowEditedTwiceAmongOthersKeepsItsNeighbours() {
    // Nothing is a key, so rows differ only by their values: A has trailing blanks and a NULL
    // Nota, B an empty Nota, C plain values.
    execute(QStringLiteral("CREATE TABLE SinClave (Codigo varchar(4) NOT NULL, Nombre varchar(30) NULL, Nota "
                           "varchar(30) NULL)\r\n"
                           "INSERT INTO SinClave VALUES ('A', 'Peñalolén  ', NULL)\r\n"
                           "INSERT INTO SinClave VALUES ('B', 'Ñandú ', '')\r\n"
                           "INSERT INTO SinClave VALUES ('C', 'Zoe', 'tres')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Codigo, Nombre, Nota FROM SinClave ORDER BY Codigo"), *m_connection,
            cursortype::Static, locktype::Optimistic);
    const auto field = [&](const char *name) { return rs.Fields().Item(QString::fromLatin1(name)).Value(); };
    rs.MoveNext();
    rs.Fields().Item(QStringLiteral("Nota")).setValue("cambiada");
    rs.Update();
    // The second Update must locate B by Nota 'cambiada', the value the first wrote, not the empty
    // text read at open.
    rs.Fields().Item(QStringLiteral("Nombre")).setValue("Ñandú dos");
    rs.Update();
    QCOMPARE(field("Codigo"), Variant("B"));
    QCOMPARE(field("Nombre"), Variant("Ñandú dos"));
    QCOMPARE(field("Nota"), Variant("cambiada"));
    // The neighbours A and C still read their exact values, including the trailing blanks and the
    // NULL.
    rs.MoveFirst();
    QCOMPARE(field("Nombre"), Variant("Peñalolén  "));
    QVERIFY(field("Nota").isNull());
    rs.MoveLast();
    QCOMPARE(field("Nombre"), Variant("Zoe"));
    QCOMPARE(field("Nota"), Variant("tres"));
    rs.Close();

    QCOMPARE(
        scalar(*m_connection, QStringLiteral("SELECT Nombre + '|' + Nota FROM SinClave WHERE Codigo = 'B'")),
        Variant("Ñandú dos|cambiada"));
    // Exactly one row holds 'cambiada', so the writes reached B alone.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM SinClave WHERE Nota = 'cambiada'")),
             Variant(1));
}

void TestAdoEngine::writerWaitingForAnotherWorkstationTimesOut() {
    // Only the embedded engine locks the whole file while a workstation writes; servers
    // lock rows, and two inserts of different rows do not wait for each other there.
    if (m_fixture->engineName() != QLatin1String("sqlite"))
        QSKIP("file-level write lock of the embedded engine");
    execute(QStringLiteral("CREATE TABLE Turnos (N int PRIMARY KEY)"));
    m_connection->BeginTrans();
    execute(QStringLiteral("INSERT INTO Turnos VALUES (1)"));

    Connection other;
    other.setCommandTimeout(1);
    other.Open(m_fixture->connectionString(m_database));
    // Reading goes on while the other workstation writes, and sees only what is committed.
    QCOMPARE(scalar(other, QStringLiteral("SELECT COUNT(*) FROM Turnos")), Variant(0));
    // With its one-second timeout the second connection's insert waits on the open transaction and
    // gives up with Timeout.
    const RuntimeError waited =
        raised([&] { other.Execute(QStringLiteral("INSERT INTO Turnos VALUES (2)")); });
    QCOMPARE(waited.number(), adoerr::Timeout);
    QCOMPARE(nativeErrors(other), QList<int>{1222});

    // Once the first connection commits, the same insert goes through and both rows count.
    m_connection->CommitTrans();
    other.Execute(QStringLiteral("INSERT INTO Turnos VALUES (2)"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Turnos")), Variant(2));
}

// SQL Server (DATEFORMAT dmy) and PostgreSQL (DateStyle DMY) read '31/12/2026' as a date
// only where a date meets it; elsewhere it is text and comes back as written.
void TestAdoEngine::dateLikeTextIsADateOnlyWhereADateMeetsIt_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<Variant>("expected");

    QTest::newRow("text column keeps it as written")
        << "SELECT Nota FROM Plazos WHERE Id = 1" << Variant("31/12/2026");
    QTest::newRow("date column holds the date")
        << "SELECT Vence FROM Plazos WHERE Id = 1" << Variant(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    QTest::newRow("the literal alone") << "SELECT '31/12/2026' AS Hasta" << Variant("31/12/2026");
    QTest::newRow("text column compared as text")
        << "SELECT COUNT(*) FROM Plazos WHERE Nota = '31/12/2026'" << Variant(1);
    QTest::newRow("text column under like")
        << "SELECT COUNT(*) FROM Plazos WHERE Nota LIKE '31/12/2026'" << Variant(1);
    // row 2 was written as a bound date: the literal meets it as the same date
    QTest::newRow("date column equal to the literal")
        << "SELECT COUNT(*) FROM Plazos WHERE Vence = '31/12/2026'" << Variant(2);
    // '1/1/2027' > Vence holds for rows 1 and 2, on 31 December 2026, but not for row 3 on that
    // very day.
    QTest::newRow("literal on the left, in date order")
        << "SELECT COUNT(*) FROM Plazos p WHERE '1/1/2027' > p.Vence" << Variant(2);
    // Both December rows fall inside the range; row 3 lies after it.
    QTest::newRow("between")
        << "SELECT COUNT(*) FROM Plazos WHERE Vence BETWEEN '30/12/2026' AND '31/12/2026 "
           "23:59'"
        << Variant(2);
    // Only row 3, on 1 January 2027, is in the list.
    QTest::newRow("in a list") << "SELECT COUNT(*) FROM Plazos WHERE Vence IN ('1/1/2027', '2/1/2027')"
                               << Variant(1);
    // getdate() is earlier than the year 3000 on every row, so all three count.
    QTest::newRow("compared with the clock")
        << "SELECT COUNT(*) FROM Plazos WHERE getdate() < '1/1/3000'" << Variant(3);
}

void TestAdoEngine::dateLikeTextIsADateOnlyWhereADateMeetsIt() {
    QFETCH(QString, query);
    QFETCH(Variant, expected);

    // defined and written in one batch, as a script does
    execute(QStringLiteral(
        "CREATE TABLE Plazos (Id int PRIMARY KEY, Nota varchar(20) NULL, Vence datetime NULL)\r\n"
        "INSERT INTO Plazos (Id, Nota, Vence) VALUES (1, '31/12/2026', '31/12/2026')\r\n"
        "INSERT INTO Plazos (Id, Vence) VALUES (3, '1/1/2027')"));
    Recordset rs;
    // Row 2 is added through a recordset, so its date is bound as a QDateTime instead of being
    // parsed from text.
    rs.Open(QStringLiteral("SELECT * FROM Plazos WHERE Id = 0"), *m_connection, cursortype::Dynamic,
            locktype::Optimistic);
    rs.AddNew();
    rs.Fields().Item(QStringLiteral("Id")).setValue(2);
    rs.Fields().Item(QStringLiteral("Vence")).setValue(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    rs.Update();
    rs.Close();

    const Variant value = scalar(*m_connection, query);
    // Numeric results are compared by their toLongLong value, so the check rests on the count
    // itself, not on the integer type that carries it.
    QCOMPARE(value.isNumeric() ? Variant(value.toLongLong()) : value, expected);
}

// The ELSE of a CASE belongs to the expression: the statement on the next line still runs
// as a statement of its own.
void TestAdoEngine::caseInABatchKeepsTheNextStatementApart() {
    execute(QStringLiteral(
        "CREATE TABLE Turnos (Id int PRIMARY KEY, Nombre varchar(10) NULL, Activo bit NULL)\r\n"
        "INSERT INTO Turnos (Id, Activo) VALUES (1, 1)\r\n"
        "INSERT INTO Turnos (Id, Activo) VALUES (2, 0)"));
    // The first UPDATE ends with ELSE 'baja' END; the second starts on the next line and must not
    // be taken as part of the CASE.
    execute(QStringLiteral("UPDATE Turnos SET Nombre = CASE WHEN Activo = 1 THEN 'activo' ELSE 'baja' END\r\n"
                           "UPDATE Turnos SET Activo = NULL WHERE Id = 2"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Nombre FROM Turnos WHERE Id = 2")),
             Variant("baja"));
    // Row 2 got 'baja' from the CASE and then lost Activo to the second UPDATE, so exactly one row
    // is NULL.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Turnos WHERE Activo IS NULL"))
                 .toLongLong(),
             qint64(1));
}

void TestAdoEngine::recordsetOnOneTableWritesBack_data() {
    QTest::addColumn<QString>("source"); // %1: the connection's own database

    QTest::newRow("every column, filtered") << "SELECT * FROM Tecnicos WHERE IdTecnico = '0001'";
    QTest::newRow("columns, owner and hint")
        << "SELECT IdTecnico, Nombre FROM dbo.Tecnicos with(nolock) WHERE IdTecnico = '0001'";
    QTest::newRow("alias, renamed column, order")
        << "SELECT t.IdTecnico, t.Nombre AS Nombre, t.Baja FROM Tecnicos AS t WHERE t.IdTecnico = '0001' "
           "ORDER BY t.Nombre";
    // The older hint written without WITH, an alias, and ORDER BY a column position.
    QTest::newRow("top, alias and older hint") << "select top 1 x.* from Tecnicos x (nolock) order by 1";
    QTest::newRow("own database named")
        << "SELECT Nombre, IdTecnico FROM [%1].dbo.Tecnicos WHERE IdTecnico = '0001'";
}

// The ways the program opens a recordset on one table: editing the row read and adding
// one both reach the table, and the new row reads back with its defaults.
void TestAdoEngine::recordsetOnOneTableWritesBack() {
    QFETCH(QString, source);
    execute(QStringLiteral("CREATE TABLE Tecnicos (IdTecnico varchar(4) NOT NULL PRIMARY KEY, "
                           "Nombre varchar(30) NOT NULL, Baja bit NOT NULL DEFAULT (0))\r\n"
                           "INSERT INTO Tecnicos (IdTecnico, Nombre) VALUES ('0001', 'Ana')"));
    Recordset rs;
    rs.Open(source.arg(m_database), *m_connection, cursortype::Dynamic, locktype::Optimistic);
    QCOMPARE(rs.Fields().Item(QStringLiteral("IdTecnico")).Value(), Variant("0001"));
    rs.Fields().Item(QStringLiteral("Nombre")).setValue("Ana María");
    // The edit writes Ana María to 0001; AddNew then adds 0002 with Baja left out, so the table's
    // default must show.
    rs.Update();
    rs.AddNew();
    rs.Fields().Item(QStringLiteral("IdTecnico")).setValue("0002");
    rs.Fields().Item(QStringLiteral("Nombre")).setValue("Bruno");
    rs.Update();
    QCOMPARE(rs.Fields().Item(QStringLiteral("IdTecnico")).Value(), Variant("0002"));
    QCOMPARE(rs.Fields().Item(QStringLiteral("Nombre")).Value(), Variant("Bruno"));
    rs.Close();

    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Nombre FROM Tecnicos WHERE IdTecnico = '0001'")),
             Variant("Ana María"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Baja FROM Tecnicos WHERE IdTecnico = '0002'")),
             Variant(false));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Tecnicos")), Variant(2));
}

void TestAdoEngine::writableOnlyWhenTheStatementReadsOneTable_data() {
    QTest::addColumn<QString>("source");  // %1: the connection's own database
    QTest::addColumn<QString>("written"); // the table column the field "Nombre" writes; empty: read-only

    QTest::newRow("single table") << "SELECT IdTecnico, Nombre FROM Tecnicos WHERE IdTecnico = '0001'"
                                  << "Nombre";
    QTest::newRow("every column") << "SELECT * FROM Tecnicos"
                                  << "Nombre";
    QTest::newRow("alias") << "SELECT t.IdTecnico, t.Nombre FROM Tecnicos t"
                           << "Nombre";
    QTest::newRow("hint") << "SELECT IdTecnico, Nombre FROM Tecnicos WITH (NOLOCK)"
                          << "Nombre";
    QTest::newRow("database and owner") << "SELECT * FROM [%1].dbo.Tecnicos"
                                        << "Nombre";
    QTest::newRow("top") << "SELECT TOP 1 Nombre, IdTecnico FROM Tecnicos ORDER BY IdTecnico"
                         << "Nombre";
    // Apodo shown as Nombre writes to Apodo, the column underneath, and leaves the real Nombre
    // alone.
    QTest::newRow("column shown under another column's name")
        << "SELECT IdTecnico, Apodo AS Nombre FROM Tecnicos"
        << "Apodo";
    // Joins, comma-separated tables, unions, grouping, DISTINCT, derived tables and computed
    // columns all make rows that stand for no single table row, so Nombre is read-only in each.
    QTest::newRow("join") << "SELECT t.IdTecnico, t.Nombre FROM Tecnicos t JOIN Tareas a ON a.IdTecnico = "
                             "t.IdTecnico"
                          << "";
    QTest::newRow("left join, columns of one table")
        << "SELECT Tecnicos.* FROM Tecnicos LEFT JOIN Tareas ON Tareas.IdTecnico = Tecnicos.IdTecnico"
        << "";
    QTest::newRow("tables separated by a comma")
        << "SELECT Tecnicos.IdTecnico, Tecnicos.Nombre FROM Tecnicos, Tareas "
           "WHERE Tareas.IdTecnico = Tecnicos.IdTecnico"
        << "";
    QTest::newRow("union")
        << "SELECT IdTecnico, Nombre FROM Tecnicos UNION SELECT IdTecnico, Tarea FROM Tareas"
        << "";
    QTest::newRow("group by")
        << "SELECT IdTecnico, Nombre, COUNT(*) AS n FROM Tecnicos GROUP BY IdTecnico, Nombre"
        << "";
    QTest::newRow("distinct") << "SELECT DISTINCT IdTecnico, Nombre FROM Tecnicos"
                              << "";
    QTest::newRow("derived table") << "SELECT * FROM (SELECT IdTecnico, Nombre FROM Tecnicos) AS d"
                                   << "";
    QTest::newRow("expression named like a column")
        << "SELECT IdTecnico, UPPER(Nombre) AS Nombre FROM Tecnicos"
        << "";
    // A batch that changes rows before its SELECT is read-only too.
    QTest::newRow("rows changed before they are read")
        << "UPDATE Tareas SET Tarea = 'Revisión'\r\nSELECT IdTecnico, Nombre FROM Tecnicos"
        << "";
}

// Whether a recordset writes back, and to which column, is read from its statement alone,
// so that every engine answers alike: a row of a join or a grouping stands for no single
// row of one table.
void TestAdoEngine::writableOnlyWhenTheStatementReadsOneTable() {
    QFETCH(QString, source);
    QFETCH(QString, written);
    execute(
        QStringLiteral("CREATE TABLE Tecnicos (IdTecnico varchar(4) NOT NULL PRIMARY KEY, "
                       "Nombre varchar(30) NOT NULL, Apodo varchar(30) NULL)\r\n"
                       "CREATE TABLE Tareas (IdTecnico varchar(4) NOT NULL, Tarea varchar(30) NOT NULL)\r\n"
                       "INSERT INTO Tecnicos (IdTecnico, Nombre, Apodo) VALUES ('0001', 'Ana', 'Anita')\r\n"
                       "INSERT INTO Tareas VALUES ('0001', 'Montaje')"));
    Recordset rs;
    // Every %1 is replaced by the database name; rows without one are used as written.
    rs.Open(QString(source).replace(QLatin1String("%1"), m_database), *m_connection, cursortype::Dynamic,
            locktype::Optimistic);
    QVERIFY(!rs.Eof());
    Field nombre = rs.Fields().Item(QStringLiteral("Nombre"));
    if (written.isEmpty()) {
        QCOMPARE(raised([&] { nombre.setValue("Cambiado"); }).number(), adoerr::NotSupported);
    } else {
        nombre.setValue("Cambiado");
        rs.Update();
    }
    rs.Close();
    // Only the column written may change: Nombre becomes Cambiado only when written is Nombre,
    // Apodo only when it is Apodo, and otherwise they keep Ana and Anita.
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Nombre FROM Tecnicos")),
             Variant(written == QLatin1String("Nombre") ? "Cambiado" : "Ana"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Apodo FROM Tecnicos")),
             Variant(written == QLatin1String("Apodo") ? "Cambiado" : "Anita"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since these checks open no windows.
QTEST_GUILESS_MAIN(TestAdoEngine)
#include "TestAdoEngine.moc"
