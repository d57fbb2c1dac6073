#pragma once

#include "lookup/MascaraConsulta.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vta::lookup {

// The statements a lookup runs, built from what the caller gave: pure text, so every
// blank of them can be checked without a window or a database.

// A filter longer than one character that is not already parenthesised is wrapped as
// " (" + filter + ") ", so that it can be joined to another condition safely.
QString normalizedWhere(const QString &where);

// The row limit from the "TopConsArt" setting: its leading whole number, 1000 when that
// is missing, zero or negative.
int rowLimit(const QString &topConsArt);

// A caller's text counts as a statement when it holds "SELECT" anywhere; otherwise it is
// the bare name of a table or view.
bool isStatement(const QString &sql);

// A statement the caller gave: article lookups read the view with stock, and a non-blank
// `where` (normalised already) is appended, with " WHERE " in front unless it holds that
// word. `where` receives the text that was appended.
QString givenStatement(const QString &sql, QString &where);

// What a mask record makes of a lookup.
struct MaskStatement {
    QString statement;
    QString campoBusqueda;
};

// The statement of a matched mask record. `campoBusqueda` empty takes the first column of
// the mask; nothing when the mask names a single column and no search column was given
// (the mask must be configured first), and nothing when its fields add a statement of
// their own. `where` (normalised) filters when the mask has no filter of its own.
std::optional<MaskStatement> maskStatement(const MascaraConsulta &record, int limit,
                                           const QString &campoBusqueda, const QString &where);

// The columns a lookup shows when no mask describes the table: the table's fields in
// reverse order, without the bookkeeping columns, and the column it searches and orders by.
struct TableColumns {
    QString columns; // comma-separated, " * " when none is left
    QString campoBusqueda;
};
TableColumns columnsFromFields(const QString &table, const QStringList &fieldNames,
                               const QString &campoBusqueda);

// The statement of a table without a mask, from its columns. Without a search column the
// statement has no ORDER BY (a dangling one would not run).
QString columnStatement(const QString &table, const TableColumns &columns, int limit, const QString &where);

// The table whose columns are fixed instead of read from it.
bool hasFixedColumns(const QString &table);
TableColumns fixedColumns();

} // namespace vta::lookup
