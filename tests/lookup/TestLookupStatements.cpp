// The statements a lookup runs, built from the caller's text, a mask record or a table's
// columns: every blank of them matters to the suite's other tools, so they are compared
// whole.

#include "lookup/LookupStatement.h"

#include <QTest>

using namespace vta::lookup;

namespace {

MascaraConsulta record(const QString &tabla, const QString &campos, const QString &filtro = {}) {
    return {QStringLiteral("TITULO"), tabla, campos, filtro};
}

} // namespace

Q_DECLARE_METATYPE(vta::lookup::MascaraConsulta)

class TestLookupStatements : public QObject {
    Q_OBJECT

private slots:
    void whereIsWrappedWhenLongerThanOneCharacter_data();
    void whereIsWrappedWhenLongerThanOneCharacter();
    void rowLimitComesFromTheSetting_data();
    void rowLimitComesFromTheSetting();
    void callersTextIsAStatementWhenItSelects_data();
    void callersTextIsAStatementWhenItSelects();
    void givenStatementGetsTheFilter_data();
    void givenStatementGetsTheFilter();
    void maskRecordMakesTheStatement_data();
    void maskRecordMakesTheStatement();
    void singleColumnMaskNeedsASearchColumn();
    void tableColumnsMakeTheStatement_data();
    void tableColumnsMakeTheStatement();
};

// Wrapping rests on two separate checks, as the rows show. The length is counted after trimming,
// so "  X  " counts as one character and stays as given. The parenthesis check looks at the very
// first character, so " (A = 1)" starts with a blank and is wrapped again as " (" + text + ") ".
// An empty filter stays empty.
void TestLookupStatements::whereIsWrappedWhenLongerThanOneCharacter_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("condition") << "ACTIVO = 1"
                               << " (ACTIVO = 1) ";
    QTest::newRow("already parenthesised") << "(ACTIVO = 1)"
                                           << "(ACTIVO = 1)";
    QTest::newRow("blank before the parenthesis") << " (A = 1)"
                                                  << " ( (A = 1)) ";
    QTest::newRow("one character") << "X"
                                   << "X";
    QTest::newRow("one character between blanks") << "  X  "
                                                  << "  X  ";
    QTest::newRow("two characters") << "AB"
                                    << " (AB) ";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLookupStatements::whereIsWrappedWhenLongerThanOneCharacter() {
    QFETCH(QString, where);
    QTEST(normalizedWhere(where), "normalized");
}

// The limit is the setting's leading integer, and anything that gives no positive int falls back
// to 1000. For example, "75 filas" reads 75 and "20.9" reads 20. "0", "-5", a blank, plain words
// and a number too large for an int all give 1000.
void TestLookupStatements::rowLimitComesFromTheSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("limit");
    QTest::newRow("fifty") << "50" << 50;
    QTest::newRow("fifty between blanks") << " 50 " << 50;
    QTest::newRow("leading number") << "75 filas" << 75;
    QTest::newRow("decimal part ignored") << "20.9" << 20;
    QTest::newRow("zero") << "0" << 1000;
    QTest::newRow("missing key reads a blank") << " " << 1000;
    QTest::newRow("empty") << "" << 1000;
    QTest::newRow("not a number") << "muchas" << 1000;
    QTest::newRow("negative would not run") << "-5" << 1000;
    QTest::newRow("beyond an int") << "99999999999999" << 1000;
}

void TestLookupStatements::rowLimitComesFromTheSetting() {
    QFETCH(QString, setting);
    QTEST(rowLimit(setting), "limit");
}

// The check is a case-insensitive search for the word, not a parse, so a view whose name merely
// contains it, such as V_SELECTOS, also counts as a statement.
void TestLookupStatements::callersTextIsAStatementWhenItSelects_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("statement");
    QTest::newRow("select") << "select * from T" << true;
    QTest::newRow("SELECT inside") << "  SELECT NOMBRE FROM V_TA_TECNICOS" << true;
    QTest::newRow("bare name") << "V_TA_TECNICOS" << false;
    QTest::newRow("name holding the word") << "V_SELECTOS" << true;
}

void TestLookupStatements::callersTextIsAStatementWhenItSelects() {
    QFETCH(QString, sql);
    QTEST(isStatement(sql), "statement");
}

