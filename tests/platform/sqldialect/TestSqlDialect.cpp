/*
 * Checks adaptBatch, the turning of a T-SQL batch into statements for SQLite or PostgreSQL,
 * against expected texts and kinds. The tables cover single statement rewrites, table definitions,
 * the splitting of a batch into statements, literals kept as written, date literals converted only
 * where a date column or date function meets them, references to other databases, unterminated
 * input, the SQL Server pass-through and the PostgreSQL forms. toSqlite supplies a current
 * database and knownColumns, the column kinds a running engine would report, on which date
 * conversion depends; the PostgreSQL calls pass a database alone. A fuzz test cuts and mangles
 * dense statements to check that lexing gives back its input and that adapting never yields a
 * blank statement, and the last table pins down which texts looksLikeDate reads as dates.
 */
#include "platform/sqldialect/DateLiteral.h"
#include "platform/sqldialect/SqlDialect.h"
#include "platform/sqldialect/SqlLexer.h"

#include <QHash>
#include <QRandomGenerator>

#include <QTest>

using namespace vta::sql;

namespace {

// Kinds written as short words so the tables read as text.
QString kindName(StatementKind kind) {
    // Every enumerator has a case; the empty string after the switch is only reached by a value
    // outside them.
    switch (kind) {
    case StatementKind::Other:
        return QStringLiteral("other");
    case StatementKind::Query:
        return QStringLiteral("query");
    case StatementKind::BeginTransaction:
        return QStringLiteral("begin");
    case StatementKind::CommitTransaction:
        return QStringLiteral("commit");
    case StatementKind::RollbackTransaction:
        return QStringLiteral("rollback");
    case StatementKind::Ignored:
        return QStringLiteral("ignored");
    }
    return {};
}

// Statement texts in order, so a whole batch compares with one expected list.
QStringList texts(const AdaptedBatch &batch) {
    QStringList list;
    for (const Statement &statement : batch.statements)
        list.append(statement.text);
    return list;
}

// The kinds in the same order as texts(), as kindName's words.
QStringList kinds(const AdaptedBatch &batch) {
    QStringList list;
    for (const Statement &statement : batch.statements)
        list.append(kindName(statement.kind));
    return list;
}

// The columns an engine would report for the tables the statements below write dates to.
QList<ColumnOfTable> knownColumns(const QString &table) {
    // Looked up by lower-cased name, so a table matches in any case, and a table not listed gives
    // an empty list. Periodos holds a date-only column, Desde, beside a DateTime one, Hasta.
    constexpr ColumnKind text = ColumnKind::Other;
    constexpr ColumnKind dateTime = ColumnKind::DateTime;
    static const QHash<QString, QList<ColumnOfTable>> tables = {
        {"control_acceso", {{"ID", text}, {"Usuario", text}, {"Ingreso", dateTime}, {"Egreso", dateTime}}},
        {"v_ta_tpv", {{"CODIGO", text}, {"CONECTADO", text}, {"ULTIMA_DETECCION", dateTime}}},
        {"v_mv_faltantes",
         {{"FechaHora", dateTime}, {"IdArticulo", text}, {"Descripcion", text}, {"Usuario", text}}},
        {"ta_configuracion", {{"Grupo", text}, {"Clave", text}, {"Valor", text}}},
        {"periodos", {{"Nombre", text}, {"Desde", ColumnKind::Date}, {"Hasta", dateTime}}},
    };
    return tables.value(table.toLower());
}

// EMPRESA by default, so a reference to that database is written without a prefix while any other
// keeps one.
AdaptedBatch toSqlite(const QString &tsql, const QString &database = QStringLiteral("EMPRESA")) {
    AdaptOptions options;
    options.currentDatabase = database;
    options.tableColumns = knownColumns;
    return adaptBatch(tsql, Dialect::Sqlite, options);
}

} // namespace

// Each _data slot fills a table of rows that QtTest runs the same-named slot against.
class TestSqlDialect : public QObject {
    Q_OBJECT

private slots:
    void statementShapes_data();
    void statementShapes();
    void tableDefinitions_data();
    void tableDefinitions();
    void batches_data();
    void batches();
    void literalsUntouched_data();
    void literalsUntouched();
    void dateLiterals_data();
    void dateLiterals();
    void dateLiteralsOnlyWhereADateMeetsThem_data();
    void dateLiteralsOnlyWhereADateMeetsThem();
    void otherDatabasesListedOnce();
    void unterminatedTextComesBackAsWritten_data();
    void unterminatedTextComesBackAsWritten();
    void sqlServerGetsTheBatchAsItIs();
    void postgresShapes_data();
    void postgresShapes();
    void anyTextAdaptsToSomethingTheEngineCanRefuse();
    void textsThatReadAsDates_data();
    void textsThatReadAsDates();
};

