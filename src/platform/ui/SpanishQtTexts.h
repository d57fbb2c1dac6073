#pragma once

class QString;

namespace vta::ui {

// The program speaks Spanish whatever the desktop's language: Qt's own texts (the file
// dialog's labels and columns, the text fields' context menu, the standard buttons) come
// from Qt's Spanish translation, installed with the program's runtime packages. Returns
// false, with the reason in `why`, when that translation cannot be loaded; the program
// then runs with Qt's English texts.
bool installSpanishQtTexts(QString *why = nullptr);

} // namespace vta::ui
