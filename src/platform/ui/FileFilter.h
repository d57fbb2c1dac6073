#pragma once

#include <QString>
#include <QStringList>

namespace vta::ui {

// Turns the suite's filter text, pairs of description and patterns separated by "|"
// ("Archivos de Imagenes|*.Bmp;*.Jpg" or "Textos|*.txt|Todos|*.*"), into Qt's name
// filters ("Archivos de Imagenes (*.Bmp *.Jpg)"). A description without patterns stands
// for every file; blank pairs are skipped. Matching is case-insensitive in the dialog,
// so "*.Jpg" also finds "foto.JPG" on Linux.
QStringList nameFiltersFromVb(const QString &vbFilter);

} // namespace vta::ui
