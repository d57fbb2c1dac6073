#pragma once

#include <QString>

#include <functional>

namespace vta::data {

// Applies `rewrite` to every stretch of `sql` that lies outside string literals and
// leaves the literals exactly as written. The text rewrites of this layer (markers,
// synonyms, the Oracle vocabulary) are meant for names and keywords: a value the
// operator typed must reach the table as typed, even when it happens to hold "@Admin_"
// or a table name.
QString rewriteOutsideLiterals(const QString &sql, const std::function<QString(const QString &)> &rewrite);

} // namespace vta::data
