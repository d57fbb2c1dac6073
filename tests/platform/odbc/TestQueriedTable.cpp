// Which table a query's rows can be written back to, read from the statement alone, and
// which table column stands behind each column of its result.

#include "platform/ado/QueriedTable.h"

#include <QtTest>

using namespace vta::ado;

namespace {

// "*" for every column, "column>name" for a table column and the name the result gives
// it, "" for an expression.
QStringList describe(const QueriedTable &queried) {
    QStringList items;
    for (const SelectedItem &item : queried.items)
        items.append(item.allColumns         ? QStringLiteral("*")
                     : item.column.isEmpty() ? QString()
                                             : item.column + u'>' + item.outputName);
    return items;
}

} // namespace

// Each _data slot fills a table whose rows QtTest runs the same-named slot against, one row at a
// time, with QFETCH reading the columns by the names given in addColumn.
class TestQueriedTable : public QObject {
    Q_OBJECT

private slots:
    void singleTableQueriesNameTheirTable_data();
    void singleTableQueriesNameTheirTable();
    void otherStatementsAreReadOnly_data();
    void otherStatementsAreReadOnly();
    void resultColumnsMatchTableColumnsByPositionAndName_data();
    void resultColumnsMatchTableColumnsByPositionAndName();
};

// Each row gives a statement, the table and database that queriedTable must report, and
// describe()'s list of its select items. The database stays empty wherever the statement names
// none, even when it names a dbo owner.
void TestQueriedTable::singleTableQueriesNameTheirTable_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("items");

    // A WHERE clause after the table doesn't stop it being recognised, and the quoted literal in
    // it isn't read as a name.
    QTest::newRow("all columns, filtered") << "SELECT * FROM Tecnicos WHERE IdTecnico = '0001'"
                                           << "Tecnicos"
                                           << "" << QStringList{"*"};
    // A lower-case TOP 1 and a with(nolock) hint both sit between SELECT and the table name, or
    // after it, without hiding the table.
    QTest::newRow("top and hint") << "select  top 1 * from AUX_ERR  with(nolock) "
                                  << "AUX_ERR"
                                  << "" << QStringList{"*"};
    // TOP (10) PERCENT is passed over, so a is still the first select item; the ORDER BY after the
    // table is no obstacle.
    QTest::newRow("top in parentheses, percent") << "SELECT TOP (10) PERCENT a FROM T ORDER BY a"
                                                 << "T"
                                                 << "" << QStringList{"a>a"};
    // The brackets come off both names, the dbo owner is dropped, and the hint list, with
    // INDEX(ix) nested inside its parentheses, is passed over before ORDER BY.
    QTest::newRow("database, owner, brackets, hints")
        << "SELECT a, [b] FROM [Empresa].dbo.[Tabla X] WITH (NOLOCK, INDEX(ix)) ORDER BY a, b"
        << "Tabla X"
        << "Empresa" << QStringList{"a>a", "b>b"};
    // Two dots between database and table mean the owner was left out; the database is still
    // reported.
    QTest::newRow("database without owner") << "SELECT * FROM Empresa..T"
                                            << "T"
                                            << "Empresa" << QStringList{"*"};
    // Five items in five forms: a qualified column, an AS alias, name = column, a function with a
    // bare alias (an expression, so its entry is empty) and alias.*. The subquery in WHERE has its
    // own FROM and JOIN, and these don't count as a second table.
    QTest::newRow("alias, every way of naming a column")
        << "SELECT t.Clave, t.Valor AS V, Texto = t.ValorAux, UPPER(t.Valor) Mayus, t.* FROM "
           "dbo.TA_CONFIGURACION AS t WHERE t.Clave IN (SELECT Clave FROM Otra JOIN X ON 1 = 1)"
        << "TA_CONFIGURACION"
        << "" << QStringList{"Clave>Clave", "Valor>V", "ValorAux>Texto", "", "*"};
    // The alias follows the table without AS, and the older (nolock) form of hint follows the
    // alias.
    QTest::newRow("alias without AS, older hint") << "SELECT x.a FROM T x (nolock) WHERE x.a > 0"
                                                  << "T"
                                                  << "" << QStringList{"a>a"};
    // The END that closes a CASE is not taken as an alias, so the CASE item stays an expression
    // and b is still a column.
    QTest::newRow("case expression ending in END") << "SELECT CASE WHEN a = 1 THEN 'x' END, b FROM T"
                                                   << "T"
                                                   << "" << QStringList{"", "b>b"};
    // SET and BEGIN TRAN lines before the query, separated by CRLF, and a closing semicolon still
    // leave T as the table.
    QTest::newRow("settings and a transaction first") << "SET NOCOUNT ON\r\nBEGIN TRAN\r\nSELECT a FROM T;"
                                                      << "T"
                                                      << "" << QStringList{"a>a"};
}

// QVERIFY ends the row as soon as no table is found, so the dereferences of queried below only run
// on a value.
void TestQueriedTable::singleTableQueriesNameTheirTable() {
    QFETCH(QString, tsql);
    QFETCH(QString, table);
    QFETCH(QString, database);
    QFETCH(QStringList, items);

    const std::optional<QueriedTable> queried = queriedTable(tsql);
    QVERIFY(queried);
    QCOMPARE(queried->table, table);
    QCOMPARE(queried->database, database);
    QCOMPARE(describe(*queried), items);
}