// Every statement shape the program writes, as it writes it, and its SQLite form.
void TestSqlDialect::statementShapes_data() {
    // kind is kindName's word for the one statement each row must give.
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("kind");

    // configuration, users, tasks and access log
    QTest::newRow("config read")
        << "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'X'"
        << "SELECT VALOR, valoraux FROM TA_CONFIGURACION  WHERE CLAVE = 'X'"
        << "query";
    // The hint goes together with the blank before it, leaving the two blanks that followed; the
    // bracketed literal stays as written.
    QTest::newRow("upper-cased config read")
        << "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'"
        << "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION  WHERE CLAVE = '[FECHA DESDE]'"
        << "query";
    QTest::newRow("users") << "Select * from ta_usuarios  with(nolock)  where Nombre = 'ANA'"
                           << "Select * from ta_usuarios  where Nombre = 'ANA'"
                           << "query";
    QTest::newRow("tasks join")
        << "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON "
           "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ANA ') AND (TA_MENU.Proceso LIKE "
           "'%V_TA%')"
        << "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso  FROM TA_TAREAS INNER JOIN TA_MENU ON "
           "TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ANA ') AND (TA_MENU.Proceso LIKE "
           "'%V_TA%')"
        << "query";
    // TOP 1 becomes LIMIT 1 at the end of the statement, and the trailing blank goes.
    QTest::newRow("top 1 with hint") << "Select TOP 1 * from Control_Acceso  with(nolock) "
                                     << "Select * from Control_Acceso LIMIT 1"
                                     << "query";
    // Egreso is a DateTime column of control_acceso, so the day-first literal turns into ISO form
    // with milliseconds: 05/03/2024 reads as 5 March.
    QTest::newRow("access exit")
        << "UPDATE CONTROL_ACCESO  SET EGRESO = '05/03/2024 18:30:00' WHERE EGRESO IS NULL AND  ID = 12"
        << "UPDATE CONTROL_ACCESO  SET EGRESO = '2024-03-05 18:30:00.000' WHERE EGRESO IS NULL AND  ID = 12"
        << "other";
    // Leading blanks in a literal are kept, and a literal of no date form beside it is untouched.
    QTest::newRow("cash register insert")
        << "INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   1','CAJA 1')"
        << "INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   1','CAJA 1')"
        << "other";
    // Day and month of one digit and an hour without seconds: '1/2/2024 9:05' gives 1 February at
    // 09:05:00.000.
    QTest::newRow("terminal state")
        << "UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '1/2/2024 9:05' WHERE CODIGO = 'T1'"
        << "UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = '2024-02-01 09:05:00.000' WHERE CODIGO = "
           "'T1'"
        << "other";
    // A query without a table keeps getDate() as written.
    QTest::newRow("server clock") << "select  getDate() as fecha"
                                  << "select  getDate() as fecha"
                                  << "query";
    // existence tests, single values, maxima
    QTest::newRow("exists trimmed")
        << "SELECT TOP 1  * FROM V_TA_TECNICOS with(nolock)  WHERE LTRIM(RTRIM(IDTECNICO)) ='0001'"
        << "SELECT * FROM V_TA_TECNICOS  WHERE (LTRIM(RTRIM(IDTECNICO)) COLLATE VTA_CI ='0001' AND "
           "(IDTECNICO "
           "COLLATE VTA_CI = '0001' OR IDTECNICO COLLATE VTA_CI < '!' OR IDTECNICO COLLATE VTA_CI >= x'')) "
           "LIMIT 1"
        << "query";
    // Compared with a number, the key gets neither a collation nor extra ranges, unlike the
    // trimmed text key in the row before, whose test is kept and ANDed with terms on the bare
    // column: the exact key, any text below '!' (such as one starting with a blank) and any value
    // at or above the empty blob x''.
    QTest::newRow("exists numeric") << "SELECT TOP 1 * FROM V_TA_TPV with(nolock)  WHERE CODIGO = 3 "
                                    << "SELECT * FROM V_TA_TPV  WHERE CODIGO = 3 LIMIT 1"
                                    << "query";
    QTest::newRow("max") << "SELECT MAX(IDTECNICO) AS MAYOR FROM V_TA_TECNICOS"
                         << "SELECT MAX(IDTECNICO) AS MAYOR FROM V_TA_TECNICOS"
                         << "query";
    // A comparison with a text literal gets COLLATE VTA_CI on its left operand, written with a
    // blank before the operator even where the source had none.
    QTest::newRow("max of articles without zero")
        << "SELECT MAX(idarticulo) AS MAYOR FROM V_MA_ARTICULOS WHERE substring(ltrim(idarticulo),1,1)<>'0'"
        << "SELECT MAX(idarticulo) AS MAYOR FROM V_MA_ARTICULOS WHERE substring(ltrim(idarticulo),1,1) "
           "COLLATE "
           "VTA_CI<>'0'"
        << "query";
    QTest::newRow("min") << "SELECT MIN(CODIGO) AS MENOR FROM V_TA_TPV  with(nolock)  WHERE BAJA = 0"
                         << "SELECT MIN(CODIGO) AS MENOR FROM V_TA_TPV  WHERE BAJA = 0"
                         << "query";
    // lookups
    QTest::newRow("lookup")
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE"
        << "SELECT NOMBRE,IDTECNICO FROM V_TA_TECNICOS  ORDER BY NOMBRE LIMIT 1000"
        << "query";
    // TOP 1000 moves to LIMIT 1000 after ORDER BY, and the LIKE pattern stays as written.
    QTest::newRow("lookup narrowed") << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)   "
                                        "where NOMBRE like '%tor%bal%' "
                                        "ORDER BY NOMBRE"
                                     << "SELECT NOMBRE,IDTECNICO FROM V_TA_TECNICOS   where NOMBRE like "
                                        "'%tor%bal%' ORDER BY NOMBRE LIMIT 1000"
                                     << "query";
    // TOP 100 PERCENT is removed outright, the inner TOP 1 becomes LIMIT 1 inside the subquery's
    // parentheses, [relative] becomes a double-quoted name and the dbo owner goes.
    QTest::newRow("families tree")
        << "SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM "
           "v_ta_familias a  "
           " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
           "Len(LTrim(RTrim(b.IdFamilia)))) "
           " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY "
           "IdFamilia"
        << "SELECT     IdFamilia, Descripcion, (SELECT     idfamilia FROM v_ta_familias a  "
           " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
           "Len(LTrim(RTrim(b.IdFamilia)))) "
           " ORDER BY idfamilia DESC LIMIT 1) AS \"relative\" FROM V_TA_FAMILIAS b Where IdFamilia<>'' ORDER "
           "BY "
           "IdFamilia"
        << "query";
    // Into FechaHora, a DateTime column of v_mv_faltantes: '5/3/2024 10:00:00' gives 2024-03-05
    // 10:00:00.000, while the text values beside it stay.
    QTest::newRow("shortage report")
        << "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('5/3/2024 10:00:00',"
           "'A1','TORNILLO','ANA')"
        << "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('2024-03-05 "
           "10:00:00.000',"
           "'A1','TORNILLO','ANA')"
        << "other";
    // save, audit, error table
    QTest::newRow("technician update")
        << "UPDATE V_TA_TECNICOS SET IDTECNICO = '0001',NOMBRE = 'ANA',Baja = 0  WHERE IDTECNICO = '0001'"
        << "UPDATE V_TA_TECNICOS SET IDTECNICO = '0001',NOMBRE = 'ANA',Baja = 0  WHERE IDTECNICO = '0001'"
        << "other";
    // The blank before the statement is trimmed off.
    QTest::newRow("audit") << " INSERT INTO V_MV_CPTEACCIONES (Tipo_accion,Numero) VALUES ('A',0)"
                           << "INSERT INTO V_MV_CPTEACCIONES (Tipo_accion,Numero) VALUES ('A',0)"
                           << "other";
    QTest::newRow("error table") << "select  top 1 * from AUX_ERR  with(nolock) "
                                 << "select  * from AUX_ERR LIMIT 1"
                                 << "query";
    // ADD becomes ADD COLUMN, and varchar(60) gains COLLATE VTA_CI and a named CHECK that length
    // stays within 60, both placed before the nullability; the source's own constraint and default
    // follow unchanged.
    QTest::newRow("add field")
        << "ALTER TABLE dbo.CLIENTES ADD EMAIL varchar(60) Null  CONSTRAINT DF_CLIENTES_EMAIL DEFAULT ('')"
        << "ALTER TABLE CLIENTES ADD COLUMN EMAIL varchar(60) COLLATE VTA_CI CONSTRAINT \"vta_len_EMAIL\" "
           "CHECK "
           "(length(\"EMAIL\") <= 60) Null  CONSTRAINT DF_CLIENTES_EMAIL DEFAULT ('')"
        << "other";
    // A bit column gets neither collation nor length check, only ADD COLUMN.
    QTest::newRow("add numeric field")
        << "ALTER TABLE dbo.V_TA_TPV ADD PEND_TABLAS bit Not Null  CONSTRAINT "
           "DF_V_TA_TPV_PEND_TABLAS DEFAULT (0)"
        << "ALTER TABLE V_TA_TPV ADD COLUMN PEND_TABLAS bit Not Null  CONSTRAINT "
           "DF_V_TA_TPV_PEND_TABLAS DEFAULT (0)"
        << "other";
    // replication
    QTest::newRow("replication source, same database")
        << "SELECT [IDTECNICO],[NOMBRE] FROM [EMPRESA].DBO.V_TA_TECNICOS WHERE IDTECNICO='0001'"
        << "SELECT \"IDTECNICO\",\"NOMBRE\" FROM V_TA_TECNICOS WHERE IDTECNICO='0001'"
        << "query";
    // The same query naming the current database, in the row before, loses its prefix; another
    // database is kept, lower-cased and quoted, with the owner dropped and the brackets of the
    // columns turned into double quotes.
    QTest::newRow("replication source, other database")
        << "SELECT [IDTECNICO],[NOMBRE] FROM [Sucursal2].DBO.V_TA_TECNICOS WHERE IDTECNICO='0001'"
        << "SELECT \"IDTECNICO\",\"NOMBRE\" FROM \"sucursal2\".V_TA_TECNICOS WHERE IDTECNICO='0001'"
        << "query";
    // DELETE without FROM gains it; the next row shows a DELETE that has one left as it is.
    QTest::newRow("replication delete") << "DELETE V_TA_TECNICOS WHERE IDTECNICO='0001'"
                                        << "DELETE FROM V_TA_TECNICOS WHERE IDTECNICO='0001'"
                                        << "other";
    QTest::newRow("delete from unchanged") << "DELETE FROM V_TA_TECNICOS WHERE IDTECNICO='0001'"
                                           << "DELETE FROM V_TA_TECNICOS WHERE IDTECNICO='0001'"
                                           << "other";
    // The blanks before WHERE keep one, and the trailing blank after ORDER BY goes.
    QTest::newRow("terminals")
        << "SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY "
           "CODIGO "
        << "SELECT * FROM V_TA_TPV  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO"
        << "query";
    // other spellings of the same rules
    QTest::newRow("hint spellings")
        << "SELECT * FROM a WITH (NOLOCK) JOIN b (nolock) ON a.x=b.x JOIN c With ( "
           "NoLock , ROWLOCK ) ON 1=1 JOIN d(NOLOCK)ON 1=1"
        << "SELECT * FROM a JOIN b ON a.x=b.x JOIN c ON 1=1 JOIN d ON 1=1"
        << "query";
    // The spellings in the row before all go, including WITH with two hints and a (NOLOCK) with no
    // blank before ON; a call such as f(x) has the same look as T(nolock) and must stay.
    QTest::newRow("function call with a column named like a hint is kept") << "SELECT f(x) FROM t"
                                                                           << "SELECT f(x) FROM t"
                                                                           << "query";
    // The parentheses of TOP (5) carry over into LIMIT (5).
    QTest::newRow("top in parentheses") << "SELECT TOP (5) * FROM t ORDER BY a"
                                        << "SELECT * FROM t ORDER BY a LIMIT (5)"
                                        << "query";
    // TOP after DISTINCT still moves to LIMIT, and DISTINCT stays.
    QTest::newRow("top after distinct") << "SELECT DISTINCT TOP 3 a FROM t"
                                        << "SELECT DISTINCT a FROM t LIMIT 3"
                                        << "query";
    // TOP n PERCENT becomes a LIMIT subquery that counts the rows of the same FROM and WHERE and
    // rounds count * n / 100 up: with 7 rows, 7 * 50 / 100.0 is 3.5, CAST gives 3, and 3.5 > 3
    // adds 1, so LIMIT 4.
    QTest::newRow("top percent") << "SELECT TOP 50 PERCENT a FROM t WHERE b = 1 ORDER BY a"
                                 << "SELECT a FROM t WHERE b = 1 ORDER BY a LIMIT (SELECT CAST(v AS INTEGER) "
                                    "+ CASE WHEN v > CAST(v AS "
                                    "INTEGER) THEN 1 ELSE 0 END FROM (SELECT COUNT(*) * (50) / 100.0 AS v "
                                    "FROM (SELECT 1 FROM t WHERE b = 1) "
                                    "AS vta_rows) AS vta_percent)"
                                 << "query";
    // A TOP inside an IN subquery gets its LIMIT inside that subquery's parentheses.
    QTest::newRow("top inside in-list")
        << "SELECT a FROM t WHERE a IN (SELECT TOP 2 a FROM u ORDER BY a DESC)"
        << "SELECT a FROM t WHERE a IN (SELECT a FROM u ORDER BY a DESC LIMIT 2)"
        << "query";
    // In SQLite a LIMIT after a UNION would limit the whole compound, so a member with TOP is
    // wrapped as a derived table vta_top and the final ORDER BY still orders the union.
    QTest::newRow("top in a union member")
        << "SELECT TOP 1 a FROM t UNION SELECT b FROM u ORDER BY 1"
        << "SELECT * FROM (SELECT a FROM t LIMIT 1) AS vta_top UNION SELECT b FROM u ORDER BY 1"
        << "query";
    // The same wrapping when TOP is in the last member, before the compound's ORDER BY.
    QTest::newRow("top in the last union member")
        << "SELECT a FROM t UNION ALL SELECT TOP 2 b FROM u ORDER BY 1"
        << "SELECT a FROM t UNION ALL SELECT * FROM (SELECT b FROM u LIMIT 2) AS vta_top ORDER BY 1"
        << "query";
    // INSERT with a SELECT is of kind other, and its TOP still becomes LIMIT.
    QTest::newRow("insert select top") << "INSERT INTO h (a) SELECT TOP 10 a FROM t ORDER BY a"
                                       << "INSERT INTO h (a) SELECT a FROM t ORDER BY a LIMIT 10"
                                       << "other";
    // The owner goes from the column reference as well as from the table.
    QTest::newRow("owner of a column reference") << "SELECT dbo.T.a FROM dbo.T"
                                                 << "SELECT T.a FROM T"
                                                 << "query";
    QTest::newRow("database with omitted owner") << "SELECT * FROM Empresa..T"
                                                 << "SELECT * FROM T"
                                                 << "query";
    // Inside brackets ]] stands for one ]; in the double-quoted form every double quote inside is
    // doubled.
    QTest::newRow("bracketed name with quote and bracket") << "SELECT [a \"b\" c]]] FROM [t]"
                                                           << "SELECT \"a \"\"b\"\" c]\" FROM \"t\""
                                                           << "query";
    // A temporary table's name is quoted, keeping the #.
    QTest::newRow("temporary table name") << "SELECT * FROM #tmp"
                                          << "SELECT * FROM \"#tmp\""
                                          << "query";
    // The N prefix goes, in either case, and the text inside stays.
    QTest::newRow("national literal") << "SELECT N'Peña', n'x' FROM t"
                                      << "SELECT 'Peña', 'x' FROM t"
                                      << "query";
    // Both identity forms, even with blanks inside the call's parentheses, give
    // last_insert_rowid().
    QTest::newRow("identity") << "SELECT @@IDENTITY AS id, SCOPE_IDENTITY ( ) AS s"
                              << "SELECT last_insert_rowid() AS id, last_insert_rowid() AS s"
                              << "query";
    // Calls named by keywords are lower-cased and quoted, while the same word in LEFT JOIN stays a
    // keyword.
    QTest::newRow("keyword-named functions")
        << "SELECT ISNULL(a, ''), LEFT(b, 2), Right(b, 1) FROM t a LEFT JOIN u ON 1=1"
        << "SELECT \"isnull\"(a, ''), \"left\"(b, 2), \"right\"(b, 1) FROM t a LEFT JOIN u ON 1=1"
        << "query";
    // A case-insensitive collation maps to VTA_CI and a case-sensitive one to BINARY.
    QTest::newRow("collation") << "SELECT * FROM t WHERE a = b COLLATE Modern_Spanish_CI_AS OR c = d COLLATE "
                                  "Latin1_General_CS_AS"
                               << "SELECT * FROM t WHERE a = b COLLATE VTA_CI OR c = d COLLATE BINARY"
                               << "query";
    // concatenation
    QTest::newRow("concatenation chain") << "SELECT NOMBRE + ' ' + APELLIDO AS N FROM t"
                                         << "SELECT NOMBRE || ' ' || APELLIDO AS N FROM t"
                                         << "query";
    // + becomes || where one side gives text, as in the chain with ' ' in the row before; here the
    // trimming functions mark both sides as text without any literal.
    QTest::newRow("concatenation of trimmed texts") << "SELECT LTRIM(a) + RTRIM(b) FROM t"
                                                    << "SELECT LTRIM(a) || RTRIM(b) FROM t"
                                                    << "query";
    // (a + '-') has a literal, so both of its pluses become ||, while (c + d) inside 'x' + (...)
    // has none and keeps +.
    QTest::newRow("concatenation in parentheses") << "SELECT (a + '-') + b, 'x' + (c + d) FROM t"
                                                  << "SELECT (a || '-') || b, 'x' || (c + d) FROM t"
                                                  << "query";
    // CONVERT(type, value) becomes CAST(value AS type), and both casts to text make the plus after
    // them ||.
    QTest::newRow("concatenation with isnull and convert")
        << "SELECT ISNULL(a, '') + b, CONVERT(varchar(10), n) + c, CAST(n AS char(3)) + c FROM t"
        << "SELECT \"isnull\"(a, '') || b, CAST(n AS varchar(10)) || c, CAST(n AS char(3)) || c FROM t"
        << "query";
    // Bare columns and numbers keep +; only the literal 's' is text and it is not added to
    // anything.
    QTest::newRow("sum stays a sum") << "UPDATE t SET n = n + 1, m = a + b, s = 'x' WHERE k = k + 2"
                                     << "UPDATE t SET n = n + 1, m = a + b, s = 'x' WHERE k = k + 2"
                                     << "other";
    // A text literal added to a number literal stays a sum.
    QTest::newRow("text and a number literal stays a sum") << "SELECT '1' + 1 FROM t"
                                                           << "SELECT '1' + 1 FROM t"
                                                           << "query";
    // The product is put in parentheses before ||, since in SQLite || binds tighter than *, and a
    // * 2 || 'x' would join 2 and 'x' first.
    QTest::newRow("product kept together") << "SELECT a * 2 + 'x' FROM t"
                                           << "SELECT (a * 2) || 'x' FROM t"
                                           << "query";
    // A CASE whose branches give text makes its plus ||.
    QTest::newRow("case giving text") << "SELECT CASE WHEN a = 1 THEN 'si' ELSE 'no' END + b FROM t"
                                      << "SELECT CASE WHEN a = 1 THEN 'si' ELSE 'no' END || b FROM t"
                                      << "query";
    // Each comment becomes one blank, with nesting respected, and the line comment at the end goes
    // together with the blank before it.
    QTest::newRow("comments go") << "SELECT a /* x /* nested */ y */ FROM t -- end"
                                 << "SELECT a   FROM t"
                                 << "query";
    // A synonym becomes a view selecting every column of its target, without the owner.
    QTest::newRow("synonym") << "CREATE SYNONYM SS_MA_CUENTAS FOR dbo.MA_CUENTAS"
                             << "CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS"
                             << "other";
    // Inside a view, TOP 100 PERCENT and the hint go as in a query, and the owners are dropped.
    QTest::newRow("view")
        << "CREATE VIEW dbo.V_X AS SELECT TOP 100 PERCENT a FROM dbo.T WITH (NOLOCK) ORDER BY a"
        << "CREATE VIEW V_X AS SELECT a FROM T ORDER BY a"
        << "other";
    // TOP inside a common table expression becomes a LIMIT in its parentheses.
    QTest::newRow("with query") << "WITH c AS (SELECT TOP 1 a FROM t) SELECT * FROM c"
                                << "WITH c AS (SELECT a FROM t LIMIT 1) SELECT * FROM c"
                                << "query";
}

