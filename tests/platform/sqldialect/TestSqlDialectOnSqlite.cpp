/*
 * Checks that T-SQL written for SQL Server still runs on a real SQLite database once adaptBatch
 * rewrites it for the Sqlite dialect, and that it gives the rows SQL Server would give. Before
 * every test, init opens a connection through SqliteSession::openConfigured, and cleanup closes it
 * afterwards. The helpers run, failureOf, rows and scalar all adapt their text with the same
 * adaptOptions. That options object names EMPRESA as the current database and reports
 * V_MV_FALTANTES.FechaHora as a date column. failureOf executes each statement that is not marked
 * Ignored, while rows prepares a single query and turns every cell into text. Tests compare those
 * strings with the values SQL Server would return.
 */
#include "platform/ado/sqlite/SqliteSession.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace vta::sql;

namespace {

// The tables below that hold dates, as the engine would report them to the date rule.
QList<ColumnOfTable> knownColumns(const QString &table) {
    // The name is compared case-insensitively, so the callback answers however a statement spells
    // the table. Any other table reports no columns, so FechaHora of this table is the only column
    // the date rule sees as a date.
    if (table.compare(QLatin1String("V_MV_FALTANTES"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("FechaHora"), ColumnKind::DateTime},
                {QStringLiteral("IdArticulo"), ColumnKind::Other}};
    return {};
}

// EMPRESA matches the name init passes to openConfigured. That is why [EMPRESA].DBO names in
// otherDatabaseIsReachedByItsSchema reach the main database and do not count as another database.
AdaptOptions adaptOptions() {
    AdaptOptions options;
    options.currentDatabase = QStringLiteral("EMPRESA");
    options.tableColumns = knownColumns;
    return options;
}

// NULL is tested by column type before any text is read, and it becomes "<null>" so that it stays
// distinct from an empty string. The families test relies on that difference when it expects "".
// Other values come back as SQLite's own text form, so integer 2 reads as "2".
QString cell(sqlite3_stmt *statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return QStringLiteral("<null>");
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows for the slot
// of the same name without that suffix. Every data row gets its own init and cleanup, so each row
// builds its tables again.
class TestSqlDialectOnSqlite : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void familiesStatementFindsEachParent();
    void topPercentRoundsUp_data();
    void topPercentRoundsUp();
    void topInUnionMembers();
    void concatenationGivesText();
    void deleteWithoutFromDeletes();
    void addedColumnTakesItsDefault();
    void createdTableEnforcesSizesAndKeys();
    void identityOfTheLastInsert();
    void scriptOfCarriageReturnLines_data();
    void scriptOfCarriageReturnLines();
    void literalsArriveAsWritten();
    void datesCompareInOrder();
    void textColumnsIgnoreCase();
    void trimmedComparisonFindsWhatSqlServerFinds_data();
    void trimmedComparisonFindsWhatSqlServerFinds();
    void trimmedKeyIsSearchedThroughTheIndex();
    void otherDatabaseIsReachedByItsSchema();

private:
    // Runs every statement of the adapted batch; the first failure fails the test.
    void run(const QString &tsql);
    // Runs the batch and returns the engine's message of the first failing statement.
    QString failureOf(const QString &tsql);
    // Returns an empty list both when no row matches and when the text does not adapt or prepare.
    // A failure only logs a warning, so the QCOMPARE that follows is what makes the test fail.
    QList<QStringList> rows(const QString &tsql);
    // Gives the first cell of the first row, or "<no row>" when there is none. That value cannot
    // be confused with "<null>" or with an empty string.
    QString scalar(const QString &tsql);
    void createTechnicians();
    void createCodes();

    // Owned by the test between init and cleanup, and shared by every helper, so a transaction
    // opened in one run call is still open for the next call.
    sqlite3 *m_db = nullptr;
    // The temporary folder holds only the file that otherDatabaseIsReachedByItsSchema attaches.
    QTemporaryDir m_folder;
};

void TestSqlDialectOnSqlite::init() {
    QVERIFY(m_folder.isValid());
    // Opened as the engine opens every database: its collation and T-SQL functions, so
    // that the adapted statements meet what the program really registers.
    try {
        // openConfigured reports failure by throwing. QFAIL turns the exception into a failed
        // init, with its message, instead of letting it leave the slot.
        m_db = vta::ado::SqliteSession::openConfigured(QString(), QStringLiteral("EMPRESA"));
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
}

void TestSqlDialectOnSqlite::cleanup() {
    // sqlite3_close on a null pointer does nothing, so cleanup is harmless after a failed init.
    // Resetting the pointer keeps the next test from seeing a closed handle.
    sqlite3_close(m_db);
    m_db = nullptr;
}

QString TestSqlDialectOnSqlite::failureOf(const QString &tsql) {
    // A single T-SQL text can adapt into several statements, split at GO, at line breaks or at
    // bare carriage returns, as the scripts below show.
    const AdaptedBatch batch = adaptBatch(tsql, Dialect::Sqlite, adaptOptions());
    for (const Statement &statement : batch.statements) {
        // Statements that the adapter marks as Ignored are never sent to SQLite.
        if (statement.kind == StatementKind::Ignored)
            continue;
        // sqlite3_exec allocates the error text, so it has to be released with sqlite3_free once
        // it has been copied.
        char *message = nullptr;
        if (sqlite3_exec(m_db, statement.text.toUtf8().constData(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            // The adapted statement is appended so that a failing test shows what SQLite actually
            // received. Tests also search this string for constraint names such as
            // vta_len_IdTecnico or for the word UNIQUE.
            const QString failure = QString::fromUtf8(message) + QStringLiteral(" in: ") + statement.text;
            sqlite3_free(message);
            // Stops at the first failure, so the statements after it never run.
            return failure;
        }
    }
    // An empty string means every statement succeeded, which is what run checks.
    return {};
}

void TestSqlDialectOnSqlite::run(const QString &tsql) {
    const QString failure = failureOf(tsql);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QList<QStringList> TestSqlDialectOnSqlite::rows(const QString &tsql) {
    const AdaptedBatch batch = adaptBatch(tsql, Dialect::Sqlite, adaptOptions());
    // Only a batch that adapts into exactly one Query can be read this way. Anything else, even a
    // valid multi-statement text, yields no rows.
    if (batch.statements.size() != 1 || batch.statements.first().kind != StatementKind::Query) {
        qWarning() << "not one query:" << tsql;
        return {};
    }
    const QByteArray text = batch.statements.first().text.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        qWarning() << sqlite3_errmsg(m_db) << "in:" << text;
        return {};
    }
    QList<QStringList> result;
    // The loop also ends on an error. Rows read before an error are still returned, and nothing
    // marks the error.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row.append(cell(statement, c));
        result.append(row);
    }
    sqlite3_finalize(statement);
    return result;
}

QString TestSqlDialectOnSqlite::scalar(const QString &tsql) {
    const QList<QStringList> result = rows(tsql);
    return result.isEmpty() || result.first().isEmpty() ? QStringLiteral("<no row>") : result.first().first();
}

void TestSqlDialectOnSqlite::createTechnicians() {
    // The script follows SQL Server's exported form: CRLF line ends, bracketed types, a named
    // DEFAULT, a clustered key, ON [PRIMARY] and GO. The three INSERTs follow GO on separate lines
    // with no separator between them. Technician 0003 has a NULL Apellido, and CostoHora and Baja
    // fall back to their default of 0.
    run(QStringLiteral(
        "CREATE TABLE [dbo].[V_TA_TECNICOS] (\r\n"
        " [IdTecnico] [char](4) NOT NULL,\r\n"
        " [Nombre] [varchar](40) NULL,\r\n"
        " [Apellido] [varchar](40) NULL,\r\n"
        " [CostoHora] [money] NULL CONSTRAINT [DF_V_TA_TECNICOS_CostoHora] DEFAULT ((0)),\r\n"
        " [Baja] [bit] NOT NULL DEFAULT (0),\r\n"
        " CONSTRAINT [PK_V_TA_TECNICOS] PRIMARY KEY CLUSTERED ([IdTecnico] ASC)\r\n"
        ") ON [PRIMARY]\r\nGO\r\n"
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Apellido) VALUES ('0001', 'Ana', 'Pérez')\r\n"
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Apellido) VALUES ('0002', 'Luis', 'Gómez')\r\n"
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Apellido) VALUES ('0003', 'Marta', NULL)"));
}

// The tree of families (codes nest by prefix): each family's parent is the greatest
// shorter code below it, found by TOP 1 inside a subquery of a TOP 100 PERCENT.
void TestSqlDialectOnSqlite::familiesStatementFindsEachParent() {
    run(QStringLiteral("CREATE TABLE V_TA_FAMILIAS (IdFamilia varchar(10) NOT NULL PRIMARY KEY, Descripcion "
                       "varchar(40))"));
    // The blank code is inserted on purpose. The outer WHERE drops it as a row, but the subquery
    // still sees it as a candidate parent.
    for (const char *code : {"1", "10", "101", "11", "2", "20", ""})
        run(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('%1', 'F%1')")
                .arg(QLatin1String(code)));

    // Trace for "101": the candidates below it and shorter than it are "1", "10" and "", and TOP 1
    // with DESC picks "10". For "11", the code "10" is not shorter, so "1" wins. For "2", "1" is
    // not shorter, which leaves only "". The blank code comes back as "", not "<null>".
    const QList<QStringList> tree =
        rows(QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia "
                            "FROM v_ta_familias a  "
                            " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                            "Len(LTrim(RTrim(b.IdFamilia)))) "
                            " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where "
                            "IdFamilia<>'' ORDER BY IdFamilia"));
    // the blank code is no family of its own, but as the shortest code it heads 1 and 2
    const QList<QStringList> expected = {{"1", "F1", ""},    {"10", "F10", "1"}, {"101", "F101", "10"},
                                         {"11", "F11", "1"}, {"2", "F2", ""},    {"20", "F20", "2"}};
    QCOMPARE(tree, expected);
}

void TestSqlDialectOnSqlite::topPercentRoundsUp_data() {
    // T holds n from 1 to 10, with g = n % 3 taking three distinct values. Each count is the
    // percentage rounded up: 25% of 10 rows is 2.5, giving 3. 10% of the five rows with n > 5 is
    // 0.5, giving 1. 50% of three distinct values or three groups is 1.5, giving 2. 30% of 10 is
    // 3, and 50% of no rows is 0.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("count");

    QTest::newRow("a quarter of ten") << "SELECT TOP 25 PERCENT n FROM T ORDER BY n" << 3;
    QTest::newRow("all") << "SELECT TOP 100 PERCENT n FROM T ORDER BY n" << 10;
    QTest::newRow("of the filtered rows") << "SELECT TOP 10 PERCENT n FROM T WHERE n > 5 ORDER BY n" << 1;
    QTest::newRow("of distinct rows") << "SELECT DISTINCT TOP 50 PERCENT g FROM T" << 2;
    QTest::newRow("of groups") << "SELECT TOP 50 PERCENT g, COUNT(*) FROM T GROUP BY g ORDER BY g" << 2;
    QTest::newRow("none of none") << "SELECT TOP 50 PERCENT n FROM T WHERE n > 100" << 0;
    QTest::newRow("in parentheses") << "SELECT TOP (30) PERCENT n FROM T" << 3;
}

void TestSqlDialectOnSqlite::topPercentRoundsUp() {
    QFETCH(QString, query);
    QFETCH(int, count);

    // The table is rebuilt for each data row, because every row starts on a freshly opened
    // connection.
    run(QStringLiteral("CREATE TABLE T (n int, g int)"));
    for (int n = 1; n <= 10; ++n)
        run(QStringLiteral("INSERT INTO T (n, g) VALUES (%1, %2)").arg(n).arg(n % 3));
    QCOMPARE(rows(query).size(), count);
}

void TestSqlDialectOnSqlite::topInUnionMembers() {
    // Two CREATE statements separated only by a newline must adapt into two separate statements.
    run(QStringLiteral("CREATE TABLE A (n int)\nCREATE TABLE B (n int)"));
    for (int n = 1; n <= 3; ++n)
        run(QStringLiteral("INSERT INTO A (n) VALUES (%1)\nINSERT INTO B (n) VALUES (%2)")
                .arg(n)
                .arg(n * 10));
    // Each TOP belongs to its own member of the union, and the final ORDER BY sorts the whole
    // union. The test expects A to give 1 and B to give 20 and 30, so the descending result is 30,
    // 20, 1.
    const QList<QStringList> result = rows(
        QStringLiteral("SELECT TOP 1 n FROM A UNION ALL SELECT TOP 2 n FROM B WHERE n > 10 ORDER BY 1 DESC"));
    QCOMPARE(result, (QList<QStringList>{{"30"}, {"20"}, {"1"}}));
}

void TestSqlDialectOnSqlite::concatenationGivesText() {
    createTechnicians();
    // A + between text values has to become concatenation, which also keeps the accented text
    // intact.
    QCOMPARE(
        scalar(QStringLiteral("SELECT Nombre + ' ' + Apellido FROM V_TA_TECNICOS WHERE IdTecnico = '0001'")),
        QStringLiteral("Ana Pérez"));
    QCOMPARE(scalar(QStringLiteral("SELECT LTRIM(RTRIM(IdTecnico)) + '-' + UPPER(Nombre) FROM V_TA_TECNICOS "
                                   "WHERE IdTecnico = '0002'")),
             QStringLiteral("0002-LUIS"));
    // SQL Server yields NULL when one part is NULL, and so does the adapted form
    QCOMPARE(
        scalar(QStringLiteral("SELECT Nombre + ' ' + Apellido FROM V_TA_TECNICOS WHERE IdTecnico = '0003'")),
        QStringLiteral("<null>"));
    QCOMPARE(scalar(QStringLiteral(
                 "SELECT Nombre + ' ' + ISNULL(Apellido, '') FROM V_TA_TECNICOS WHERE IdTecnico = '0003'")),
             QStringLiteral("Marta "));
    QCOMPARE(scalar(QStringLiteral("SELECT LEFT(Nombre, 2) + RIGHT(IdTecnico, 1) FROM V_TA_TECNICOS WHERE "
                                   "IdTecnico = '0002'")),
             QStringLiteral("Lu2"));
    // a sum stays a sum
    QCOMPARE(scalar(QStringLiteral("SELECT Baja + 2 FROM V_TA_TECNICOS WHERE IdTecnico = '0001'")),
             QStringLiteral("2"));
}

void TestSqlDialectOnSqlite::deleteWithoutFromDeletes() {
    createTechnicians();
    // T-SQL accepts DELETE without FROM, while SQLite's DELETE needs FROM. The select that follows
    // also checks that the dbo. prefix resolves to the same table.
    run(QStringLiteral("DELETE V_TA_TECNICOS WHERE IdTecnico = '0002'"));
    QCOMPARE(rows(QStringLiteral("SELECT IdTecnico FROM dbo.V_TA_TECNICOS ORDER BY IdTecnico")),
             (QList<QStringList>{{"0001"}, {"0003"}}));
}

void TestSqlDialectOnSqlite::addedColumnTakesItsDefault() {
    createTechnicians();
    // The column is added with a named DEFAULT constraint. The test expects existing row 0001 to
    // read NORTE afterwards.
    run(QStringLiteral(
        "ALTER TABLE dbo.V_TA_TECNICOS ADD Zona varchar(5) Null  CONSTRAINT DF_V_TA_TECNICOS_Zona "
        "DEFAULT ('NORTE')"));
    QCOMPARE(scalar(QStringLiteral("SELECT Zona FROM V_TA_TECNICOS WHERE IdTecnico = '0001'")),
             QStringLiteral("NORTE"));
    // A row that gives only its key gets Zona NORTE and CostoHora 0. CONVERT to varchar then turns
    // that 0 into "0".
    run(QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico) VALUES ('0009')"));
    QCOMPARE(
        scalar(QStringLiteral("SELECT Zona + '/' + CONVERT(varchar(10), CostoHora) FROM V_TA_TECNICOS WHERE "
                              "IdTecnico = '0009'")),
        QStringLiteral("NORTE/0"));
    // the added column's size holds as well
    QVERIFY(failureOf(QStringLiteral("UPDATE V_TA_TECNICOS SET Zona = 'NORESTE'"))
                .contains(QLatin1String("vta_len_Zona")));
}

void TestSqlDialectOnSqlite::createdTableEnforcesSizesAndKeys() {
    createTechnicians();
    // '00010' has 5 characters against char(4), so the size check on IdTecnico refuses it.
    const QString tooLong =
        failureOf(QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('00010', 'X')"));
    QVERIFY2(tooLong.contains(QLatin1String("vta_len_IdTecnico")), qPrintable(tooLong));
    // Repeating key '0001' must be refused by a UNIQUE constraint, which is how the primary key
    // shows up in SQLite's message.
    const QString duplicate =
        failureOf(QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico) VALUES ('0001')"));
    QVERIFY2(duplicate.contains(QLatin1String("UNIQUE")), qPrintable(duplicate));
    // Exactly 40 characters fit varchar(40), so the size limit includes its bound. The count then
    // rises from 3 to 4.
    run(QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('0004', '%1')")
            .arg(QString(40, QLatin1Char('x'))));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM V_TA_TECNICOS")), QStringLiteral("4"));
    QCOMPARE(scalar(QStringLiteral("SELECT CostoHora FROM V_TA_TECNICOS WHERE IdTecnico = '0004'")),
             QStringLiteral("0"));
}

void TestSqlDialectOnSqlite::identityOfTheLastInsert() {
    // ID is IDENTITY(1,1), while the key is declared on Codigo as NONCLUSTERED.
    run(QStringLiteral("CREATE TABLE Control_Acceso (ID int IDENTITY(1,1) NOT NULL, Usuario varchar(20), "
                       "Codigo char(2) NOT NULL, CONSTRAINT PK_CA PRIMARY KEY NONCLUSTERED (Codigo))"));
    run(QStringLiteral("INSERT INTO Control_Acceso (Usuario, Codigo) VALUES ('ANA', 'A')\n"
                       "INSERT INTO Control_Acceso (Usuario, Codigo) VALUES ('LUIS', 'B')"));
    // After two inserts, both @@IDENTITY and SCOPE_IDENTITY() must give the last generated ID,
    // which is 2.
    QCOMPARE(scalar(QStringLiteral("SELECT @@IDENTITY")), QStringLiteral("2"));
    QCOMPARE(scalar(QStringLiteral("SELECT SCOPE_IDENTITY()")), QStringLiteral("2"));
    QCOMPARE(rows(QStringLiteral("SELECT ID, Usuario FROM Control_Acceso ORDER BY ID")),
             (QList<QStringList>{{"1", "ANA"}, {"2", "LUIS"}}));
    // the table's own key, now UNIQUE, still refuses a repeated code
    QVERIFY(!failureOf(QStringLiteral("INSERT INTO Control_Acceso (Usuario, Codigo) VALUES ('X', 'a')"))
                 .isEmpty());
}

void TestSqlDialectOnSqlite::scriptOfCarriageReturnLines_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("expectedName");

    QTest::newRow("committed") << "COMMIT TRANSACTION"
                               << "Ana María";
    QTest::newRow("rolled back") << "ROLLBACK TRANSACTION"
                                 << "Ana";
}

// The transactional script as the program sends it: BEGIN TRANSACTION, statements
// separated by carriage returns only, then COMMIT or ROLLBACK in a separate command.
void TestSqlDialectOnSqlite::scriptOfCarriageReturnLines() {
    QFETCH(QString, ending);
    QFETCH(QString, expectedName);

    createTechnicians();
    // BEGIN TRANSACTION is followed by two bare carriage returns, and the statements are separated
    // by single ones. The ending runs in a later call on the same m_db, so the transaction stays
    // open between the two calls. IDTECNICO in capitals must still resolve to IdTecnico.
    run(QStringLiteral("BEGIN TRANSACTION \r\r"
                       "UPDATE V_TA_TECNICOS SET Nombre = 'Ana María',Baja = 0  WHERE IDTECNICO = '0001'\r"
                       " INSERT INTO V_TA_TECNICOS (IdTecnico,Nombre) VALUES ('0005','Rosa')\r"));
    run(ending);
    QCOMPARE(scalar(QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = '0001'")),
             expectedName);
    // The committed case keeps row 0005 and the rolled-back case drops it, so the expected count
    // follows from expectedName.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM V_TA_TECNICOS WHERE IdTecnico = '0005'")),
             expectedName == QLatin1String("Ana") ? QStringLiteral("0") : QStringLiteral("1"));
}

void TestSqlDialectOnSqlite::literalsArriveAsWritten() {
    createTechnicians();
    // The text carries a quote, a comment marker, a semicolon, brackets, TOP, (nolock), a dotted
    // name, a plus sign and a date-like text. Each of them has to pass through adaptation
    // unchanged inside a literal.
    const QString text = QStringLiteral("O'Brien--;[x]TOP 5(nolock)dbo.T+1/2/2024"); // 40: the column's size
    QString literal = text;
    // The quote is doubled as T-SQL escapes it. The comparison with text then shows that the
    // stored value holds a single quote again.
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    run(QStringLiteral("UPDATE dbo.V_TA_TECNICOS SET Apellido = N'%1' WHERE IdTecnico = '0001'")
            .arg(literal));
    QCOMPARE(scalar(QStringLiteral("SELECT Apellido FROM V_TA_TECNICOS WITH (NOLOCK) WHERE Apellido = '%1'")
                        .arg(literal)),
             text);
}

void TestSqlDialectOnSqlite::datesCompareInOrder() {
    run(QStringLiteral("CREATE TABLE V_MV_FALTANTES (FechaHora datetime, IdArticulo varchar(25))"));
    // The dates are written day first, with their statements separated by bare carriage returns.
    // '5/3/2024' must be stored as 5 March 2024.
    run(QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo) values('5/3/2024 10:00:00','B')\r"
                       "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo) values('20/12/2023 9:30','A')\r"
                       "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo) values('1/11/2024','C')"));
    // Compared as plain text, '1/11/2024' would sort before '5/3/2024', and '20/12/2023' would
    // pass '>= 1/1/2024'. Only real date order gives B then C and keeps A out. The result shows
    // the stored form, with milliseconds.
    QCOMPARE(rows(QStringLiteral("SELECT IdArticulo, FechaHora FROM V_MV_FALTANTES WHERE FechaHora >= "
                                 "'1/1/2024' ORDER BY FechaHora")),
             (QList<QStringList>{{"B", "2024-03-05 10:00:00.000"}, {"C", "2024-11-01 00:00:00.000"}}));
}