// Every row must make queriedTable return nothing: a second table in any form, a grouping,
// DISTINCT or UNION, a source other than a named table of the default owner, a new table, FOR XML,
// a statement before the query, or no query at all.
void TestQueriedTable::otherStatementsAreReadOnly_data() {
    QTest::addColumn<QString>("tsql");

    QTest::newRow("join") << "SELECT t.a FROM T t JOIN U u ON u.a = t.a WHERE t.a = 1";
    QTest::newRow("left join") << "SELECT T.a FROM T LEFT OUTER JOIN U ON U.a = T.a";
    QTest::newRow("tables separated by a comma") << "SELECT T.a FROM T, U WHERE U.a = T.a";
    QTest::newRow("union") << "SELECT a FROM T UNION SELECT a FROM U";
    QTest::newRow("union after the filter") << "SELECT a FROM T WHERE a = 1 UNION ALL SELECT a FROM T";
    QTest::newRow("grouped") << "SELECT a, COUNT(*) AS n FROM T GROUP BY a";
    QTest::newRow("distinct") << "SELECT DISTINCT a FROM T";
    QTest::newRow("derived table") << "SELECT * FROM (SELECT a FROM T) AS d";
    QTest::newRow("table variable") << "SELECT * FROM @Tabla";
    QTest::newRow("temporary table") << "SELECT * FROM #Temporal";
    QTest::newRow("another owner") << "SELECT * FROM ventas.T";
    QTest::newRow("into a new table") << "SELECT * INTO Copia FROM T";
    QTest::newRow("for xml") << "SELECT a FROM T FOR XML AUTO";
    QTest::newRow("cross apply") << "SELECT T.a FROM T CROSS APPLY f(T.a)";
    QTest::newRow("no table") << "SELECT 1 AS a";
    // EXEC runs before the SELECT, so the batch can give rows before the ones the SELECT reads.
    QTest::newRow("a statement that may give rows first") << "EXEC Informe\r\nSELECT * FROM T";
    QTest::newRow("not a query") << "UPDATE T SET a = 1";
}

void TestQueriedTable::otherStatementsAreReadOnly() {
    QFETCH(QString, tsql);
    QVERIFY(!queriedTable(tsql));
}

// Rows give the statement, the table's column names, the names the result reports, and what
// baseColumns must return: one entry per result column, naming the table column behind it or empty
// for none, or an empty list when the result and the statement don't agree.
void TestQueriedTable::resultColumnsMatchTableColumnsByPositionAndName_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("tableColumns");
    QTest::addColumn<QStringList>("resultNames");
    QTest::addColumn<QStringList>("expected");

    const QStringList ab{"a", "b"};
    QTest::newRow("every column") << "SELECT * FROM T" << ab << ab << ab;
    // The * expands to the table columns a and b in order, then a AS otra maps the third result
    // column back to a: result names a, b, otra give a, b, a.
    QTest::newRow("every column and one more")
        << "SELECT *, a AS otra FROM T" << ab << QStringList{"a", "b", "otra"} << QStringList{"a", "b", "a"};
    // Position decides first: result column 1 is item b AS x, so x maps to b; result column 2 is
    // A, which meets a with no regard to case.
    QTest::newRow("renamed, reordered")
        << "SELECT b AS x, A FROM T" << ab << QStringList{"x", "a"} << QStringList{"b", "a"};
    // The expression in the middle gives an empty entry and doesn't shift the columns after it.
    QTest::newRow("expression between columns")
        << "SELECT a, a + 1 AS n, b FROM T" << ab << QStringList{"a", "n", "b"} << QStringList{"a", "", "b"};
    // The result name a matches a table column, yet the item behind it is NULL, so its entry stays
    // empty instead of a.
    QTest::newRow("a word no column bears")
        << "SELECT NULL AS a, b FROM T" << ab << ab << QStringList{"", "b"};
    QTest::newRow("names compared without regard to case")
        << "SELECT IDTECNICO FROM T" << QStringList{"idtecnico"} << QStringList{"idtecnico"}
        << QStringList{"idtecnico"};
    // the result does not read as the statement says: nothing is written back
    QTest::newRow("names in another order")
        << "SELECT a, b FROM T" << ab << QStringList{"b", "a"} << QStringList{};
    // The * stands for two table columns while the result reports three, so the counts differ and
    // the whole list comes back empty.
    QTest::newRow("table changed since")
        << "SELECT * FROM T" << ab << QStringList{"a", "b", "c"} << QStringList{};
}

void TestQueriedTable::resultColumnsMatchTableColumnsByPositionAndName() {
    QFETCH(QString, tsql);
    QFETCH(QStringList, tableColumns);
    QFETCH(QStringList, resultNames);
    QFETCH(QStringList, expected);

    const std::optional<QueriedTable> queried = queriedTable(tsql);
    QVERIFY(queried);
    // baseColumns works on the parsed statement, so the parse must succeed first.
    QCOMPARE(baseColumns(*queried, tableColumns, resultNames), expected);
}

// Starts a QCoreApplication and runs every private slot, with each _data slot's rows, without a
// GUI.
QTEST_GUILESS_MAIN(TestQueriedTable)
#include "TestQueriedTable.moc"