void TestSqlDialect::statementShapes() {
    QFETCH(QString, tsql);
    QFETCH(QString, expected);
    QFETCH(QString, kind);

    // Every row of this table must give exactly one statement, of the kind named.
    const AdaptedBatch batch = toSqlite(tsql);
    QCOMPARE(texts(batch), QStringList{expected});
    QCOMPARE(kinds(batch), QStringList{kind});
}

void TestSqlDialect::tableDefinitions_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("expected");

    // An IDENTITY int becomes INTEGER PRIMARY KEY AUTOINCREMENT, so the table's PRIMARY KEY on
    // that same column goes, together with its options and the filegroups; DEFAULT getdate() is
    // put in parentheses, as SQLite wants for an expression.
    QTest::newRow("identity, sizes, defaults, key")
        << "CREATE TABLE [dbo].[Control_Acceso] (\n"
           "  [ID] [int] IDENTITY(1,1) NOT NULL,\n"
           "  [Usuario] [varchar](20) NULL,\n"
           "  [Ingreso] [datetime] NULL CONSTRAINT [DF_CA_Ingreso] DEFAULT getdate(),\n"
           "  [Importe] money NOT NULL DEFAULT (0),\n"
           "  CONSTRAINT [PK_Control_Acceso] PRIMARY KEY CLUSTERED ([ID] ASC) WITH (PAD_INDEX = OFF) ON "
           "[PRIMARY]\n"
           ") ON [PRIMARY]"
        << QStringList{"CREATE TABLE \"Control_Acceso\" (\n"
                       "  \"ID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,\n"
                       "  \"Usuario\" varchar(20) COLLATE VTA_CI CONSTRAINT \"vta_len_Usuario\" CHECK "
                       "(length(\"Usuario\") <= 20) NULL,\n"
                       "  \"Ingreso\" datetime NULL CONSTRAINT \"DF_CA_Ingreso\" DEFAULT (getdate()),\n"
                       "  \"Importe\" money NOT NULL DEFAULT (0))"};
    // The identity column already holds the primary key, so a key on another column becomes
    // UNIQUE; text takes COLLATE VTA_CI, with no length check.
    QTest::newRow("key of another column becomes unique")
        << "CREATE TABLE T (Id int IDENTITY(1,1), Codigo char(4) NOT NULL, Nota text, "
           "CONSTRAINT PK_T PRIMARY KEY NONCLUSTERED (Codigo))"
        << QStringList{
               "CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codigo char(4) COLLATE VTA_CI "
               "CONSTRAINT \"vta_len_Codigo\" CHECK (length(\"Codigo\") <= 4) NOT NULL, Nota text COLLATE "
               "VTA_CI, CONSTRAINT PK_T UNIQUE (Codigo))"};
    // A key on the column itself stays, the dbo owner goes from REFERENCES, the source's collation
    // becomes VTA_CI, and nvarchar(max) gets no length check.
    QTest::newRow("plain key and foreign key kept")
        << "CREATE TABLE dbo.V_TA_TECNICOS (IdTecnico char(4) NOT NULL PRIMARY KEY, IdProvincia varchar(3) "
           "NULL "
           "REFERENCES dbo.TA_PROVINCIAS (IdProvincia), Nombre nvarchar(max) COLLATE Modern_Spanish_CI_AS "
           "NULL, "
           "CONSTRAINT FK_X FOREIGN KEY (IdProvincia) REFERENCES TA_PROVINCIAS (IdProvincia) ON DELETE NO "
           "ACTION)"
        << QStringList{
               "CREATE TABLE V_TA_TECNICOS (IdTecnico char(4) COLLATE VTA_CI CONSTRAINT "
               "\"vta_len_IdTecnico\" CHECK (length(\"IdTecnico\") <= 4) NOT NULL PRIMARY KEY, IdProvincia "
               "varchar(3) COLLATE VTA_CI CONSTRAINT \"vta_len_IdProvincia\" CHECK (length(\"IdProvincia\") "
               "<= 3) NULL REFERENCES TA_PROVINCIAS (IdProvincia), Nombre nvarchar(max) COLLATE VTA_CI "
               "NULL, CONSTRAINT FK_X FOREIGN KEY (IdProvincia) REFERENCES TA_PROVINCIAS (IdProvincia) ON "
               "DELETE NO ACTION)"};
    // Two columns in one ADD give two statements, one ALTER TABLE per column.
    QTest::newRow("several columns added")
        << "ALTER TABLE dbo.T ADD a int NULL, b nchar(2) NULL"
        << QStringList{"ALTER TABLE T ADD COLUMN a int NULL",
                       "ALTER TABLE T ADD COLUMN b nchar(2) COLLATE VTA_CI "
                       "CONSTRAINT \"vta_len_b\" CHECK (length(\"b\") <= 2) NULL"};
    // ADD CONSTRAINT is kept as written, without COLUMN.
    QTest::newRow("constraint added stays") << "ALTER TABLE T ADD CONSTRAINT U UNIQUE (a)"
                                            << QStringList{"ALTER TABLE T ADD CONSTRAINT U UNIQUE (a)"};
    // NONCLUSTERED, INCLUDE, the WITH options and the filegroup go; the index itself stays.
    QTest::newRow("index") << "CREATE UNIQUE NONCLUSTERED INDEX IX_T ON dbo.T (a ASC) INCLUDE (b) WITH "
                              "(FILLFACTOR = 90) ON [PRIMARY]"
                           << QStringList{"CREATE UNIQUE INDEX IX_T ON T (a ASC)"};
}

