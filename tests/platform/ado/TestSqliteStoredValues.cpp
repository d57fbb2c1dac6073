// Values as SQLite holds them in a file, written by hand with its own C interface, read
// back through the layer with the type each column was declared with: dates kept as
// text in several forms, fixed and variable text, bytes, money, exact decimals and
// integers beyond the reach of a double; and results of many rows, whose values must
// stay whole whatever becomes of the recordset they came from.

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/SqliteFunctions.h"

#include <QtTest>

#include <sqlite3.h>

using namespace vta;
using namespace vta::ado;

// initTestCase creates the Valores file with its two tables once; each case then writes rows with
// SQLite's C interface alone and reads them back through Connection and Recordset, so the
// conversion tested is the layer's reading of stored values.
class TestSqliteStoredValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedValueReadsAsItsDeclaredType_data();
    void storedValueReadsAsItsDeclaredType();
    void manyRowsReadBackAsStored();
    void valueOutlivesItsRecordset();
    void indexesOfAnOlderOrderAreRebuilt();

private:
    // Fills Muchos with rowCount rows whose text is textOfRow(n), written with SQLite's own
    // interface.
    void fillManyRows(int rowCount);
    QList<QList<Variant>> readManyRows(Recordset &rs);

    // Serves as the sqlite: server; Valores.sqlite and Antigua.sqlite are created inside it.
    QTemporaryDir m_server;
    QString m_file;
    QString m_connectionString;
};

void TestSqliteStoredValues::initTestCase() {
    QVERIFY(m_server.isValid());
    const QString server = QStringLiteral("sqlite:") + m_server.path();
    // Creates an empty Valores.sqlite in the directory.
    createDatabase(server, QStringLiteral("Valores"));
    m_file = m_server.filePath(QStringLiteral("Valores.sqlite"));
    m_connectionString =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=Valores;UId=u;Pwd=p;").arg(server);
    Connection connection;
    connection.Open(m_connectionString);
    // Columns are declared with T-SQL types; the declared type decides how the layer converts each
    // stored value.
    connection.Execute(QStringLiteral(
        "CREATE TABLE Guardados (Id int NOT NULL PRIMARY KEY, Fecha datetime NULL, Codigo char(6) NULL, "
        "Texto varchar(30) NULL, Foto varbinary(50) NULL, Importe money NULL, Cantidad decimal(10,2) NULL, "
        "Grande bigint NULL, Nota text NULL, Entero int NULL, Real float NULL)"));
    connection.Execute(QStringLiteral("CREATE TABLE Muchos (Id int NOT NULL PRIMARY KEY, Texto text NULL)"));
    connection.Close();
}