void TestSqlDialectOnSqlite::textColumnsIgnoreCase() {
    createTechnicians();
    // 'LUIS  ' finds 'Luis', so text comparison must ignore both case and trailing blanks.
    QCOMPARE(scalar(QStringLiteral("SELECT IdTecnico FROM V_TA_TECNICOS WHERE Nombre = 'LUIS  '")),
             QStringLiteral("0002"));
}

// Codes with blanks around them, in other cases, empty, blank, missing; beside them a
// number whose text is not the number read back.
void TestSqlDialectOnSqlite::createCodes() {
    // The index IX_Codigos is the one that trimmedKeyIsSearchedThroughTheIndex expects the plan to
    // use.
    run(QStringLiteral("CREATE TABLE Codigos (Id int NOT NULL PRIMARY KEY, Codigo varchar(10) NULL, "
                       "Importe float NULL)\r"
                       "CREATE INDEX IX_Codigos ON Codigos (Codigo)"));
    const QStringList codes = {QStringLiteral("'AB12'"),     QStringLiteral("' ab12'"),
                               QStringLiteral("'  AB12  '"), QStringLiteral("'AB12X'"),
                               QStringLiteral("''"),         QStringLiteral("'   '"),
                               QStringLiteral("NULL"),       QStringLiteral("'Ñu'"),
                               QStringLiteral("' ñU '"),     QStringLiteral("'!AB12'")};
    // Id is position + 1, so 'AB12' is 1, ' ab12' is 2, '  AB12  ' is 3, 'AB12X' is 4, '' is 5, '
    // ' is 6, NULL is 7, 'Ñu' is 8, ' ñU ' is 9 and '!AB12' is 10.
    for (qsizetype i = 0; i < codes.size(); ++i)
        run(QStringLiteral("INSERT INTO Codigos (Id, Codigo) VALUES (%1, %2)").arg(i + 1).arg(codes.at(i)));
    // Row 11 has a NULL Codigo, and its Importe is the double sum of 0.1 and 0.2, which is not
    // exactly 0.3.
    run(QStringLiteral("INSERT INTO Codigos (Id, Importe) VALUES (11, 0.1e0 + 0.2e0)"));
}

