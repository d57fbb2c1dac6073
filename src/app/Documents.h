#pragma once

#include <QString>

class QWidget;

namespace vta::app {

// Opens a document or a web address with the desktop's application for it. A text with a
// blank and no double quote is quoted first, as the suite always passed paths to the shell.
// Returns whether something was opened.
bool EjecutaDocumento(const QString &Documento, bool Minimizado = false, QWidget *window = nullptr);

} // namespace vta::app
