/*
 * Checks that a batch can be adapted once per shape and reused: batchShape takes a T-SQL batch
 * apart into a shape text and the list of its literals, and filledShape puts a list of literals
 * back into an adapted shape. Each check compares that path, through described(), with adapting
 * the whole batch directly, in both SQLite and PostgreSQL. A second batch of the same shape with
 * other literals, built by withOtherLiterals, must fill the first batch's adapted shape into its
 * own adaptation. parameterizedShape is checked to leave numbered ?n parameters only in single
 * queries where the literals read the same as bound values, and literalContent to undo the quoting
 * of a literal.
 */
#include "platform/sqldialect/BatchShapes.h"

#include <QTest>

using namespace vta::sql;

namespace {

// What the engine reports of the tables whose columns decide a date literal's form.
QList<ColumnOfTable> knownColumns(const QString &table) {
    // Only this table is known, matched in any case; FechaHora is the one date column, so a
    // date-like literal can meet a date only through it. Every other table gets an empty list.
    if (table.compare(QLatin1String("V_MV_FALTANTES"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("FechaHora"), ColumnKind::DateTime},
                {QStringLiteral("Descripcion"), ColumnKind::Other}};
    return {};
}

// Every adaptation in this file gets the same database and column lookup, so a shaped and a direct
// adaptation can differ only by the path taken.
AdaptOptions options() {
    AdaptOptions result;
    result.currentDatabase = QStringLiteral("Empresa");
    result.tableColumns = knownColumns;
    return result;
}

// SQLite unless a dialect is given; several checks below rely on that default.
AdaptedBatch adapted(const QString &tsql, Dialect dialect = Dialect::Sqlite) {
    return adaptBatch(tsql, dialect, options());
}

// Both engines that adapt, each with its own rules on literals.
const Dialect kDialects[] = {Dialect::Sqlite, Dialect::Postgres};

// Everything the session uses of an adapted batch, as text that compares byte for byte.
QStringList described(const AdaptedBatch &batch) {
    // Each statement becomes kind|dependsOnPrevious|text, with the kind as its enum's integer, and
    // a last line lists the other databases, so a change in any of these fails the comparison.
    QStringList lines;
    for (const Statement &statement : batch.statements)
        lines.append(QStringLiteral("%1|%2|%3")
                         .arg(int(statement.kind))
                         .arg(statement.dependsOnPrevious)
                         .arg(statement.text));
    lines.append(QStringLiteral("databases: ") + batch.otherDatabases.join(u','));
    return lines;
}

// The batch of this shape with other literals, taken in turn.
QString withOtherLiterals(const BatchShape &shape) {
    // Each replacement holds something the lexer reacts to: a doubled quote, an empty literal,
    // statement keywords, brackets and a hint, comment marks, an identity call and a database
    // reference. Filling them in must not change how the rest of the batch adapts.
    static const QStringList others = {QStringLiteral("'O''Brien'"),
                                       QStringLiteral("''"),
                                       QStringLiteral("'x; DELETE t SELECT TOP 5 * FROM u'"),
                                       QStringLiteral("'[dbo].[T] with(nolock)'"),
                                       QStringLiteral("'a + b -- c /* d'"),
                                       QStringLiteral("'@@IDENTITY \"q\" Otra..T'")};
    QStringList literals;
    // Literal i takes others[i mod 6]: a shape with eight literals gets the six replacements in
    // order, then the first two again.
    for (qsizetype i = 0; i < shape.literals.size(); ++i)
        literals.append(others.at(i % others.size()));
    // A one-statement batch whose text is the raw shape, with kind Other: filling it rebuilds
    // T-SQL with the new literals instead of an adapted text.
    AdaptedBatch unadapted;
    unadapted.statements.append({shape.text, StatementKind::Other});
    const std::optional<AdaptedBatch> filled = filledShape(unadapted, literals);
    // An empty string stands for a failed fill; the caller checks for it before shaping the result
    // again.
    return filled ? filled->statements.first().text : QString();
}

} // namespace

// Checks that adapting a shape and filling it back gives what adapting the batch itself gives.
class TestBatchShapes : public QObject {
    Q_OBJECT

private slots:
    void shapeGivesTheFullAdaptation_data();
    void shapeGivesTheFullAdaptation();
    void batchesOfOneShapeShareIt_data();
    void batchesOfOneShapeShareIt();
    void placeholderCharactersInTheBatchGiveNoShape();
    void statementsByKeyAreFilled();
    void literalsAreBoundOnlyWhereTheyReadTheSame_data();
    void literalsAreBoundOnlyWhereTheyReadTheSame();
    void literalContentUndoesDoubledQuotes();
};

// Each row is a batch and whether it takes the shape's way in both dialects; a row marked false
// either gets no shape or a shape filledShape refuses, and its direct adaptation isn't compared.
void TestBatchShapes::shapeGivesTheFullAdaptation_data() {
    QTest::addColumn<QString>("tsql");
    // whether the batch goes the shape's way (a shape, filled back), or is adapted in full
    QTest::addColumn<bool>("shaped");

    QTest::newRow("config read")
        << "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'X'" << true;
    QTest::newRow("bracketed literal")
        << "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'" << true;
    QTest::newRow("tasks join")
        << "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON "
           "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ANA ') AND (TA_MENU.Proceso LIKE "
           "'%V_TA%')"
        << true;
    QTest::newRow("access exit with a date") << "UPDATE CONTROL_ACCESO  SET EGRESO = '05/03/2024 18:30:00', "
                                                "NOTA = 'x' WHERE EGRESO IS NULL AND  ID = 12"
                                             << true;
    QTest::newRow("terminal state")
        << "UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '1/2/2024 9:05' WHERE CODIGO = 'T1'"
        << true;
    // One insert puts the same date-like text into the text column Descripcion and the date column
    // FechaHora, so the fill must put each literal back where its column decides its form.
    QTest::newRow("date and date-like text in one insert")
        << "INSERT INTO V_MV_FALTANTES (Descripcion, FechaHora) VALUES ('1/2/2024', '1/2/2024'), ('x', "
           "'2/2/2024')"
        << true;
    // The same date-like text is set into a text column and compared with a date column in one
    // statement.
    QTest::newRow("date column compared, text column set")
        << "UPDATE V_MV_FALTANTES SET Descripcion = '1/2/2024' WHERE FechaHora < '1/2/2024' AND Descripcion "
           "= 'x'"
        << true;
    QTest::newRow("cash register insert")
        << "INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   1','CAJA 1')" << true;
    QTest::newRow("exists trimmed")
        << "SELECT TOP 1  * FROM V_TA_TECNICOS with(nolock)  WHERE LTRIM(RTRIM(IDTECNICO)) ='0001'" << true;
    QTest::newRow("by key") << "SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '0001'" << true;
    QTest::newRow("by key, other keys compared")
        << "SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO IN ('0001', 'O''B') OR IDTECNICO BETWEEN 'A' AND 'B' "
           "OR NOMBRE <> 'x' OR NOMBRE > 'y'"
        << true;
    // Trailing blanks inside the only key literal send the batch the full way; the next row, with
    // a second key beside it, is shaped again.
    QTest::newRow("key with trailing blanks")
        << "SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '0001  '" << false;
    QTest::newRow("key and a key with trailing blanks")
        << "SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '0001  ' OR IDTECNICO = '0002'" << true;
    // An ISO date compared with the date column FechaHora is not shaped.
    QTest::newRow("iso date compared")
        << "SELECT * FROM V_MV_FALTANTES WHERE FechaHora = '2024-03-05'" << false;
    // DELETE without FROM gains one in the adaptation; the fill must match that rewritten text.
    QTest::newRow("delete without from") << "DELETE V_TA_TECNICOS WHERE IDTECNICO='0001'" << true;
    // A reference to another database adds to otherDatabases, which described() also compares.
    QTest::newRow("other database")
        << "INSERT INTO [Otra].dbo.V_TA_TECNICOS (IDTECNICO) SELECT IDTECNICO FROM dbo.V_TA_TECNICOS "
           "WHERE IDTECNICO = '0001'"
        << true;
    QTest::newRow("national literal") << "SELECT N'Peña', n'x', 'y' FROM t" << true;
    QTest::newRow("concatenation chain")
        << "SELECT NOMBRE + ' ' + APELLIDO AS N FROM t WHERE a = 'b'" << true;
    QTest::newRow("concatenation in parentheses") << "SELECT (a + '-') + b, 'x' + (c + d) FROM t" << true;
    QTest::newRow("text and a number") << "SELECT '1' + 1 FROM t" << true;
    QTest::newRow("case giving text") << "SELECT CASE WHEN a = 1 THEN 'si' ELSE 'no' END + b FROM t" << true;
    QTest::newRow("keyword-named functions")
        << "SELECT isnull(a, ''), left(b, 2), right('abc', 1) FROM t" << true;
    QTest::newRow("collation") << "SELECT * FROM t WHERE a = 'b' COLLATE Modern_Spanish_CI_AS" << true;
    // Literals inside a nested block comment and a line comment, next to real ones, send the batch
    // the full way.
    QTest::newRow("comments with literals")
        << "SELECT 'a' /* 'b' /* 'c' */ */ FROM t -- 'd'\nWHERE e = 'f'" << false;
    // A literal with a line break, or one that reads like statements, must not split the filled
    // batch differently from the direct one.
    QTest::newRow("literal with line break") << "UPDATE t SET a = 'uno\r\nUPDATE dos' WHERE b = 'c'" << true;
    QTest::newRow("literal holding statements")
        << "UPDATE t SET a = 'x; DELETE t SELECT TOP 5 * FROM u' WHERE b = 1" << true;
    QTest::newRow("top with a literal") << "SELECT TOP 10 a FROM t WHERE b LIKE 'x%' ORDER BY a" << true;
    QTest::newRow("script of two statements")
        << "UPDATE V_TA_TECNICOS SET NOMBRE = 'ANA' WHERE IDTECNICO = '0001'\r\n"
           "INSERT INTO V_MV_CPTEACCIONES (Tipo_accion,Numero) VALUES ('M',0)"
        << true;
    QTest::newRow("transaction around statements")
        << "BEGIN TRANSACTION\nUPDATE t SET a = 'x'\nDELETE t WHERE b = 'y'\nCOMMIT TRANSACTION" << true;
    QTest::newRow("table with defaults")
        << "CREATE TABLE [dbo].[T] ([ID] [int] IDENTITY(1,1) NOT NULL, [A] [varchar](10) NULL "
           "DEFAULT ('x'), [B] [datetime] DEFAULT '01/01/2000', CONSTRAINT [PK_T] PRIMARY KEY ([ID]))"
        << true;
    QTest::newRow("added field with default")
        << "ALTER TABLE T ADD C varchar(5) NOT NULL DEFAULT 'abc'" << true;
    QTest::newRow("if with its statement")
        << "IF EXISTS (SELECT * FROM t WHERE a = 'x') UPDATE t SET b = 'y'" << true;
    // The quote left open still gives a shape, and filling it must equal the direct adaptation of
    // the same unterminated text.
    QTest::newRow("unterminated literal") << "UPDATE t SET a = 'b', c = 'abc WHERE b = 1" << true;
    // A literal written straight after a word, a number or a bracketed name, with no blank
    // between.
    QTest::newRow("literal next to a word") << "SELECT a'x', 1'y', [b]'z' FROM t WHERE c='d'" << true;
    // Quotes inside a bracketed name are part of the name, beside a real literal in WHERE.
    QTest::newRow("literal in a bracketed name") << "SELECT [a 'b' c] FROM t WHERE d = 'e'" << true;
}

// Adapts the shape text once per dialect and fills it with the shape's own literals; with no
// shape, filled stays empty, which then has to match shaped being false.
void TestBatchShapes::shapeGivesTheFullAdaptation() {
    QFETCH(QString, tsql);
    QFETCH(bool, shaped);
    const std::optional<BatchShape> shape = batchShape(tsql);
    for (const Dialect dialect : kDialects) {
        const std::optional<AdaptedBatch> filled =
            shape ? filledShape(adapted(shape->text, dialect), shape->literals) : std::nullopt;
        QCOMPARE(filled.has_value(), shaped);
        // Only compared when a fill exists; the direct adaptation is the reference.
        if (filled)
            QCOMPARE(described(*filled), described(adapted(tsql, dialect)));
    }
}

// Reuses the previous test's rows, so both slots run the same batches.
void TestBatchShapes::batchesOfOneShapeShareIt_data() {
    shapeGivesTheFullAdaptation_data();
}

// The adaptation of one batch, filled with another batch's literals, is that batch's own.
void TestBatchShapes::batchesOfOneShapeShareIt() {
    QFETCH(QString, tsql);
    QFETCH(bool, shaped);
    const std::optional<BatchShape> first = batchShape(tsql);
    // A row marked false only has to stay unshaped, or refused by filledShape with the default
    // SQLite dialect.
    if (!shaped) {
        QVERIFY(!first || !filledShape(adapted(first->text), first->literals));
        return;
    }
    QVERIFY(first);
    // The same batch with each literal replaced by one of withOtherLiterals' texts, as T-SQL.
    const QString other = withOtherLiterals(*first);
    QVERIFY(!other.isEmpty());
    const std::optional<BatchShape> second = batchShape(other);
    QVERIFY(second);
    // The new literals must leave the shape text itself unchanged, or the shape couldn't be
    // shared.
    QCOMPARE(second->text, first->text);
    for (const Dialect dialect : kDialects) {
        // The first batch's adapted shape with the second batch's literals must give exactly the
        // second batch's own adaptation.
        const std::optional<AdaptedBatch> filled =
            filledShape(adapted(first->text, dialect), second->literals);
        QVERIFY(filled);
        QCOMPARE(described(*filled), described(adapted(other, dialect)));
    }
}

void TestBatchShapes::placeholderCharactersInTheBatchGiveNoShape() {
    // The code point 0xE000 inside a literal, or 0xE001 outside any, makes batchShape give
    // nothing; the same kind of statement without them still gets a shape.
    QVERIFY(!batchShape(QStringLiteral("SELECT 'a") + QChar(0xE000) + QStringLiteral("0'")));
    QVERIFY(
        !batchShape(QStringLiteral("SELECT a") + QChar(0xE001) + QStringLiteral(" FROM t WHERE b = 'c'")));
    QVERIFY(batchShape(QStringLiteral("SELECT a FROM t WHERE b = 'c'")));
}

// The statements the program sends most often do take the shape's way.
void TestBatchShapes::statementsByKeyAreFilled() {
    // Unlike the data-driven rows, a refusal here fails the check instead of matching a false in
    // the table.
    for (const QString &tsql :
         {QStringLiteral("SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '0001'"),
          QStringLiteral(
              "SELECT TOP 1  * FROM V_TA_TECNICOS with(nolock)  WHERE LTRIM(RTRIM(IdTecnico)) ='0001'"),
          QStringLiteral("UPDATE V_TA_TECNICOS SET NOMBRE = 'ANA' WHERE IDTECNICO = '0001'")}) {
        const std::optional<BatchShape> shape = batchShape(tsql);
        QVERIFY(shape);
        for (const Dialect dialect : kDialects) {
            const std::optional<AdaptedBatch> filled =
                filledShape(adapted(shape->text, dialect), shape->literals);
            QVERIFY(filled);
            QCOMPARE(described(*filled), described(adapted(tsql, dialect)));
        }
    }
}

// bound says whether parameterizedShape accepts the SQLite adaptation of the row's shape; by these
// rows, only one query from the current database whose literals stand on the right of a comparison
// in WHERE, or in a subquery there, is bound.
void TestBatchShapes::literalsAreBoundOnlyWhereTheyReadTheSame_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<bool>("bound");

