#pragma once

#include "platform/sqldialect/SqlLexer.h"

#include <QList>
#include <QString>

#include <optional>

// The one table a query reads, as the statement names it: what lets a recordset write
// its rows back without asking the driver where each column comes from (SQL Server's
// driver only says so for FOR BROWSE results). Only a plain single-table SELECT
// qualifies:
//   SELECT [ALL] [TOP n [PERCENT]] cols | * FROM [db.][dbo.]table [[AS] alias]
//          [WITH (hints) | (hints)] [WHERE ...] [ORDER BY ...] [OPTION (...)]
// A join, a union, grouping, DISTINCT, a derived table or table variable in FROM, INTO
// or FOR make the rows read-only.
namespace vta::ado {

struct SelectedItem {
    bool allColumns = false; // "*" or "alias.*": every column of the table, in order
    QString column;          // the table column shown; empty for an expression
    QString outputName;      // the name the result gives it; empty when the server chooses
};

struct QueriedTable {
    QString database; // as written; empty when the statement names none
    QString table;    // as written
    QList<SelectedItem> items;
};

// The table of the statement that gives a batch's first result: the first query, when
// nothing before it but settings and transaction statements could give rows.
std::optional<QueriedTable> queriedTable(const QString &tsql);
// The same, from the batch's tokens, for a caller that reads them for more.
std::optional<QueriedTable> queriedTable(const sql::Tokens &batch);

// The table column behind each result column, matched by position and checked by name:
// `tableColumns` in the table's order, `resultNames` as the server named the result. An
// empty text for an expression; an empty list when the result does not read as the
// statement says (then nothing is written back).
QStringList baseColumns(const QueriedTable &queried, const QStringList &tableColumns,
                        const QStringList &resultNames);
// The same as positions in `tableColumns`, -1 for an expression.
QList<qsizetype> basePositions(const QueriedTable &queried, const QStringList &tableColumns,
                               const QStringList &resultNames);

} // namespace vta::ado
