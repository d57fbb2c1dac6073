#pragma once

#include "platform/sqldialect/SqlDialect.h"

#include <QStringList>

#include <optional>

// Statements the program sends again and again differ mostly in their string literals
// ('ANA', '00012' ...). A batch's shape stands each plain literal in for by a numbered
// placeholder, so the shape is adapted once and each later batch of that shape only
// gets its literals put back. The SQLite rules never read a plain literal's content
// (the date rule does, so date-shaped literals stay in the shape as written).
namespace vta::sql {

struct BatchShape {
    QString text;         // the batch with each stood-in literal replaced by its placeholder
    QStringList literals; // the literals stood in for, as written, in order
};

// Nothing when the batch has no literal to stand in for, or holds a character the
// placeholders use.
std::optional<BatchShape> batchShape(const QString &tsql);

// The adapted shape with the literals back in their places (a literal the adaptation
// repeats, as written, in each place). Nothing when a placeholder does not come out
// whole at least once, for the caller to adapt the batch itself.
std::optional<AdaptedBatch> filledShape(const AdaptedBatch &adaptedShape, const QStringList &literals);

// The adapted shape (SQLite) with its literals as parameters: placeholder n becomes ?n+1, for
// the engine to compile the statement once and take each batch's literals as bound text.
// Only where a bound text reads exactly as the literal would: a single SELECT (no compound),
// each literal after its top-level WHERE, on the right of a comparison (=, <>, <, >, <=, >=,
// !=) and left whole. A literal in a select list names its column after the text, one in
// ORDER BY / GROUP BY or after LIKE is planned by its value: those shapes give nothing, as
// does a statement that holds a parameter of its own.
std::optional<Statement> parameterizedShape(const AdaptedBatch &adaptedShape, qsizetype literalCount);

// What a literal of the batch holds: the text between its quotes, doubled quotes made one.
QString literalContent(QStringView literal);

} // namespace vta::sql