void TestSqlDialect::tableDefinitions() {
    QFETCH(QString, tsql);
    QFETCH(QStringList, expected);

    const AdaptedBatch batch = toSqlite(tsql);
    QCOMPARE(texts(batch), expected);
}

void TestSqlDialect::batches_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("kinds");

    // Bare carriage returns separate statements as line feeds do, and BEGIN TRANSACTION shortens
    // to BEGIN, of kind begin.
    QTest::newRow("script with carriage returns")
        << "BEGIN TRANSACTION \r\rUPDATE t SET a = 1 WHERE k = 'x'\rINSERT INTO u (a) VALUES (1)\r"
        << QStringList{"BEGIN", "UPDATE t SET a = 1 WHERE k = 'x'", "INSERT INTO u (a) VALUES (1)"}
        << QStringList{"begin", "other", "other"};
    // COMMIT TRANSACTION shortens to COMMIT, and DELETE t gains FROM.
    QTest::newRow("line feeds and crlf") << "SELECT 1\nSELECT 2\r\nDELETE t\r\nCOMMIT TRANSACTION"
                                         << QStringList{"SELECT 1", "SELECT 2", "DELETE FROM t", "COMMIT"}
                                         << QStringList{"query", "query", "other", "commit"};
    // Empty statements between semicolons vanish, as do the semicolons.
    QTest::newRow("semicolons") << "UPDATE t SET a = 1; ; SELECT a FROM t;"
                                << QStringList{"UPDATE t SET a = 1", "SELECT a FROM t"}
                                << QStringList{"other", "query"};
    // A keyword that starts a statement splits one line into three.
    QTest::newRow("keywords on one line")
        << "UPDATE a SET x = 1 UPDATE b SET y = 2 DELETE c WHERE z = 3"
        << QStringList{"UPDATE a SET x = 1", "UPDATE b SET y = 2", "DELETE FROM c WHERE z = 3"}
        << QStringList{"other", "other", "other"};
    // A SELECT after the INSERT's column list stays inside the INSERT, line breaks included; the
    // next SELECT starts a statement of its own.
    QTest::newRow("insert select stays one")
        << "INSERT INTO h (a)\r\nSELECT a FROM t\r\nSELECT 2"
        << QStringList{"INSERT INTO h (a)\r\nSELECT a FROM t", "SELECT 2"} << QStringList{"other", "query"};
    QTest::newRow("union stays one") << "SELECT a FROM t\nUNION\nSELECT b FROM u"
                                     << QStringList{"SELECT a FROM t\nUNION\nSELECT b FROM u"}
                                     << QStringList{"query"};
    // The SET after UPDATE t belongs to it, but SET NOCOUNT OFF is a session setting: kept as an
    // ignored statement with empty text.
    QTest::newRow("update set stays one, then a session setting")
        << "UPDATE t\nSET a = 1\nSET NOCOUNT OFF" << QStringList{"UPDATE t\nSET a = 1", ""}
        << QStringList{"other", "ignored"};
    // SET NULL and UPDATE inside the foreign key's actions don't split the CREATE TABLE.
    QTest::newRow("foreign key actions stay in the table")
        << "CREATE TABLE t (a int REFERENCES u (a) ON DELETE SET NULL ON UPDATE CASCADE)\nDROP TABLE v"
        << QStringList{"CREATE TABLE t (a int REFERENCES u (a) ON DELETE SET NULL ON UPDATE CASCADE)",
                       "DROP TABLE v"}
        << QStringList{"other", "other"};
    // Each SET setting and each GO gives an empty ignored statement, so seven source statements
    // give seven entries.
    QTest::newRow("schema file settings and GO")
        << "SET ANSI_NULLS ON\nGO\nSET QUOTED_IDENTIFIER ON\nGO\nSET DATEFORMAT dmy\nCREATE TABLE t (a "
           "int)\nGO"
        << QStringList{"", "", "", "", "", "CREATE TABLE t (a int)", ""}
        << QStringList{"ignored", "ignored", "ignored", "ignored", "ignored", "other", "ignored"};
    // TRAN and TRANSACTION, in upper or lower case, shorten alike to one word.
    QTest::newRow("transaction spellings")
        << "BEGIN TRAN\nROLLBACK TRAN\nbegin transaction\ncommit\nrollback transaction\nCOMMIT TRAN"
        << QStringList{"BEGIN", "ROLLBACK", "BEGIN", "COMMIT", "ROLLBACK", "COMMIT"}
        << QStringList{"begin", "rollback", "begin", "commit", "rollback", "commit"};
    // The SELECT after AS belongs to the view; the next SELECT is its own query.
    QTest::newRow("view with its select")
        << "CREATE VIEW v AS\nSELECT a FROM t\nSELECT 1"
        << QStringList{"CREATE VIEW v AS\nSELECT a FROM t", "SELECT 1"} << QStringList{"other", "query"};
    // DROP COLUMN stays inside the ALTER TABLE instead of starting a DROP statement.
    QTest::newRow("drop column stays in alter")
        << "ALTER TABLE t DROP COLUMN c" << QStringList{"ALTER TABLE t DROP COLUMN c"}
        << QStringList{"other"};
    // conditions and blocks reach the engine whole, so that a target without them
    // refuses the whole statement instead of running its body unconditionally
    QTest::newRow("if with its statement")
        << "IF EXISTS (SELECT * FROM sysobjects WHERE name = 'T') DROP TABLE T\nCREATE TABLE T (a int)"
        << QStringList{"IF EXISTS (SELECT * FROM sysobjects WHERE name = 'T') DROP TABLE T",
                       "CREATE TABLE T (a int)"}
        << QStringList{"other", "other"};
    // The whole IF, ELSE and block is one statement even across the semicolon inside BEGIN ...
    // END, and DELETE c inside it still gains FROM.
    QTest::newRow("if, else and a block")
        << "IF @n = 1 UPDATE a SET x = 1 ELSE BEGIN UPDATE b SET y = 2; DELETE c END\nSELECT 1"
        << QStringList{"IF @n = 1 UPDATE a SET x = 1 ELSE BEGIN UPDATE b SET y = 2; DELETE FROM c END",
                       "SELECT 1"}
        << QStringList{"other", "query"};
    // Nested IFs and a CASE whose END comes before the block's END: only the block's own END
    // closes it.
    QTest::newRow("nested if and case inside a block")
        << "BEGIN IF 1 = 1 IF 2 = 2 SELECT CASE WHEN 1 = 1 THEN 'a' END; END\nCOMMIT"
        << QStringList{"BEGIN IF 1 = 1 IF 2 = 2 SELECT CASE WHEN 1 = 1 THEN 'a' END; END", "COMMIT"}
        << QStringList{"other", "commit"};
    // the ELSE of a CASE belongs to its expression, never to an IF
    QTest::newRow("case in an update, next statement on the next line")
        << "UPDATE t SET a = CASE WHEN b = 1 THEN 'x' ELSE 'y' END WHERE k = 1\r\nUPDATE u SET c = 2"
        << QStringList{"UPDATE t SET a = CASE WHEN b = 1 THEN 'x' ELSE 'y' END WHERE k = 1",
                       "UPDATE u SET c = 2"}
        << QStringList{"other", "other"};
    // An ELSE inside CASE in a select list doesn't join the next line's INSERT to the query.
    QTest::newRow("case in a select list, then an insert")
        << "SELECT CASE a WHEN 1 THEN 'uno' ELSE 'otro' END AS n FROM t\nINSERT INTO u (a) VALUES (1)"
        << QStringList{"SELECT CASE a WHEN 1 THEN 'uno' ELSE 'otro' END AS n FROM t",
                       "INSERT INTO u (a) VALUES (1)"}
        << QStringList{"query", "other"};
    // A CASE in a variable's SET, then the next statement.
    QTest::newRow("case in a variable's set, then a select")
        << "SET @n = CASE WHEN @a > 1 THEN 1 ELSE 0 END\nSELECT @n"
        << QStringList{"SET @n = CASE WHEN @a > 1 THEN 1 ELSE 0 END", "SELECT @n"}
        << QStringList{"other", "query"};
    // Two CASEs nested, each with its own ELSE and END, before a DELETE that gains FROM.
    QTest::newRow("nested case, then a delete")
        << "SELECT CASE WHEN a = 1 THEN CASE WHEN b = 1 THEN 'x' ELSE 'y' END ELSE 'z' END FROM t\nDELETE u"
        << QStringList{"SELECT CASE WHEN a = 1 THEN CASE WHEN b = 1 THEN 'x' ELSE 'y' END ELSE 'z' END FROM "
                       "t",
                       "DELETE FROM u"}
        << QStringList{"query", "other"};
    // The ELSE of the IF is found between the two CASEs; each CASE's ELSE stays in its own
    // expression.
    QTest::newRow("if and else each holding a case")
        << "IF @n = 1 UPDATE t SET a = CASE WHEN b = 1 THEN 1 ELSE 2 END ELSE UPDATE t SET a = CASE WHEN b "
           "= 2 THEN 3 ELSE 4 END\nSELECT 1"
        << QStringList{"IF @n = 1 UPDATE t SET a = CASE WHEN b = 1 THEN 1 ELSE 2 END ELSE UPDATE t SET a = "
                       "CASE WHEN b = 2 THEN 3 ELSE 4 END",
                       "SELECT 1"}
        << QStringList{"other", "query"};
    // A CASE in the condition itself, before the DELETE that the IF governs.
    QTest::newRow("case in the condition of an if")
        << "IF CASE WHEN @a = 1 THEN 1 ELSE 0 END = 1 DELETE t\nSELECT 2"
        << QStringList{"IF CASE WHEN @a = 1 THEN 1 ELSE 0 END = 1 DELETE FROM t", "SELECT 2"}
        << QStringList{"other", "query"};
    // A CASE END inside a block, followed by the block's own END.
    QTest::newRow("case inside a block, then the next statement")
        << "BEGIN UPDATE t SET a = CASE WHEN b = 1 THEN 1 ELSE 2 END END\nUPDATE u SET c = 3"
        << QStringList{"BEGIN UPDATE t SET a = CASE WHEN b = 1 THEN 1 ELSE 2 END END", "UPDATE u SET c = 3"}
        << QStringList{"other", "other"};
    // IF EXISTS inside DROP TABLE belongs to the DROP and is no condition.
    QTest::newRow("drop if exists is no condition")
        << "DROP TABLE IF EXISTS T\nDROP VIEW V" << QStringList{"DROP TABLE IF EXISTS T", "DROP VIEW V"}
        << QStringList{"other", "other"};
    // Only blanks, line breaks and a semicolon: no statements at all.
    QTest::newRow("empty batch") << "  \r\n ; " << QStringList{} << QStringList{};
}

