#pragma once

#include "platform/core/Variant.h"

#include <QList>
#include <QString>

// Where each row of a tree lookup hangs: pure functions from the rows, in the order the
// statement returned them, to the index of each row's parent row (kUnderRoot for a row
// that hangs under the root). A parent always comes before its children.
namespace vta::lookup {

inline constexpr qsizetype kUnderRoot = -1;

struct CodeRow {
    QString code;        // first column; the node's key is "A" followed by it
    QString description; // second column
    Variant relative;    // third column of the families statement: the parent's code or Null
};

// The rows of a recordset's GetRows array (columns × rows): code, description and, when
// the statement has a third column, relative.
QList<CodeRow> codeRowsFrom(const QList<QList<Variant>> &columns);

// Families: each row under the row whose code its relative names. A Null or empty
// relative, or one that names no row before it, hangs the row under the root.
QList<qsizetype> parentsByRelative(const QList<CodeRow> &rows);

// Any other coded table: each row under the row before it whose code is the longest
// proper prefix of its own (trailing blanks of the codes ignored); no such row, the root.
QList<qsizetype> parentsByLongestPrefix(const QList<CodeRow> &rows);

// What a node shows: code + " - " + description.
QString nodeText(const CodeRow &row);

} // namespace vta::lookup
