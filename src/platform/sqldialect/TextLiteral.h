#pragma once

#include <QString>

namespace vta::sql {

// The one way this program writes text into a statement: between single quotes, each
// quote inside doubled. Every engine reads it back as the very text given.
QString textLiteral(QStringView text);

} // namespace vta::sql