void TestSqlDialect::batches() {
    QFETCH(QString, tsql);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, kinds);

    const AdaptedBatch batch = toSqlite(tsql);
    QCOMPARE(texts(batch), expected);
    // ::kinds names the helper in the unnamed namespace, since the local QStringList kinds hides
    // it.
    QCOMPARE(::kinds(batch), kinds);
}

// Text between quotes reaches the engine exactly as written, whatever it looks like.
void TestSqlDialect::literalsUntouched_data() {
    // Each literal is written as it would appear in the statement, quotes included.
    QTest::addColumn<QString>("literal");

    QTest::newRow("quotes") << "'O''Brien'";
    QTest::newRow("comment marks") << "'a -- b /* c */'";
    QTest::newRow("semicolon and keywords") << "'x; DELETE t SELECT TOP 5 * FROM u'";
    QTest::newRow("brackets and hints") << "'[dbo].[T] with(nolock) (nolock)'";
    QTest::newRow("plus") << "'a + b'";
    QTest::newRow("identity") << "'@@IDENTITY SCOPE_IDENTITY()'";
    QTest::newRow("owner and database") << "'dbo.T Otra..T [Otra].dbo.T'";
    QTest::newRow("line breaks") << "'uno\r\nUPDATE dos\rtres'";
    QTest::newRow("invalid date") << "'31/02/2024'";
    QTest::newRow("date with text") << "'5/3/2024 y algo'";
    QTest::newRow("iso date") << "'2024-03-05'";
}

void TestSqlDialect::literalsUntouched() {
    QFETCH(QString, literal);

    // Each literal is used twice, as a value set and as a comparison, on table t, which
    // knownColumns doesn't list, so no date meets it; the statement must come back whole, and
    // naming no other database.
    const QString tsql = QStringLiteral("UPDATE t SET a = %1 WHERE b = %1").arg(literal);
    const AdaptedBatch batch = toSqlite(tsql);
    QCOMPARE(texts(batch), QStringList{tsql});
    QVERIFY(batch.otherDatabases.isEmpty());
}

void TestSqlDialect::dateLiterals_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");

    // Day first: 05/03 is 5 March, with time 00:00:00.000 added.
    QTest::newRow("day/month/year") << "'05/03/2024'"
                                    << "'2024-03-05 00:00:00.000'";
    QTest::newRow("single digits") << "'5/3/2024'"
                                   << "'2024-03-05 00:00:00.000'";
    QTest::newRow("hours and minutes") << "'5/3/2024 9:07'"
                                       << "'2024-03-05 09:07:00.000'";
    QTest::newRow("seconds") << "'31/12/2024 23:59:59'"
                             << "'2024-12-31 23:59:59.000'";
    // 29 February of a leap year converts.
    QTest::newRow("leap day") << "'29/02/2024'"
                              << "'2024-02-29 00:00:00.000'";
    // The N prefix goes with the conversion.
    QTest::newRow("national") << "N'1/1/2025'"
                              << "'2025-01-01 00:00:00.000'";
    // Impossible dates stay as written: 2023 has no 29 February, and the next rows have month 13
    // and hour 24.
    QTest::newRow("no leap day") << "'29/02/2023'"
                                 << "'29/02/2023'";
    QTest::newRow("month 13") << "'1/13/2024'"
                              << "'1/13/2024'";
    QTest::newRow("hour 24") << "'1/1/2024 24:00'"
                             << "'1/1/2024 24:00'";
    // The program logs entries and errors as dd/mm/yy hh:mm; SQL Server reads 24 as 2024.
    QTest::newRow("two-digit year") << "'1/1/24 16:05'"
                                    << "'2024-01-01 16:05:00.000'";
    // 95 gives 1995, where 24 in the row before gives 2024.
    QTest::newRow("two-digit year of the last century") << "'1/1/95'"
                                                        << "'1995-01-01 00:00:00.000'";
    // A leading blank keeps the text from reading as a date, so it stays.
    QTest::newRow("leading blank") << "' 1/1/2024'"
                                   << "' 1/1/2024'";
}

void TestSqlDialect::dateLiterals() {
    QFETCH(QString, literal);
    QFETCH(QString, expected);

    // FechaHora is a DateTime column of v_mv_faltantes in knownColumns, so every literal set into
    // it meets a date.
    const QString statement = QStringLiteral("UPDATE V_MV_FALTANTES SET FechaHora = %1");
    const AdaptedBatch batch = toSqlite(statement.arg(literal));
    QCOMPARE(texts(batch), QStringList{statement.arg(expected)});
}