void TestSqlDialectOnSqlite::trimmedComparisonFindsWhatSqlServerFinds_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("ids");

    // Each expected list is traced from the codes inserted above. A right trim alone leaves the
    // leading blank of 2 and 3, so it finds only 1. A left trim alone keeps the trailing blanks of
    // 3, which the comparison ignores. The empty literal finds the two blank codes but not the
    // NULL one, and ÑU finds 8 and 9 despite their case.
    QTest::newRow("trimmed both sides") << "LTRIM(RTRIM(Codigo)) = 'ab12'" << QStringList{"1", "2", "3"};
    QTest::newRow("literal with trailing blanks")
        << "LTRIM(RTRIM(Codigo)) = 'AB12   '" << QStringList{"1", "2", "3"};
    QTest::newRow("literal first, trims swapped")
        << "'AB12' = RTRIM(LTRIM(Codigo))" << QStringList{"1", "2", "3"};
    QTest::newRow("left trim only") << "LTRIM(Codigo) = 'aB12'" << QStringList{"1", "2", "3"};
    QTest::newRow("right trim only") << "RTRIM(Codigo) = 'ab12'" << QStringList{"1"};
    QTest::newRow("literal with a leading blank") << "LTRIM(RTRIM(Codigo)) = ' AB12'" << QStringList{};
    QTest::newRow("empty literal") << "LTRIM(RTRIM(Codigo)) = ''" << QStringList{"5", "6"};
    QTest::newRow("accented letters") << "LTRIM(RTRIM(Codigo)) = 'ÑU'" << QStringList{"8", "9"};
    // NOT of a comparison with NULL is still unknown, so 7 and 11 stay out, along with the
    // matching 1, 2 and 3.
    QTest::newRow("negated: missing codes stay out")
        << "NOT LTRIM(RTRIM(Codigo)) = 'AB12'" << QStringList{"4", "5", "6", "8", "9", "10"};
    // The float in row 11 has to read as '0.3' once trimmed, so only the row's number matches.
    QTest::newRow("number read as its text") << "LTRIM(RTRIM(Importe)) = '0.3'" << QStringList{"11"};
}