// The filter is passed by reference and may come back changed, so each row checks both the
// returned statement and the filter afterwards. A blank or empty filter leaves both untouched. A
// wrapped filter gains " WHERE " in front and is appended. A filter that already begins with its
// own where is appended as given.
void TestLookupStatements::givenStatementGetsTheFilter_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("whereAfter");
    const QString tecnicos = "select NOMBRE,IDTecnico from V_TA_Tecnicos ";
    QTest::newRow("no filter") << tecnicos << "" << tecnicos << "";
    QTest::newRow("blank filter") << tecnicos << "   " << tecnicos << "   ";
    // The filter arrives wrapped already: two blanks between WHERE and the parenthesis.
    QTest::newRow("wrapped filter") << tecnicos << " (ACTIVO = 1) " << tecnicos + " WHERE  (ACTIVO = 1) "
                                    << " WHERE  (ACTIVO = 1) ";
    QTest::newRow("filter with its WHERE")
        << tecnicos << " where ACTIVO = 1" << tecnicos + " where ACTIVO = 1"
        << " where ACTIVO = 1";
    // The article view's name is replaced wherever it occurs and in any letter case, here twice in
    // a self-join. The stock view's own name does not contain it, so it stays as it is.
    QTest::newRow("articles read the stock view") << "SELECT DESCRIPCION,IDARTICULO FROM V_MA_ARTICULOS"
                                                  << ""
                                                  << "SELECT DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS"
                                                  << "";
    QTest::newRow("articles in lower case") << "select * from v_ma_articulos a join v_ma_articulos b on 1=1"
                                            << ""
                                            << "select * from VT_MA_ARTICULOS a join VT_MA_ARTICULOS b on 1=1"
                                            << "";
    QTest::newRow("stock view untouched") << "select * from VT_MA_ARTICULOS"
                                          << ""
                                          << "select * from VT_MA_ARTICULOS"
                                          << "";
}

// where is fetched into a local that givenStatement may rewrite, so comparing it afterwards shows
// what the caller reads back.
void TestLookupStatements::givenStatementGetsTheFilter() {
    QFETCH(QString, sql);
    QFETCH(QString, where);
    QTEST(givenStatement(sql, where), "statement");
    QTEST(where, "whereAfter");
}

// Each statement is built as "SELECT TOP limit columns FROM table  with(nolock)  [WHERE filter]
// ORDER BY search column". The columns are taken from between the pipes and joined by commas, and
// every blank is part of the expected text.
void TestLookupStatements::maskRecordMakesTheStatement_data() {
    QTest::addColumn<MascaraConsulta>("mask");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("campoBusqueda");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("searchColumn");

    // With no search column given, the first listed column, NOMBRE, becomes both the ORDER BY
    // column and the search column handed back.
    QTest::newRow("technicians")
        << record("V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") << 1000 << ""
        << ""
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE"
        << "NOMBRE";
    QTest::newRow("search column given")
        << record("V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") << 50 << "IDTECNICO"
        << ""
        << "SELECT TOP 50 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  "
           "ORDER BY IDTECNICO"
        << "IDTECNICO";
    // The customers view gets its own condition on Dada_De_Baja when neither the mask nor the
    // caller gives a filter.
    QTest::newRow("customers leave out the ones taken off")
        << record("VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") << 1000 << ""
        << ""
        << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja "
           "= 0 "
           "ORDER BY RAZON_SOCIAL"
        << "RAZON_SOCIAL";
    // The suppliers view has a caller filter here, which is used exactly as it arrived, already
    // wrapped, with no other condition next to it.
    QTest::newRow("suppliers, the caller's filter wins")
        << record("vt_proveedores", "|RAZON_SOCIAL|CODIGO|") << 1000 << ""
        << " (CODIGO > 5) "
        << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM vt_proveedores  with(nolock)  WHERE  (CODIGO > 5)  "
           "ORDER BY RAZON_SOCIAL"
        << "RAZON_SOCIAL";
    QTest::newRow("articles read the stock view without suspended ones")
        << record("V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") << 1000 << ""
        << ""
        << "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
           "ORDER BY DESCRIPCION"
        << "DESCRIPCION";
    // The mask's filter is trimmed, so "  IMPUTABLE = 1  " becomes "WHERE IMPUTABLE = 1", and it
    // replaces the caller's " (X = 1) " instead of joining it.
    QTest::newRow("the mask's filter wins over the caller's")
        << record("MA_CUENTAS", "|DESCRIPCION|CODIGO|", "  IMPUTABLE = 1  ") << 1000 << ""
        << " (X = 1) "
        << "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE IMPUTABLE = 1 ORDER BY "
           "DESCRIPCION"
        << "DESCRIPCION";
    // A blank column list selects every column with "*", which leaves only the caller's search
    // column to order by.
    QTest::newRow("blank columns read every column")
        << record("MA_CUENTAS", "   ") << 1000 << "CODIGO"
        << ""
        << "SELECT TOP 1000 * FROM MA_CUENTAS  with(nolock)  ORDER BY CODIGO"
        << "CODIGO";
    // 13 characters of name plus 87 NULs fill the 100-wide table field. The columns carry 10 NULs
    // of their own, and neither padding may reach the statement.
    QString padded = QStringLiteral("V_TA_TECNICOS") + QString(87, QChar(0));
    QTest::newRow("NUL padding of other tools")
        << record(padded, "|NOMBRE|IDTECNICO|" + QString(10, QChar(0))) << 1000 << ""
        << ""
        << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE"
        << "NOMBRE";
}