// SQL Server reads '31/12/2026' as a date only where a date meets it; elsewhere it is text
// and must reach the engine as written.
void TestSqlDialect::dateLiteralsOnlyWhereADateMeetsThem_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("expected");

    // The converted form of '31/12/2026', which most expected texts below reuse.
    const QString end2026 = QStringLiteral("'2026-12-31 00:00:00.000'");
    QTest::newRow("text column of an insert")
        << "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'FECHAOPERHASTA', "
           "'31/12/2026')"
        << QStringList{
               "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'FECHAOPERHASTA', "
               "'31/12/2026')"};
    // The same literal stays in the text column IdArticulo and converts in the date column
    // FechaHora.
    QTest::newRow("date column of an insert")
        << "INSERT INTO V_MV_FALTANTES (IdArticulo, FechaHora) VALUES ('31/12/2026', '31/12/2026')"
        << QStringList{"INSERT INTO V_MV_FALTANTES (IdArticulo, FechaHora) VALUES ('31/12/2026', " + end2026 +
                       ")"};
    // Without a column list, values meet the columns by position: the first value of each row is
    // FechaHora and converts, N'' included, while the same dates under IdArticulo and Descripcion
    // stay.
    QTest::newRow("insert without a column list, several rows")
        << "INSERT INTO V_MV_FALTANTES VALUES ('31/12/2026', '1/1/2026', '1/1/2026', 'ANA'), (N'31/12/2026', "
           "'A', 'B', 'C')"
        << QStringList{"INSERT INTO V_MV_FALTANTES VALUES (" + end2026 +
                       ", '1/1/2026', '1/1/2026', 'ANA'), (" + end2026 + ", 'A', 'B', 'C')"};
    QTest::newRow("text column of an update")
        << "UPDATE TA_CONFIGURACION SET Valor = '31/12/2026' WHERE Clave = 'FECHAOPERHASTA'"
        << QStringList{"UPDATE TA_CONFIGURACION SET Valor = '31/12/2026' WHERE Clave = 'FECHAOPERHASTA'"};
    // In one SET, Descripcion keeps the literal and FechaHora gets the date.
    QTest::newRow("date column of an update, text column beside it")
        << "UPDATE V_MV_FALTANTES SET Descripcion = '31/12/2026', FechaHora = '31/12/2026'"
        << QStringList{"UPDATE V_MV_FALTANTES SET Descripcion = '31/12/2026', FechaHora = " + end2026};
    // Desde is a date-only column, so it gets the day alone and the 10:30 goes; Hasta keeps the
    // time, with seconds and milliseconds added.
    QTest::newRow("date-only column takes the day")
        << "UPDATE Periodos SET Desde = '1/3/2026 10:30', Hasta = '31/3/2026 23:59'"
        << QStringList{"UPDATE Periodos SET Desde = '2026-03-01', Hasta = '2026-03-31 23:59:00.000'"};
    QTest::newRow("text column compared")
        << "SELECT Clave FROM TA_CONFIGURACION WHERE Valor = '31/12/2026'"
        << QStringList{"SELECT Clave FROM TA_CONFIGURACION WHERE Valor = '31/12/2026'"};
    // The literal converts on either side of the comparison, through the alias f.
    QTest::newRow("date column compared, literal on either side")
        << "SELECT f.IdArticulo FROM V_MV_FALTANTES AS f WHERE f.FechaHora >= '1/1/2026' AND '31/12/2026' > "
           "f.FechaHora"
        << QStringList{"SELECT f.IdArticulo FROM V_MV_FALTANTES AS f WHERE f.FechaHora >= '2026-01-01 "
                       "00:00:00.000' AND " +
                       end2026 + " > f.FechaHora"};
    // Each alias picks its own table's columns: c.Valor is text and stays, f.FechaHora is a date
    // and converts.
    QTest::newRow("aliases tell the tables apart")
        << "SELECT c.Clave FROM TA_CONFIGURACION c INNER JOIN V_MV_FALTANTES f ON f.Usuario = c.Grupo WHERE "
           "c.Valor = '31/12/2026' OR f.FechaHora = '31/12/2026'"
        << QStringList{"SELECT c.Clave FROM TA_CONFIGURACION c INNER JOIN V_MV_FALTANTES f ON f.Usuario = "
                       "c.Grupo WHERE c.Valor = '31/12/2026' OR f.FechaHora = " +
                       end2026};
    // Both ends of a NOT BETWEEN on a date column convert.
    QTest::newRow("between")
        << "SELECT IdArticulo FROM V_MV_FALTANTES WHERE FechaHora NOT BETWEEN '1/1/2026' AND '31/12/2026'"
        << QStringList{"SELECT IdArticulo FROM V_MV_FALTANTES WHERE FechaHora NOT BETWEEN '2026-01-01 "
                       "00:00:00.000' AND " +
                       end2026};
    // A literal tested between two date columns takes the full datetime form, even though Desde is
    // date-only.
    QTest::newRow("literal tested between date columns")
        << "SELECT Nombre FROM Periodos WHERE '15/3/2026' BETWEEN Hasta AND Desde"
        << QStringList{"SELECT Nombre FROM Periodos WHERE '2026-03-15 00:00:00.000' BETWEEN Hasta AND Desde"};
    // BETWEEN on a text column leaves both ends as written.
    QTest::newRow("between text")
        << "SELECT Clave FROM TA_CONFIGURACION WHERE Valor BETWEEN '1/1/2026' AND '31/12/2026'"
        << QStringList{"SELECT Clave FROM TA_CONFIGURACION WHERE Valor BETWEEN '1/1/2026' AND '31/12/2026'"};
    // Next to FechaHora every literal of the IN list converts; next to the text column Usuario it
    // stays.
    QTest::newRow("in a list beside a date column")
        << "SELECT IdArticulo FROM V_MV_FALTANTES WHERE FechaHora IN ('31/12/2026', '1/1/2026') OR Usuario "
           "IN "
           "('31/12/2026')"
        << QStringList{"SELECT IdArticulo FROM V_MV_FALTANTES WHERE FechaHora IN (" + end2026 +
                       ", '2026-01-01 00:00:00.000') OR Usuario IN ('31/12/2026')"};
    // DATEDIFF and DATEADD take the literal as a date without any column meeting it.
    QTest::newRow("date functions")
        << "SELECT DATEDIFF(day, '01/12/2026', FechaHora), DATEADD(month, 1, '31/12/2026') FROM "
           "V_MV_FALTANTES"
        << QStringList{"SELECT DATEDIFF(day, '2026-12-01 00:00:00.000', FechaHora), DATEADD(month, 1, " +
                       end2026 + ") FROM V_MV_FALTANTES"};
    // CONVERT to datetime converts and becomes CAST; CAST to date gets the day alone, and CAST to
    // varchar keeps the text.
    QTest::newRow("conversions to a date type, not to text")
        << "SELECT CONVERT(datetime, '31/12/2026'), CAST('31/12/2026' AS date), CAST('31/12/2026' AS "
           "varchar(10))"
        << QStringList{"SELECT CAST(" + end2026 +
                       " AS datetime), CAST('2026-12-31' AS date), CAST('31/12/2026' AS varchar(10))"};
    // The clock is a date, in either case and on either side.
    QTest::newRow("compared with the clock")
        << "SELECT 1 WHERE getdate() > '1/1/2026' AND '31/12/2026' >= GETDATE()"
        << QStringList{"SELECT 1 WHERE getdate() > '2026-01-01 00:00:00.000' AND " + end2026 +
                       " >= GETDATE()"};
    // ISNULL with a date column as first argument makes its second a date, and the comparison with
    // the ISNULL converts too; the COLLATE VTA_CI added to a text comparison still appears.
    QTest::newRow("isnull of a date column")
        << "SELECT 1 FROM V_MV_FALTANTES WHERE ISNULL(FechaHora, '1/1/1900') < '31/12/2026'"
        << QStringList{"SELECT 1 FROM V_MV_FALTANTES WHERE \"isnull\"(FechaHora, '1900-01-01 00:00:00.000') "
                       "COLLATE VTA_CI < " +
                       end2026};
    // Only the literal compared with FechaHora converts; the one CASE gives back in THEN stays
    // text.
    QTest::newRow("case comparing a date column")
        << "SELECT CASE WHEN FechaHora > '31/12/2026' THEN '31/12/2026' ELSE '' END FROM V_MV_FALTANTES"
        << QStringList{"SELECT CASE WHEN FechaHora > " + end2026 +
                       " THEN '31/12/2026' ELSE '' END FROM V_MV_FALTANTES"};
    // A literal alone, under LIKE, set into a variable or into a table knownColumns doesn't list
    // meets no date, so it stays.
    QTest::newRow("the literal alone")
        << "SELECT '31/12/2026' AS Hasta" << QStringList{"SELECT '31/12/2026' AS Hasta"};
    QTest::newRow("like") << "SELECT Clave FROM TA_CONFIGURACION WHERE Valor LIKE '31/12/2026'"
                          << QStringList{"SELECT Clave FROM TA_CONFIGURACION WHERE Valor LIKE '31/12/2026'"};
    QTest::newRow("a variable") << "SET @hasta = '31/12/2026'" << QStringList{"SET @hasta = '31/12/2026'"};
    QTest::newRow("a table the engine does not know")
        << "UPDATE Otra SET Fecha = '31/12/2026'" << QStringList{"UPDATE Otra SET Fecha = '31/12/2026'"};
    // Columns declared earlier in the same batch count: CREATE TABLE gives Dia as datetime, and
    // its DEFAULT converts too, and ALTER TABLE ADD gives Fin as date, so the later INSERT and
    // UPDATE convert.
    QTest::newRow("a table defined earlier in the batch")
        << "CREATE TABLE Cierres (Dia datetime NULL DEFAULT '1/1/2000', Nota int)\nINSERT INTO Cierres "
           "(Nota, "
           "Dia) VALUES (1, '31/12/2026')\nALTER TABLE Cierres ADD Fin date\nUPDATE Cierres SET Fin = "
           "'31/12/2026'"
        << QStringList{"CREATE TABLE Cierres (Dia datetime NULL DEFAULT '2000-01-01 00:00:00.000', Nota int)",
                       "INSERT INTO Cierres (Nota, Dia) VALUES (1, " + end2026 + ")",
                       "ALTER TABLE Cierres ADD COLUMN Fin date", "UPDATE Cierres SET Fin = '2026-12-31'"};
    // Creating v_mv_faltantes again with FechaHora as int overrides what knownColumns reports for
    // the rest of the batch, so the literal stays.
    QTest::newRow("a table created again in the batch")
        << "DROP TABLE V_MV_FALTANTES\nCREATE TABLE V_MV_FALTANTES (FechaHora int)\nUPDATE V_MV_FALTANTES "
           "SET "
           "FechaHora = '31/12/2026'"
        << QStringList{"DROP TABLE V_MV_FALTANTES", "CREATE TABLE V_MV_FALTANTES (FechaHora int)",
                       "UPDATE V_MV_FALTANTES SET FechaHora = '31/12/2026'"};
}