// column, what SQLite holds (a QString is stored as text, a QByteArray as a blob, qint64
// and double as numbers, an invalid QVariant as NULL), and the value read back
void TestSqliteStoredValues::storedValueReadsAsItsDeclaredType_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Variant>("expected");

    const QDate day(2024, 3, 5);
    // Every expected date is 5 March 2024 at the given time.
    const auto at = [&](const QTime &time) { return Variant(day, time); };
    QTest::newRow("date with milliseconds")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05 09:07:30.250")) << at(QTime(9, 7, 30, 250));
    QTest::newRow("date with T and seconds")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05T09:07:30")) << at(QTime(9, 7, 30));
    QTest::newRow("date only") << "Fecha" << QVariant(QStringLiteral("2024-03-05")) << at(QTime(0, 0));
    QTest::newRow("date to the minute")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05 09:07")) << at(QTime(9, 7));
    // Leading blanks, the trailing tab and the blank before it are skipped, and a single decimal
    // means tenths: .1 reads as 100 ms.
    QTest::newRow("date with blanks around and one decimal")
        << "Fecha" << QVariant(QStringLiteral("  2024-03-05 09:07:30.1 \t")) << at(QTime(9, 7, 30, 100));
    // Only milliseconds are kept: .1234567 reads as 123 ms.
    QTest::newRow("date with seven decimals keeps the milliseconds")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05 09:07:30.1234567")) << at(QTime(9, 7, 30, 123));
    // The no-break space counts as a blank around the date.
    QTest::newRow("date after a no-break space")
        << "Fecha" << QVariant(QStringLiteral("\u00A02024-03-05 09:07:30")) << at(QTime(9, 7, 30));
    // 05/03/2024 is read day first, giving 5 March, the same day as the ISO rows.
    QTest::newRow("date written day first by another program")
        << "Fecha" << QVariant(QStringLiteral("05/03/2024 09:07:30")) << at(QTime(9, 7, 30));
    // 30 February does not exist, so the value comes back as the text that was stored, not as a
    // date.
    QTest::newRow("impossible day stays text") << "Fecha" << QVariant(QStringLiteral("2024-02-30 10:00:00"))
                                               << Variant(QStringLiteral("2024-02-30 10:00:00"));
    QTest::newRow("impossible hour stays text") << "Fecha" << QVariant(QStringLiteral("2024-03-05 24:00:00"))
                                                << Variant(QStringLiteral("2024-03-05 24:00:00"));
    QTest::newRow("date missing") << "Fecha" << QVariant() << Variant::null();

    // char(6) pads 'AB' with four blanks on reading.
    QTest::newRow("fixed text padded to its size")
        << "Codigo" << QVariant(QStringLiteral("AB")) << Variant(QStringLiteral("AB    "));
    QTest::newRow("text keeps its trailing blanks")
        << "Texto" << QVariant(QStringLiteral("Ana  ")) << Variant(QStringLiteral("Ana  "));
    QTest::newRow("accented text") << "Texto" << QVariant(QStringLiteral("Peñalolén"))
                                   << Variant(QStringLiteral("Peñalolén"));
    QTest::newRow("empty text") << "Texto" << QVariant(QStringLiteral("")) << Variant(QStringLiteral(""));
    QTest::newRow("text missing") << "Texto" << QVariant() << Variant::null();
    // The explicit length of 11 keeps the embedded zero: "cero", NUL, "dentro".
    const QString withZero = QString::fromUtf8("cero\0dentro", 11);
    QTest::newRow("text with a zero inside") << "Texto" << QVariant(withZero) << Variant(withZero);
    const QString beyondPlane = QStringLiteral("clave \U0001F511 y ñ");
    QTest::newRow("text beyond the basic plane") << "Texto" << QVariant(beyondPlane) << Variant(beyondPlane);
    // "%1" is never filled in; the 11-character piece repeated 800 times gives 8800 characters,
    // stored in the text column Nota.
    const QString longText = QStringLiteral("Añadido %1 ").repeated(800);
    QTest::newRow("long text") << "Nota" << QVariant(longText) << Variant(longText);
    // Text that is not a number stays text in an int column and reads back as text.
    QTest::newRow("text in an integer column")
        << "Entero" << QVariant(QStringLiteral("doce")) << Variant(QStringLiteral("doce"));
    QTest::newRow("integer in an integer column") << "Entero" << QVariant(qint64(-12)) << Variant(-12);
    QTest::newRow("text in a real column")
        << "Real" << QVariant(QStringLiteral("n/d ")) << Variant(QStringLiteral("n/d "));
    QTest::newRow("real in a real column") << "Real" << QVariant(2.25) << Variant(2.25);

    const QByteArray bytes("\x00\x01\xFFz", 4);
    QTest::newRow("bytes with a zero") << "Foto" << QVariant(bytes) << Variant(bytes);

    // money is read as a currency with four implied decimals: 25.5 × 10000 = 255000, and " 12.3456
    // " trims to 123456.
    QTest::newRow("money as a real") << "Importe" << QVariant(25.5) << Variant::fromCurrency(255000);
    QTest::newRow("money as text") << "Importe" << QVariant(QStringLiteral(" 12.3456 "))
                                   << Variant::fromCurrency(123456);
    // The scale of 2 comes from decimal(10,2): 12.5 reads as 12.50 and 7 as 7.00.
    QTest::newRow("decimal as a real")
        << "Cantidad" << QVariant(12.5) << Variant::fromDecimal(QStringLiteral("12.50"));
    QTest::newRow("decimal as an integer")
        << "Cantidad" << QVariant(qint64(7)) << Variant::fromDecimal(QStringLiteral("7.00"));
    QTest::newRow("decimal as text") << "Cantidad" << QVariant(QStringLiteral(" 3.10 "))
                                     << Variant::fromDecimal(QStringLiteral("3.10"));
    // 2^53 + 1 is the first integer a double cannot hold, so it must come back exact as an
    // integer.
    const qint64 beyondDouble = (qint64(1) << 53) + 1;
    QTest::newRow("integer beyond a double") << "Grande" << QVariant(beyondDouble) << Variant(beyondDouble);
}

