#pragma once

#include <QString>

namespace vta::lookup {

// Whether a check-list row starts ticked: its returned value appears in the caller's list
// of defaults as a whole value (between separators or at either end), so "2" is not ticked
// by a default of "22". An empty value is never among them.
bool isAmongDefaults(const QString &defaults, const QString &value);

} // namespace vta::lookup