// maskStatement returns an optional result holding the statement and the search column it settled
// on, and every row here expects a value.
void TestLookupStatements::maskRecordMakesTheStatement() {
    QFETCH(MascaraConsulta, mask);
    QFETCH(int, limit);
    QFETCH(QString, campoBusqueda);
    QFETCH(QString, where);
    const auto made = maskStatement(mask, limit, campoBusqueda, where);
    QVERIFY(made.has_value());
    QTEST(made->statement, "statement");
    QTEST(made->campoBusqueda, "searchColumn");
}

// A mask with one column and no search column gives no statement at all. Naming that column as the
// search column gives one ordered by it.
void TestLookupStatements::singleColumnMaskNeedsASearchColumn() {
    QVERIFY(!maskStatement(record("MA_ZONAS", "|DESCRIPCION|"), 1000, "", "").has_value());
    const auto withColumn = maskStatement(record("MA_ZONAS", "|DESCRIPCION|"), 1000, "DESCRIPCION", "");
    QVERIFY(withColumn.has_value());
    QCOMPARE(withColumn->statement,
             QString("SELECT TOP 1000 DESCRIPCION FROM MA_ZONAS  with(nolock)  ORDER BY DESCRIPCION"));
}

// Unlike mask statements, these carry no with(nolock), put " WHERE " before the filter only when
// there is one, and list the kept fields in reverse table order. ID and fechahora_grabacion are
// dropped, while the mutual funds view keeps its ID and FECHAHORA_MODIFICACION.
void TestLookupStatements::tableColumnsMakeTheStatement_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("campoBusqueda");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("searchColumn");

    const QStringList prices{"ID", "CODIGO", "DESCRIPCION", "PRECIO"};
    // ID is dropped and the rest reversed to PRECIO,DESCRIPCION,CODIGO. DESCRIPCION is the
    // descriptive field, so it both searches and orders.
    QTest::newRow("reverse order, description searches")
        << "MA_PRECIOS" << prices << ""
        << ""
        << "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM MA_PRECIOS  ORDER BY DESCRIPCION"
        << "DESCRIPCION";
    // The descriptive field overrides the caller's PRECIO. " WHERE " followed by the already
    // wrapped " (PRECIO > 0) " leaves three blanks before the parenthesis.
    QTest::newRow("the caller's search column gives way")
        << "MA_PRECIOS" << prices << "PRECIO"
        << " (PRECIO > 0) "
        << "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM MA_PRECIOS WHERE   (PRECIO > 0)  ORDER BY "
           "DESCRIPCION"
        << "DESCRIPCION";
    // Neither Codigo nor Zona counts as descriptive here, so the first kept field in table order,
    // Codigo, searches even though Zona is listed first in the statement.
    QTest::newRow("first field searches without a descriptive one")
        << "MA_ZONAS" << QStringList{"fechahora_grabacion", "Codigo", "Zona"} << ""
        << ""
        << "SELECT TOP 1000 Zona,Codigo FROM MA_ZONAS  ORDER BY Codigo"
        << "Codigo";
    // Nombre and Detalle can both search, and the one later in the table, Detalle, wins.
    QTest::newRow("last descriptive field searches")
        << "MA_ZONAS" << QStringList{"Nombre", "Codigo", "Detalle"} << ""
        << ""
        << "SELECT TOP 1000 Detalle,Codigo,Nombre FROM MA_ZONAS  ORDER BY Detalle"
        << "Detalle";
    QTest::newRow("mutual funds search by their bookkeeping columns")
        << "V_MV_MUTUALES" << QStringList{"Codigo", "ID", "FECHAHORA_MODIFICACION"} << ""
        << ""
        << "SELECT TOP 1000 FECHAHORA_MODIFICACION,ID,Codigo FROM V_MV_MUTUALES  ORDER BY "
           "FECHAHORA_MODIFICACION"
        << "FECHAHORA_MODIFICACION";
    // Nothing to show but bookkeeping: every column, and no dangling ORDER BY.
    QTest::newRow("only bookkeeping columns") << "MA_LOG" << QStringList{"ID", "FECHAHORA_GRABACION"} << ""
                                              << ""
                                              << "SELECT TOP 1000  *  FROM MA_LOG "
                                              << "";
    // With no fields read, the statement falls back to " * ", and the caller's search column is
    // kept and orders it.
    QTest::newRow("table that could not be read, caller's search column")
        << "MA_NADA" << QStringList{} << "CODIGO"
        << ""
        << "SELECT TOP 1000  *  FROM MA_NADA  ORDER BY CODIGO"
        << "CODIGO";
}

// columnsFromFields settles the columns and the search column once, and columnStatement only
// formats them, so the search column is read from the same TableColumns value. The limit is fixed
// at 1000 for every row.
void TestLookupStatements::tableColumnsMakeTheStatement() {
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, campoBusqueda);
    QFETCH(QString, where);
    const TableColumns columns = columnsFromFields(table, fields, campoBusqueda);
    QTEST(columnStatement(table, columns, 1000, where), "statement");
    QTEST(columns.campoBusqueda, "searchColumn");
}

QTEST_MAIN(TestLookupStatements)
#include "TestLookupStatements.moc"
