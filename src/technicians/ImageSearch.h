#pragma once

#include <QString>

namespace vta::technicians {

// The address of a web image search for `name` (trimmed); empty for an empty name. Blanks
// become "+" and every other character that means something in an address ("&", "#",
// "+", "%" ...) or lies outside ASCII (accents) is percent-encoded as UTF-8, so the whole
// name reaches the search as the query.
QString imageSearchAddress(const QString &name);

} // namespace vta::technicians
