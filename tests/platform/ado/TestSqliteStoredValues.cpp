// Values as SQLite holds them in a file, written by hand with its own C interface, read
// back through the layer with the type each column was declared with: dates kept as
// text in several forms, fixed and variable text, bytes, money, exact decimals and
// integers beyond the reach of a double.

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/SqliteFunctions.h"

#include <QtTest>

#include <sqlite3.h>

using namespace vta;
using namespace vta::ado;

class TestSqliteStoredValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedValueReadsAsItsDeclaredType_data();
    void storedValueReadsAsItsDeclaredType();

private:
    QTemporaryDir m_server;
    QString m_file;
    QString m_connectionString;
};

void TestSqliteStoredValues::initTestCase() {
    QVERIFY(m_server.isValid());
    const QString server = QStringLiteral("sqlite:") + m_server.path();
    createDatabase(server, QStringLiteral("Valores"));
    m_file = m_server.filePath(QStringLiteral("Valores.sqlite"));
    m_connectionString =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=Valores;UId=u;Pwd=p;").arg(server);
    Connection connection;
    connection.Open(m_connectionString);
    connection.Execute(QStringLiteral(
        "CREATE TABLE Guardados (Id int NOT NULL PRIMARY KEY, Fecha datetime NULL, Codigo char(6) NULL, "
        "Texto varchar(30) NULL, Foto varbinary(50) NULL, Importe money NULL, Cantidad decimal(10,2) NULL, "
        "Grande bigint NULL)"));
    connection.Close();
}

// column, what SQLite holds (a QString is stored as text, a QByteArray as a blob, qint64
// and double as numbers, an invalid QVariant as NULL), and the value read back
void TestSqliteStoredValues::storedValueReadsAsItsDeclaredType_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Variant>("expected");

    const QDate day(2024, 3, 5);
    const auto at = [&](const QTime &time) { return Variant(day, time); };
    QTest::newRow("date with milliseconds")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05 09:07:30.250")) << at(QTime(9, 7, 30, 250));
    QTest::newRow("date with T and seconds")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05T09:07:30")) << at(QTime(9, 7, 30));
    QTest::newRow("date only") << "Fecha" << QVariant(QStringLiteral("2024-03-05")) << at(QTime(0, 0));
    QTest::newRow("date to the minute")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05 09:07")) << at(QTime(9, 7));
    QTest::newRow("date with blanks around and one decimal")
        << "Fecha" << QVariant(QStringLiteral("  2024-03-05 09:07:30.1 \t")) << at(QTime(9, 7, 30, 100));
    QTest::newRow("date with seven decimals keeps the milliseconds")
        << "Fecha" << QVariant(QStringLiteral("2024-03-05 09:07:30.1234567")) << at(QTime(9, 7, 30, 123));
    QTest::newRow("date after a no-break space")
        << "Fecha" << QVariant(QStringLiteral("\u00A02024-03-05 09:07:30")) << at(QTime(9, 7, 30));
    QTest::newRow("date written day first by another program")
        << "Fecha" << QVariant(QStringLiteral("05/03/2024 09:07:30")) << at(QTime(9, 7, 30));
    QTest::newRow("impossible day stays text") << "Fecha" << QVariant(QStringLiteral("2024-02-30 10:00:00"))
                                               << Variant(QStringLiteral("2024-02-30 10:00:00"));
    QTest::newRow("impossible hour stays text") << "Fecha" << QVariant(QStringLiteral("2024-03-05 24:00:00"))
                                                << Variant(QStringLiteral("2024-03-05 24:00:00"));
    QTest::newRow("date missing") << "Fecha" << QVariant() << Variant::null();

    QTest::newRow("fixed text padded to its size")
        << "Codigo" << QVariant(QStringLiteral("AB")) << Variant(QStringLiteral("AB    "));
    QTest::newRow("text keeps its trailing blanks")
        << "Texto" << QVariant(QStringLiteral("Ana  ")) << Variant(QStringLiteral("Ana  "));
    QTest::newRow("accented text") << "Texto" << QVariant(QStringLiteral("Peñalolén"))
                                   << Variant(QStringLiteral("Peñalolén"));
    QTest::newRow("empty text") << "Texto" << QVariant(QStringLiteral("")) << Variant(QStringLiteral(""));
    QTest::newRow("text missing") << "Texto" << QVariant() << Variant::null();

    const QByteArray bytes("\x00\x01\xFFz", 4);
    QTest::newRow("bytes with a zero") << "Foto" << QVariant(bytes) << Variant(bytes);

    QTest::newRow("money as a real") << "Importe" << QVariant(25.5) << Variant::fromCurrency(255000);
    QTest::newRow("money as text") << "Importe" << QVariant(QStringLiteral(" 12.3456 "))
                                   << Variant::fromCurrency(123456);
    QTest::newRow("decimal as a real")
        << "Cantidad" << QVariant(12.5) << Variant::fromDecimal(QStringLiteral("12.50"));
    QTest::newRow("decimal as an integer")
        << "Cantidad" << QVariant(qint64(7)) << Variant::fromDecimal(QStringLiteral("7.00"));
    QTest::newRow("decimal as text") << "Cantidad" << QVariant(QStringLiteral(" 3.10 "))
                                     << Variant::fromDecimal(QStringLiteral("3.10"));
    const qint64 beyondDouble = (qint64(1) << 53) + 1;
    QTest::newRow("integer beyond a double") << "Grande" << QVariant(beyondDouble) << Variant(beyondDouble);
}

void TestSqliteStoredValues::storedValueReadsAsItsDeclaredType() {
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(Variant, expected);

    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(m_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    registerSqlServerSemantics(db);
    QCOMPARE(sqlite3_exec(db, "DELETE FROM Guardados", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray insert =
        QStringLiteral("INSERT INTO Guardados (Id, %1) VALUES (1, ?)").arg(column).toUtf8();
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr), SQLITE_OK);
    if (!stored.isValid()) {
        sqlite3_bind_null(statement, 1);
    } else if (stored.typeId() == QMetaType::QString) {
        const QByteArray text = stored.toString().toUtf8();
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
    sqlite3_close_v2(db);
    QCOMPARE(stepped, SQLITE_DONE);

    Connection connection;
    connection.Open(m_connectionString);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT %1 FROM Guardados").arg(column), connection);
    QVERIFY(!rs.Eof());
    const Variant read = rs.Fields().Item(0).Value();
    QCOMPARE(int(read.type()), int(expected.type()));
    QCOMPARE(read.toString(), expected.toString());
    QVERIFY(read == expected);
    rs.Close();
    connection.Close();
}

QTEST_GUILESS_MAIN(TestSqliteStoredValues)
#include "TestSqliteStoredValues.moc"
