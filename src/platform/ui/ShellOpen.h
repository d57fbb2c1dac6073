#pragma once

#include <QString>

class QWidget;

namespace vta::ui {

// The support library's shell open: `verb` "open" (or empty) opens `target`, a document
// or a web address, with the desktop's application for it; an executable program is
// started instead, with `parameters` as its arguments (split as a command line, no shell)
// in `folder`. A target wrapped in double quotes (the suite quotes paths with blanks) is
// unwrapped first. `window` and `showMode` are accepted for the callers' sake: the desktop
// decides how the opened window appears. Returns false when nothing could be opened,
// including for any other verb.
bool shellOpen(QWidget *window, const QString &verb, const QString &target, const QString &parameters = {},
               const QString &folder = {}, int showMode = 0);

} // namespace vta::ui
