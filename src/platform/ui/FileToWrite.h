#pragma once

#include <QString>

namespace vta::ui {

// Asks, through the UI services, where to write a file of `kind` ("Documentos PDF") whose
// name ends in "." + `suffix`, proposing `suggestedStem` with that ending. The chosen path,
// the ending added when the operator typed a name without it; empty when cancelled.
QString askFileToWrite(const QString &title, const QString &kind, const QString &suffix,
                       const QString &suggestedStem);

} // namespace vta::ui
