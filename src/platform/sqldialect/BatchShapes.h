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

} // namespace vta::sql