void TestSqlDialect::dateLiteralsOnlyWhereADateMeetsThem() {
    QFETCH(QString, tsql);
    QFETCH(QStringList, expected);

    QCOMPARE(texts(toSqlite(tsql)), expected);
    // the server reads dates itself: PostgreSQL gets every literal as written
    for (const Statement &statement :
         adaptBatch(tsql, Dialect::Postgres, {QStringLiteral("EMPRESA")}).statements)
        QVERIFY2(!statement.text.contains(QLatin1String("2026-")), qPrintable(statement.text));
}

void TestSqlDialect::otherDatabasesListedOnce() {
    // Grupo is named twice, bracketed and in lower case, and Empresa is the current database in
    // another case.
    const AdaptedBatch batch = toSqlite(
        QStringLiteral(
            "SELECT * FROM [Grupo].DBO.A\nSELECT * FROM grupo.dbo.B JOIN Otra..C ON 1=1 JOIN empresa.dbo.D "
            "ON 1=1"),
        QStringLiteral("Empresa"));
    // Listed once, lower-cased, as grupo then otra; the current database is not listed.
    QCOMPARE(batch.otherDatabases, (QStringList{"grupo", "otra"}));
    // The current database's prefix goes from D, while the others keep theirs, lower-cased and
    // quoted.
    QCOMPARE(texts(batch), (QStringList{"SELECT * FROM \"grupo\".A",
                                        "SELECT * FROM \"grupo\".B JOIN \"otra\".C ON 1=1 JOIN D ON 1=1"}));
}

void TestSqlDialect::unterminatedTextComesBackAsWritten_data() {
    QTest::addColumn<QString>("tsql");

    // Each row opens a string, a comment, a bracket, a quoted name or a parenthesis without
    // closing it.
    QTest::newRow("string") << "UPDATE t SET a = 'abc WHERE b = 1";
    QTest::newRow("comment") << "SELECT TOP 1 a /* FROM t";
    QTest::newRow("bracket") << "SELECT [a FROM t";
    QTest::newRow("quoted name") << "SELECT \"a FROM t";
    QTest::newRow("lone national prefix") << "SELECT N'";
    QTest::newRow("parenthesis") << "SELECT TOP (3 a FROM t";
}

void TestSqlDialect::unterminatedTextComesBackAsWritten() {
    QFETCH(QString, tsql);

    const AdaptedBatch batch = toSqlite(tsql);
    // Unterminated input comes back as one statement, exactly as written: no LIMIT for the TOP,
    // nothing removed.
    QCOMPARE(batch.statements.size(), 1);
    QCOMPARE(batch.statements.first().text, tsql);
}

void TestSqlDialect::sqlServerGetsTheBatchAsItIs() {
    // Carriage returns, a hint and a dbo owner, any of which SQLite would get rewritten.
    const QString tsql = QStringLiteral("BEGIN TRANSACTION \r\rUPDATE dbo.T SET a = 'x' WITH (NOLOCK)\r");
    // Called without options, SqlServer gets the whole batch as one statement, byte for byte, and
    // no database list.
    const AdaptedBatch batch = adaptBatch(tsql, Dialect::SqlServer);
    QCOMPARE(batch.statements.size(), 1);
    QCOMPARE(batch.statements.first().text, tsql);
    QVERIFY(batch.otherDatabases.isEmpty());
}

// The PostgreSQL shapes (run for real by the ODBC engine's tests): text columns under the
// engine's case-insensitive collation, LIKE as ILIKE, notes that keep declared names and types.
void TestSqlDialect::postgresShapes_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("expected");

    // Names are lower-cased and quoted, IDENTITY becomes GENERATED BY DEFAULT AS IDENTITY,
    // nvarchar gets varchar with vta_ci, datetime gets timestamp, bit smallint and money
    // numeric(19,4); a comment then records each original name and declared type, separated by a
    // tab.
    QTest::newRow("table")
        << "CREATE TABLE [dbo].[Control_Acceso] ([ID] [int] IDENTITY(1,1) NOT NULL, [Usuario] "
           "[nvarchar](20) NULL, [Ingreso] [datetime] NULL DEFAULT getdate(), [Baja] bit, [Importe] "
           "money, CONSTRAINT [PK_CA] PRIMARY KEY CLUSTERED ([ID] ASC)) ON [PRIMARY] "
           "TEXTIMAGE_ON [PRIMARY]"
        << QStringList{"CREATE TABLE \"control_acceso\" (\"id\" int GENERATED BY DEFAULT AS "
                       "IDENTITY NOT NULL, \"usuario\" varchar(20) COLLATE vta_ci NULL, \"ingreso\" "
                       "timestamp NULL DEFAULT (getdate()), \"baja\" smallint, \"importe\" numeric(19,4), "
                       "CONSTRAINT \"pk_ca\" PRIMARY KEY (\"id\"))",
                       "COMMENT ON TABLE \"control_acceso\" IS 'Control_Acceso'",
                       "COMMENT ON COLUMN \"control_acceso\".\"id\" IS 'ID\tint'",
                       "COMMENT ON COLUMN \"control_acceso\".\"usuario\" IS 'Usuario\tnvarchar(20)'",
                       "COMMENT ON COLUMN \"control_acceso\".\"ingreso\" IS 'Ingreso\tdatetime'",
                       "COMMENT ON COLUMN \"control_acceso\".\"baja\" IS 'Baja\tbit'",
                       "COMMENT ON COLUMN \"control_acceso\".\"importe\" IS 'Importe\tmoney'"};
    // The date literal reaches PostgreSQL as written, ISNULL becomes coalesce, and the bracketed
    // Usuario is lower-cased and quoted while the bare table name keeps its case.
    QTest::newRow("query")
        << "SELECT TOP 1 ISNULL([Usuario], '') + '-' FROM dbo.Control_Acceso WITH (NOLOCK) "
           "WHERE Ingreso > '5/3/2024'"
        << QStringList{"SELECT coalesce(\"usuario\", '') || '-' FROM Control_Acceso WHERE Ingreso "
                       "> '5/3/2024' LIMIT 1"};
    // @@IDENTITY becomes lastval().
    QTest::newRow("identity") << "SELECT @@IDENTITY" << QStringList{"SELECT lastval()"};
    // Each added column gets its own ALTER TABLE, image becomes bytea, and the comments follow
    // after both.
    QTest::newRow("added columns") << "ALTER TABLE dbo.T ADD a nvarchar(60) NULL, b image NULL"
                                   << QStringList{
                                          "ALTER TABLE T ADD COLUMN a varchar(60) COLLATE vta_ci NULL",
                                          "ALTER TABLE T ADD COLUMN b bytea NULL",
                                          "COMMENT ON COLUMN T.a IS 'a\tnvarchar(60)'",
                                          "COMMENT ON COLUMN T.b IS 'b\timage'"};
    // LIKE becomes ~* against vta_like_regex of the pattern under the und-x-icu collation, NOT
    // LIKE becomes !~*, and the concatenated left side is put in parentheses before the COLLATE.
    QTest::newRow("like without regard to case")
        << "SELECT Nombre FROM T WHERE Nombre LIKE 'A%' AND upper(Codigo) + 'x' NOT LIKE N'%B'"
        << QStringList{"SELECT Nombre FROM T WHERE Nombre COLLATE \"und-x-icu\"  ~* vta_like_regex('A%') AND "
                       "(upper(Codigo) || 'x') COLLATE \"und-x-icu\"  !~* vta_like_regex('%B')"};
    // The ESCAPE character goes to vta_like_regex as its second argument.
    QTest::newRow("like with an escape character")
        << "SELECT a FROM T WHERE a LIKE '5!%' ESCAPE '!'"
        << QStringList{"SELECT a FROM T WHERE a COLLATE \"und-x-icu\"  ~* vta_like_regex('5!%', '!')"};
    // the column stays bare, so that its index finds the range
    QTest::newRow("key compared with a literal padded with blanks")
        << "SELECT Nombre FROM T WHERE Codigo = 'A1  ' AND Baja = 0"
        << QStringList{
               "SELECT Nombre FROM T WHERE (Codigo BETWEEN 'A1' AND 'A1" + QString(256, u' ') +
               "' AND (Codigo = 'A1' OR rtrim(CAST(Codigo AS text)) COLLATE vta_ci = 'A1')) AND Baja = "
               "0"};
    // the trimmed comparison stays the test; the ranges let the column's index find its rows
    QTest::newRow("trimmed key")
        << "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='A1 '"
        << QStringList{
               "SELECT * FROM T  WHERE (LTRIM(RTRIM(Codigo)) COLLATE vta_ci ='A1' AND (Codigo BETWEEN "
               "'A1' AND 'A1" +
               QString(256, u' ') + "' OR Codigo < '!')) LIMIT 1"};
    // The word LIKE inside a literal is text and stays; the key rows before trim the literal to
    // 'A1' and test the bare column against ranges reaching 'A1' followed by 256 blanks.
    QTest::newRow("like inside a literal stays")
        << "SELECT 'a LIKE b' AS L" << QStringList{"SELECT 'a LIKE b' AS L"};
    // A common table expression that reads itself gains RECURSIVE.
    QTest::newRow("common table expression naming itself")
        << "WITH Serie (X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM Serie WHERE X < 5) SELECT X FROM Serie"
        << QStringList{"WITH RECURSIVE Serie (X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM Serie WHERE X < 5) "
                       "SELECT X FROM Serie"};
    // A case-sensitive collation maps to "C".
    QTest::newRow("case-sensitive collation") << "SELECT a FROM T WHERE a = 'x' COLLATE Latin1_General_CS_AS"
                                              << QStringList{"SELECT a FROM T WHERE a = 'x' COLLATE \"C\""};
}