    QTest::newRow("key lookup") << "SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '0001'" << true;
    QTest::newRow("first row by trimmed key")
        << "SELECT TOP 1  * FROM V_TA_TECNICOS with(nolock)  WHERE LTRIM(RTRIM(IdTecnico)) ='0001'" << true;
    QTest::newRow("two literals, every comparison")
        << "SELECT a FROM t WHERE b = 'x' AND c <> 'y' AND d < 'z' AND e >= 'w' AND f != 'v'" << true;
    // One literal written twice is still bound.
    QTest::newRow("one literal twice") << "SELECT a FROM t WHERE b = 'x' OR c = 'x'" << true;
    QTest::newRow("nested query") << "SELECT a FROM t WHERE b IN (SELECT b FROM u WHERE c >= 'x')" << true;
    // A literal in the select list, even where WHERE has another, stops binding.
    QTest::newRow("literal in the select list") << "SELECT 'x' AS k, a FROM t WHERE b = 'y'" << false;
    QTest::newRow("comparison in the select list")
        << "SELECT CASE WHEN a = 'x' THEN 1 END FROM t WHERE b = 'y'" << false;
    QTest::newRow("subquery in the select list")
        << "SELECT (SELECT c FROM u WHERE d = 'x') FROM t WHERE b = 'y'" << false;
    // LIKE patterns, IN lists and a literal on the left side of a comparison each stop binding.
    QTest::newRow("LIKE pattern") << "SELECT a FROM t WHERE b LIKE 'x%'" << false;
    QTest::newRow("IN list") << "SELECT a FROM t WHERE b IN ('x', 'y')" << false;
    QTest::newRow("literal on the left") << "SELECT a FROM t WHERE 'x' = b" << false;
    // A literal in ORDER BY stops binding, as does a second query joined by UNION.
    QTest::newRow("ORDER BY a literal") << "SELECT a FROM t WHERE b = 'x' ORDER BY 'y'" << false;
    QTest::newRow("compound") << "SELECT a FROM t WHERE b = 'x' UNION SELECT a FROM u WHERE b = 'y'" << false;
    QTest::newRow("not a query") << "UPDATE t SET a = 'x' WHERE b = 'y'" << false;
    QTest::newRow("two queries") << "SELECT a FROM t WHERE b = 'x'\r\nSELECT a FROM u WHERE b = 'y'" << false;
    // The statement already holds a variable of its own.
    QTest::newRow("variable of its own") << "SELECT a FROM t WHERE b = @v AND c = 'x'" << false;
    QTest::newRow("another database") << "SELECT a FROM Otra..t WHERE b = 'x'" << false;
    // A question mark inside a bracketed name doesn't stop binding.
    QTest::newRow("question mark in a name") << "SELECT [a?] FROM t WHERE b = 'x'" << true;
    QTest::newRow("date compared with a date column")
        << "SELECT * FROM V_MV_FALTANTES WHERE FechaHora = '01/02/2020' AND Descripcion = 'x'" << true;
}