// The trimmed comparison keeps its meaning with the ranges that let the index answer it.
void TestSqlDialectOnSqlite::trimmedComparisonFindsWhatSqlServerFinds() {
    QFETCH(QString, condition);
    QFETCH(QStringList, ids);
    createCodes();
    QStringList found;
    for (const QStringList &row :
         rows(QStringLiteral("SELECT Id FROM Codigos WHERE ") + condition + QStringLiteral(" ORDER BY Id")))
        found.append(row.first());
    QCOMPARE(found, ids);
}

// The lookups by trimmed code search the key's index, never every row of the table.
void TestSqlDialectOnSqlite::trimmedKeyIsSearchedThroughTheIndex() {
    createCodes();
    // TOP 1 and with(nolock) are added so that the plan is checked on the form the program
    // actually sends.
    const AdaptedBatch batch = adaptBatch(
        QStringLiteral("SELECT TOP 1  * FROM Codigos with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='AB12'"),
        Dialect::Sqlite, adaptOptions());
    QCOMPARE(batch.statements.size(), 1);
    const QByteArray plan =
        QStringLiteral("EXPLAIN QUERY PLAN ").toUtf8() + batch.statements.first().text.toUtf8();
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(m_db, plan.constData(), int(plan.size()), &statement, nullptr), SQLITE_OK);
    QStringList steps;
    while (sqlite3_step(statement) == SQLITE_ROW)
        steps.append(cell(statement, 3));
    sqlite3_finalize(statement);
    QVERIFY2(!steps.isEmpty(), plan.constData());
    for (const QString &step : steps)
        QVERIFY2(!step.startsWith(QLatin1String("SCAN")), qPrintable(steps.join(QStringLiteral(" | "))));
    // The plan must search through IX_Codigos by name, not through some other index.
    QVERIFY2(steps.join(u' ').contains(QLatin1String("IX_Codigos")),
             qPrintable(steps.join(QStringLiteral(" | "))));
}