void TestSqliteStoredValues::storedValueReadsAsItsDeclaredType() {
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(Variant, expected);

    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(m_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Gives the raw handle the same collation and functions as the layer's connections, so
    // statements on tables the layer created can run.
    registerSqlServerSemantics(db);
    // Each case starts from an empty table, so the layer reads only row 1.
    QCOMPARE(sqlite3_exec(db, "DELETE FROM Guardados", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray insert =
        QStringLiteral("INSERT INTO Guardados (Id, %1) VALUES (1, ?)").arg(column).toUtf8();
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr), SQLITE_OK);
    // The QVariant type picks the SQLite storage class; anything not matched earlier (the qint64
    // rows) is bound as an integer.
    if (!stored.isValid()) {
        sqlite3_bind_null(statement, 1);
    } else if (stored.typeId() == QMetaType::QString) {
        const QByteArray text = stored.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text goes out of scope at the end of
        // the block.
        sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else if (stored.typeId() == QMetaType::QByteArray) {
        const QByteArray blob = stored.toByteArray();
        sqlite3_bind_blob(statement, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    } else if (stored.typeId() == QMetaType::Double) {
        sqlite3_bind_double(statement, 1, stored.toDouble());
    } else {
        sqlite3_bind_int64(statement, 1, stored.toLongLong());
    }
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // The handle is closed before stepped is checked, so a failing comparison does not leave the
    // file open.
    sqlite3_close_v2(db);
    QCOMPARE(stepped, SQLITE_DONE);

    Connection connection;
    connection.Open(m_connectionString);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT %1 FROM Guardados").arg(column), connection);
    QVERIFY(!rs.Eof());
    const Variant read = rs.Fields().Item(0).Value();
    // Type, text form and equality are checked one by one, so a failure shows which of them
    // differs.
    QCOMPARE(int(read.type()), int(expected.type()));
    QCOMPARE(read.toString(), expected.toString());
    QVERIFY(read == expected);
    rs.Close();
    connection.Close();
}

namespace {

// Every kind of text a result may hold, in turn; some rows long enough to need a block of
// their own.
QString textOfRow(int n) {
    // Rows cycle through seven kinds of text: for example n = 3 gives "ñ3" repeated 203 times (200
    // + 3 % 900), and n = 1000 (remainder 6) gives "1000".
    switch (n % 7) {
    case 0:
        // A null QString is written as NULL, unlike the empty string of case 1.
        return QString(); // NULL
    case 1:
        return QStringLiteral("");
    case 2:
        return QStringLiteral("Nº %1 con blancos  ").arg(n);
    case 3:
        // Between 200 and 1099 repeats, so these rows are the long ones.
        return QStringLiteral("ñ%1").arg(n).repeated(200 + n % 900);
    case 4:
        return QStringLiteral("\U0001F511%1").arg(n);
    case 5:
        return QStringLiteral("cero") + QChar(u'\0') + QString::number(n);
    default:
        return QString::number(n);
    }
}

Variant expectedOfRow(int n) {
    const QString text = textOfRow(n);
    // Null text becomes Variant::null, the value a NULL column reads as.
    return text.isNull() ? Variant::null() : Variant(text);
}

} // namespace

void TestSqliteStoredValues::fillManyRows(int rowCount) {
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(m_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Clears the previous fill and opens one transaction for all the inserts.
    QCOMPARE(sqlite3_exec(db, "DELETE FROM Muchos; BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO Muchos (Id, Texto) VALUES (?, ?)", -1, &statement, nullptr),
             SQLITE_OK);
    for (int n = 0; n < rowCount; ++n) {
        const QString text = textOfRow(n);
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_int(statement, 1, n);
        if (text.isNull())
            sqlite3_bind_null(statement, 2);
        else
            sqlite3_bind_text(statement, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(statement), SQLITE_DONE);
        // Reset lets the one prepared statement be stepped again; both parameters are bound anew
        // on the next pass.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    QCOMPARE(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
}

// Each row as Id, the column, and the column read through an expression (a column no
// table declares, typed from its values).
QList<QList<Variant>> TestSqliteStoredValues::readManyRows(Recordset &rs) {
    // Reads every field of each row before MoveNext; the caller must have the cursor on the first
    // row.
    QList<QList<Variant>> rows;
    while (!rs.Eof()) {
        rows.append({rs.Fields().Item(0).Value(), rs.Fields().Item(1).Value(), rs.Fields().Item(2).Value()});
        rs.MoveNext();
    }
    return rows;
}

void TestSqliteStoredValues::manyRowsReadBackAsStored() {
    const int rowCount = 1500;
    fillManyRows(rowCount);
    // ISNULL(Texto, NULL) returns Texto's values unchanged, but as an expression column whose type
    // comes from its values.
    const QString query =
        QStringLiteral("SELECT Id, Texto, ISNULL(Texto, NULL) AS Copia FROM Muchos ORDER BY Id");
    Connection connection;
    connection.Open(m_connectionString);
    Recordset rs;
    rs.Open(query, connection, cursortype::Static, locktype::ReadOnly);
    // The expression column must still be typed as VarChar from its values.
    QCOMPARE(rs.Fields().Item(2).Type(), int(adotype::VarChar));
    const QList<QList<Variant>> rows = readManyRows(rs);
    QCOMPARE(rows.size(), rowCount);
    for (int n = 0; n < rowCount; ++n) {
        const Variant expected = expectedOfRow(n);
        QCOMPARE(rows.at(n).at(0), Variant(n));
        // Both the declared column and its expression copy must match in type and value, including
        // NULL against empty text.
        for (int column = 1; column <= 2; ++column) {
            const Variant &read = rows.at(n).at(column);
            QVERIFY2(
                read.type() == expected.type() && read == expected,
                qPrintable(QStringLiteral("row %1, column %2: %3").arg(n).arg(column).arg(read.toString())));
        }
    }

    // The same rows taken all at once, field by field.
    rs.MoveFirst();
    // GetRows(-1) takes all rows, indexed by field and then by row, so three lists of 1500 values
    // each.
    const QList<QList<Variant>> byField = rs.GetRows(-1);
    QCOMPARE(byField.size(), 3);
    for (int n = 0; n < rowCount; ++n) {
        QCOMPARE(byField.at(1).at(n), rows.at(n).at(1));
        QCOMPARE(int(byField.at(2).at(n).type()), int(rows.at(n).at(2).type()));
    }
    rs.Close();
}

void TestSqliteStoredValues::valueOutlivesItsRecordset() {
    const int rowCount = 300;
    fillManyRows(rowCount);
    QList<QList<Variant>> rows;
    QList<QList<Variant>> byField;
    {
        Connection connection;
        connection.Open(m_connectionString);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Id, Texto, Texto AS Copia FROM Muchos ORDER BY Id"), connection,
                cursortype::Static, locktype::ReadOnly);
        // The rows and the field-wise copy are taken out before the recordset and connection close
        // at the end of the block.
        rows = readManyRows(rs);
        rs.MoveFirst();
        byField = rs.GetRows(-1);
        rs.Close();
        connection.Close();
    }
    // What the recordset held is freed: fill the memory it used with other texts.
    QStringList churn;
    // Fills freed memory with new strings, so values still pointing into the recordset's storage
    // would read wrong.
    for (int n = 0; n < 5000; ++n)
        churn.append(QStringLiteral("relleno %1").arg(n).repeated(1 + n % 7));
    QCOMPARE(rows.size(), rowCount);
    for (int n = 0; n < rowCount; ++n) {
        QVERIFY(rows.at(n).at(1) == expectedOfRow(n));
        QVERIFY(byField.at(1).at(n) == expectedOfRow(n));
    }
    // Uses churn after the checks, so it stays alive through them.
    QCOMPARE(churn.size(), 5000);
}

// A company file indexed under an older order of the collation (byte order stands in for
// it): opened by the program, its indexes follow the order it compares with now, so a key
// is found through its index and the file checks whole.
void TestSqliteStoredValues::indexesOfAnOlderOrderAreRebuilt() {
    const QString server = QStringLiteral("sqlite:") + m_server.path();
    createDatabase(server, QStringLiteral("Antigua"));
    const QByteArray file = m_server.filePath(QStringLiteral("Antigua.sqlite")).toUtf8();
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(file.constData(), &db), SQLITE_OK);
    // Plain byte order: memcmp over the shorter length, and the shorter value sorts first when it
    // is a prefix of the other.
    const auto byteOrder = [](void *, int aLength, const void *a, int bLength, const void *b) {
        const int order = memcmp(a, b, size_t(std::min(aLength, bLength)));
        return order != 0 ? order : aLength - bLength;
    };
    // Registered under the program's collation name, so IX_Nombre is built in byte order.
    QCOMPARE(sqlite3_create_collation_v2(db, "VTA_CI", SQLITE_UTF8, nullptr, byteOrder, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE Localidades (Id int PRIMARY KEY, Nombre varchar(30) COLLATE VTA_CI);"
                          "CREATE INDEX IX_Nombre ON Localidades (Nombre);"
                          "INSERT INTO Localidades VALUES (1, 'Zárate'), (2, 'Córdoba'), (3, 'Ñandú'), "
                          "(4, 'Corrientes'), (5, 'Álvarez'), (6, 'nandu'), (7, 'Avellaneda')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);

    Connection connection;
    // The file is opened through the layer, whose collation must be used for these lookups.
    connection.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=Antigua;UId=u;Pwd=p;").arg(server));
    const auto column = [&](const QString &query) {
        Recordset rs;
        rs.Open(query, connection, cursortype::ForwardOnly, locktype::ReadOnly);
        QStringList values;
        for (; !rs.Eof(); rs.MoveNext())
            values.append(rs.Fields().Item(0).Value().toString());
        return values;
    };
    // 'CÓRDOBA' must find row 2 through the index despite the difference in case.
    QCOMPARE(column(QStringLiteral("SELECT Id FROM Localidades WHERE Nombre = 'CÓRDOBA'")), QStringList{"2"});
    QCOMPARE(column(QStringLiteral("SELECT Id FROM Localidades WHERE Nombre = 'ÑANDÚ'")), QStringList{"3"});
    // Á sorts with A, so Álvarez comes before Avellaneda (l before v), and nandu comes before
    // Ñandú.
    QCOMPARE(column(QStringLiteral("SELECT Nombre FROM Localidades WHERE Nombre > 'A' ORDER BY Nombre")),
             (QStringList{"Álvarez", "Avellaneda", "Córdoba", "Corrientes", "nandu", "Ñandú", "Zárate"}));
    // The check must pass once the indexes follow the order the layer now compares with.
    QCOMPARE(column(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

QTEST_GUILESS_MAIN(TestSqliteStoredValues)
#include "TestSqliteStoredValues.moc"