// A bound query is the filled one with each literal taken out as a parameter, nothing else.
void TestBatchShapes::literalsAreBoundOnlyWhereTheyReadTheSame() {
    QFETCH(QString, tsql);
    QFETCH(bool, bound);
    const std::optional<BatchShape> shape = batchShape(tsql);
    QVERIFY(shape);
    const AdaptedBatch adaptedShape = adapted(shape->text);
    // Passes the number of literals the shape took out of the batch.
    const std::optional<Statement> parameterized = parameterizedShape(adaptedShape, shape->literals.size());
    QCOMPARE(parameterized.has_value(), bound);
    if (!parameterized)
        return;
    const AdaptedBatch full = adapted(tsql);
    // Binding applies to one statement, so the direct adaptation must give exactly one, of the
    // same kind.
    QCOMPARE(full.statements.size(), 1);
    QCOMPARE(parameterized->kind, full.statements.first().kind);
    QString literalsBack = parameterized->text;
    // Goes from the highest number down so that ?1 can't match the start of ?10: with twelve
    // literals, ?12, ?11 and ?10 are replaced before ?1.
    for (qsizetype i = shape->literals.size(); i > 0; --i)
        literalsBack.replace(QLatin1Char('?') + QString::number(i), shape->literals.at(i - 1));
    // With every parameter replaced by its literal as written, the text must be the direct
    // adaptation, so nothing but the literals differs.
    QCOMPARE(literalsBack, full.statements.first().text);
}

void TestBatchShapes::literalContentUndoesDoubledQuotes() {
    // Doubled quotes become one: six quotes make a literal whose content is two quotes, and two
    // quotes alone give an empty string.
    QCOMPARE(literalContent(u"'O''Brien'"), QStringLiteral("O'Brien"));
    QCOMPARE(literalContent(u"''''''"), QStringLiteral("''"));
    QCOMPARE(literalContent(u"''"), QString());
    // A double quote inside is plain content, with no undoing.
    QCOMPARE(literalContent(u"'a\"b'"), QStringLiteral("a\"b"));
}

// Starts a QCoreApplication and runs every private slot without a GUI.
QTEST_GUILESS_MAIN(TestBatchShapes)
#include "TestBatchShapes.moc"