void TestSqlDialectOnSqlite::otherDatabaseIsReachedByItsSchema() {
    const QString file = m_folder.filePath(QStringLiteral("grupo.db"));
    // the engine never creates a database: an empty file is one, with no tables yet
    QFile empty(file);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The adapter is given the current database name only. The test expects it to report [Grupo]
    // as the other database under the lowercase name grupo.
    const AdaptedBatch batch = adaptBatch(QStringLiteral("CREATE TABLE [Grupo].dbo.V_TA_TECNICOS (IdTecnico "
                                                         "char(4) PRIMARY KEY, Nombre varchar(40))"),
                                          Dialect::Sqlite, {QStringLiteral("EMPRESA")});
    QCOMPARE(batch.otherDatabases, QStringList{QStringLiteral("grupo")});
    // what the engine does with the list: attach each file under that name
    run(QStringLiteral("SELECT 1"));
    char *message = nullptr;
    const QByteArray attach = QStringLiteral("ATTACH DATABASE '%1' AS grupo").arg(file).toUtf8();
    // Attaching the file under the reported name lets the adapted schema-qualified names reach it.
    QCOMPARE(sqlite3_exec(m_db, attach.constData(), nullptr, nullptr, &message), SQLITE_OK);
    createTechnicians();
    // The copy reads [EMPRESA].DBO, which is the main database, and writes into grupo. Only
    // technician 0002 is copied.
    run(QStringLiteral(
        "CREATE TABLE [Grupo].dbo.V_TA_TECNICOS (IdTecnico char(4) PRIMARY KEY, Nombre varchar(40))\n"
        "INSERT INTO [Grupo].DBO.V_TA_TECNICOS ([IdTecnico],[Nombre]) SELECT [IdTecnico],[Nombre] "
        "FROM [EMPRESA].DBO.V_TA_TECNICOS WHERE IdTecnico='0002'"));
    // The grupo..V_TA_TECNICOS form leaves out the owner. The join can only give Luis if both the
    // attached table and the main table are reached.
    QCOMPARE(rows(QStringLiteral("SELECT g.Nombre FROM grupo..V_TA_TECNICOS g JOIN dbo.V_TA_TECNICOS e ON "
                                 "e.IdTecnico = g.IdTecnico")),
             (QList<QStringList>{{"Luis"}}));
}

// Defines main with a QCoreApplication and no GUI. The class uses Q_OBJECT inside a .cpp file, so
// the moc file is included right below.
QTEST_GUILESS_MAIN(TestSqlDialectOnSqlite)
#include "TestSqlDialectOnSqlite.moc"