void TestSqlDialect::postgresShapes() {
    QFETCH(QString, tsql);
    QFETCH(QStringList, expected);

    // The PostgreSQL calls pass a database name alone.
    QCOMPARE(texts(adaptBatch(tsql, Dialect::Postgres, {QStringLiteral("EMPRESA")})), expected);
}

namespace {

// Statements dense in what the adapter rewrites, cut and mangled below.
const char *const kGnarlyStatements[] = {
    "SELECT     TOP 100 PERCENT IdFamilia, (SELECT TOP 1 idfamilia FROM @Admin_v_ta_familias a WHERE "
    "a.IdFamilia < b.IdFamilia ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b WITH (NOLOCK) "
    "Where IdFamilia<>'' ORDER BY IdFamilia",
    "BEGIN TRANSACTION \r\rUPDATE [Otra].DBO.T SET a = N'O''Brien -- ;', f = '5/3/2024 9:07' WHERE b = 1\r"
    "DELETE T WHERE c = 'x' + LTRIM(d) + ' ' + e\rCOMMIT TRAN",
    "CREATE TABLE [dbo].[T] ([ID] [int] IDENTITY(1,1) NOT NULL, [N] [varchar](20) NULL CONSTRAINT [DF] "
    "DEFAULT getdate(), CONSTRAINT [PK] PRIMARY KEY CLUSTERED ([ID] ASC) WITH (PAD_INDEX = OFF) ON "
    "[PRIMARY]) ON "
    "[PRIMARY] /* a /* b */ c */ GO",
    "ALTER TABLE dbo.T ADD a varchar(5) Null CONSTRAINT DF_T_a DEFAULT (''), b int; SELECT TOP (5) PERCENT "
    "DISTINCT x FROM t (nolock) UNION SELECT TOP 2 y FROM u ORDER BY 1",
    "IF EXISTS (SELECT * FROM t) BEGIN SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END + b FROM Otra..T END "
    "ELSE "
    "INSERT INTO t (a) SELECT @@IDENTITY + SCOPE_IDENTITY() -- fin",
};

// What every adapted batch must satisfy, whatever came in.
void checkAdapted(const QString &tsql) {
    // Lexing then joining the tokens must give back the input exactly, whatever was cut or
    // inserted.
    QCOMPARE(joinTokens(tokenize(tsql)), tsql);
    for (const Dialect dialect : {Dialect::Sqlite, Dialect::Postgres}) {
        // Both dialects with a database name alone, so no table has known columns.
        const AdaptedBatch batch = adaptBatch(tsql, dialect, {QStringLiteral("EMPRESA")});
        for (const Statement &statement : batch.statements) {
            // An ignored statement must carry empty text; any other must have something besides
            // blanks, so the engine has a text to run or refuse.
            if (statement.kind == StatementKind::Ignored)
                QVERIFY(statement.text.isEmpty());
            else
                QVERIFY2(!statement.text.trimmed().isEmpty(), qPrintable(tsql));
        }
    }
}

} // namespace

// Cut at every place, and mangled with the characters the lexer cares about, a batch
// still gives statements (or a text the engine refuses), never a crash or a hang.
void TestSqlDialect::anyTextAdaptsToSomethingTheEngineCanRefuse() {
    for (const char *statement : kGnarlyStatements) {
        const QString text = QString::fromUtf8(statement);
        // Every prefix, from empty to the whole text: a statement of 200 characters gives 201
        // batches.
        for (qsizetype length = 0; length <= text.size(); ++length) {
            checkAdapted(text.left(length));
            // QVERIFY and QCOMPARE inside checkAdapted return only from that helper, so the
            // failure is checked here to stop the test at the first one.
            if (QTest::currentTestFailed())
                return;
        }
    }
    // The characters the lexer reacts to: quotes, brackets, parentheses, comment marks, operators,
    // line breaks, the N prefix and name prefixes.
    const QString specials = QStringLiteral("'\"[]();-/*+.\r\nN@#%,");
    QRandomGenerator random(20240305); // fixed, so that a failure repeats
    for (int round = 0; round < 3000; ++round) {
        QString text =
            QString::fromUtf8(kGnarlyStatements[random.bounded(int(std::size(kGnarlyStatements)))]);
        // One to five edits, since bounded(1, 6) leaves out 6; each removes one to three
        // characters at a random place or inserts one special character there.
        for (int edit = random.bounded(1, 6); edit > 0; --edit) {
            const int at = random.bounded(int(text.size()));
            if (random.bounded(2) == 0)
                text.remove(at, random.bounded(1, 4));
            else
                text.insert(at, specials[random.bounded(int(specials.size()))]);
        }
        checkAdapted(text);
        if (QTest::currentTestFailed())
            return;
    }
}

// Which texts read as dates decides where a date column meets a literal; the forms either
// side of the line.
void TestSqlDialect::textsThatReadAsDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDate");

    // The ISO shape with a date, a time, or a capital T between them reads as a date.
    QTest::newRow("ISO day") << "2024-03-05" << true;
    QTest::newRow("ISO with time") << "2024-03-05 10:00:00.000" << true;
    QTest::newRow("ISO with T") << "2024-03-05T10:00" << true;
    // One trailing blank or line break is allowed; two line breaks, further down, are not.
    QTest::newRow("ISO with a blank and nothing after") << "2024-03-05 " << true;
    QTest::newRow("ISO, a final line break") << "2024-03-05\n" << true;
    QTest::newRow("ISO with time, a final line break") << "2024-03-05 10:00\n" << true;
    // The ISO shape alone decides, so month 13 and day 45 still read as a date, whereas an
    // impossible day-first date, further down, does not.
    QTest::newRow("ISO shape, impossible day") << "2024-13-45" << true;
    // Day-first forms with slashes read as dates, with a two-digit year as well.
    QTest::newRow("day/month/year") << "5/3/2024" << true;
    QTest::newRow("day/month/year with time") << "05/03/24 9:07" << true;
    // A lower-case t, a one-digit month, a two-digit year or a zone after the time each break the
    // ISO shape.
    QTest::newRow("lower-case t") << "2024-03-05t10:00" << false;
    QTest::newRow("one-digit month") << "2024-3-05" << false;
    QTest::newRow("two-digit year") << "24-03-05" << false;
    QTest::newRow("zone after the time") << "2024-03-05 10:00 +01" << false;
    QTest::newRow("letter after the day") << "2024-03-05x" << false;
    QTest::newRow("two line breaks") << "2024-03-05\n\n" << false;
    // A blank before the date is not allowed, unlike one after it.
    QTest::newRow("blank before") << " 2024-03-05" << false;
    QTest::newRow("slashes in ISO order") << "2024/03/05" << false;
    QTest::newRow("impossible day/month/year") << "32/1/2024" << false;
    // Digits from another script don't count as digits here.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0662\u0660\u0662\u0664-03-05") << false;
    QTest::newRow("word") << "hoy" << false;
    // An empty text is not a date.
    QTest::newRow("empty") << "" << false;
}

void TestSqlDialect::textsThatReadAsDates() {
    QFETCH(QString, text);
    QFETCH(bool, isDate);
    // Only the yes-or-no answer is compared, not any value read from the text.
    QCOMPARE(looksLikeDate(text), isDate);
}

// Starts a QCoreApplication and runs every private slot without a GUI.
QTEST_GUILESS_MAIN(TestSqlDialect)
#include "TestSqlDialect.moc"
