// The program's SQLite extension loaded into a plain SQLite connection, as the sqlite3
// tool or a database browser loads it: a file the program made (its schema, a few
// technicians) can be filtered and sorted there, with the program's order and functions.

#include "app/DatabaseScripts.h"
#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"

#include <QtTest>

#include <sqlite3.h>

using namespace vta;
using namespace vta::ado;

// Builds one company file in initTestCase and then, for each test, opens a raw sqlite3 handle on
// it in init and closes it in cleanup, so each test starts on a connection that has loaded
// nothing.
class TestSqliteExtension : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutItTheToolCannotFilter();
    void statementsOnTheCompanyFile_data();
    void statementsOnTheCompanyFile();

private:
    // Every row of the statement's result, its columns joined by "|"; the error instead.
    QStringList run(const QString &statement, QString *error);

    // The sqlite: server is this directory, and each database in it is a file named after the
    // database (Empresa.sqlite); all of it goes when the test object is destroyed.
    QTemporaryDir m_server;
    QString m_file;
    // Set in init and closed in cleanup; null between tests.
    sqlite3 *m_db = nullptr;
};

void TestSqliteExtension::initTestCase() {
    QVERIFY(m_server.isValid());
    const QString server = QStringLiteral("sqlite:") + m_server.path();
    app::createDatabaseFromScripts(server, QStringLiteral("Empresa"),
                                   {QStringLiteral(VTA_DB_DIR "/schema.sql")});
    m_file = m_server.filePath(QStringLiteral("Empresa.sqlite"));
    Connection connection;
    // Opened through the program's own layer, so the rows are written as the program writes them.
    connection.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=Empresa;UId=u;Pwd=p;").arg(server));
    // The codes are right-aligned in four characters with leading blanks, and the names carry
    // accents and Ñ so the sort cases can tell the orders apart; the six statements, split by
    // CRLF, go as one batch.
    connection.Execute(
        QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'Zárate, Ana')\r\n"
                       "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   2', 'Corrientes, Luis')\r\n"
                       "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   3', 'Córdoba, Eva')\r\n"
                       "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  13', 'Álvarez, Gonzalo')\r\n"
                       "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  14', 'Ñandú, Pía')\r\n"
                       "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  15', 'Nuñez, Raúl')"));
    connection.Close();
}

void TestSqliteExtension::init() {
    // Without SQLITE_OPEN_CREATE, a missing file fails here instead of becoming an empty database.
    QCOMPARE(sqlite3_open_v2(m_file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
}

void TestSqliteExtension::cleanup() {
    sqlite3_close(m_db);
    m_db = nullptr;
}

// A failed prepare returns no rows; a failed step returns the rows read so far along with the
// error.
QStringList TestSqliteExtension::run(const QString &statement, QString *error) {
    QStringList rows;
    sqlite3_stmt *compiled = nullptr;
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), -1, &compiled, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(compiled)) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(compiled); ++i)
            columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(compiled, i)));
        rows << columns.join(u'|');
    }
    // Anything other than SQLITE_DONE, such as a constraint failing while a RETURNING row is
    // stepped, ends the loop with an error.
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(compiled);
    return rows;
}

// What a user met before the extension: the file opens, a filter on a code does not.
void TestSqliteExtension::withoutItTheToolCannotFilter() {
    QString error;
    run(QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3'"), &error);
    // The schema declares its text columns with the VTA_CI collation, which plain SQLite does not
    // know, so the statement fails.
    QCOMPARE(error, QStringLiteral("no such collation sequence: VTA_CI"));
}

void TestSqliteExtension::statementsOnTheCompanyFile_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("expected");

    // The trailing blank in the literal is ignored, so '   3 ' matches the stored '   3'.
    QTest::newRow("filter on a code, trailing blanks ignored")
        << "SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '   3 '" << QStringList{"Córdoba, Eva"};
    QTest::newRow("filter without regard to case")
        << "SELECT IdTecnico FROM V_TA_TECNICOS WHERE Nombre = 'ÑANDÚ, PÍA'" << QStringList{"  14"};
    // Accented letters sort with their base letter, so Córdoba comes before Corrientes (d before
    // r), while Ñ sorts after N, so Nuñez comes before Ñandú.
    QTest::newRow("sort by name, letters first and ñ after n")
        << "SELECT Nombre FROM V_TA_TECNICOS ORDER BY Nombre"
        << QStringList{"Álvarez, Gonzalo", "Córdoba, Eva", "Corrientes, Luis",
                       "Nuñez, Raúl",      "Ñandú, Pía",   "Zárate, Ana"};
    // Blank sorts before digit, so '  13' is greater than '   2' (third character '1' against '
    // '); descending order gives 15, 14, 13, 3.
    QTest::newRow("sort by code")
        << "SELECT IdTecnico FROM V_TA_TECNICOS WHERE IdTecnico > '   2' ORDER BY 1 DESC"
        << QStringList{"  15", "  14", "  13", "   3"};
    // Ñ sorts after N and before O, so Ñandú passes the filter and is the largest; Zárate is left
    // out.
    QTest::newRow("maximum") << "SELECT MAX(Nombre) FROM V_TA_TECNICOS WHERE Nombre < 'o'"
                             << QStringList{"Ñandú, Pía"};
    QTest::newRow("LIKE as T-SQL reads it")
        << "SELECT IdTecnico FROM V_TA_TECNICOS WHERE Nombre LIKE '[c-d]ó%' ORDER BY 1"
        << QStringList{"   3"};
    // len drops trailing blanks ('ab  ' gives 2), and charindex finds 'B' in 'abc' at 1-based
    // position 2; ISNULL is an SQLite operator keyword, so the function is called by its quoted
    // name.
    QTest::newRow("T-SQL functions, isnull quoted as SQLite asks")
        << "SELECT len('ab  '), charindex('B', 'abc'), \"isnull\"(NULL, 'x')" << QStringList{"2|2|x"};
    QTest::newRow("a row written there") << "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES "
                                            "('  20', 'Benítez, Laura') RETURNING Nombre"
                                         << QStringList{"Benítez, Laura"};
    // Under the collation, 'x1' and 'X1 ' are the same key, so the second row breaks the unique
    // index; run then yields the step error in place of rows.
    QTest::newRow("a code already there, in another case")
        << "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('x1', 'a'), ('X1 ', 'b') RETURNING CODIGO"
        << QStringList{"UNIQUE constraint failed: TA_ESTADOS.CODIGO"};
    QTest::newRow("the file checks whole") << "PRAGMA integrity_check" << QStringList{"ok"};
}

void TestSqliteExtension::statementsOnTheCompanyFile() {
    QFETCH(QString, statement);
    QFETCH(QStringList, expected);
    char *message = nullptr;
    // Extension loading is off by default, so it is enabled on this connection only.
    QCOMPARE(sqlite3_enable_load_extension(m_db, 1), SQLITE_OK);
    // A null entry point lets SQLite use its default entry name; message is allocated by SQLite
    // and must be released with sqlite3_free.
    const int loaded = sqlite3_load_extension(m_db, VTA_SQLITE_EXTENSION_FILE, nullptr, &message);
    const QString loadError = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    QVERIFY2(loaded == SQLITE_OK, qPrintable(loadError));
    QString error;
    const QStringList rows = run(statement, &error);
    // When there is an error, it replaces the rows as the single line compared.
    QCOMPARE(error.isEmpty() ? rows : QStringList{error}, expected);
}

QTEST_GUILESS_MAIN(TestSqliteExtension)
#include "TestSqliteExtension.moc"
