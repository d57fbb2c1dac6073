#pragma once

#include <QString>

namespace vta::technicians {

// Reads a flag written as text in the suite's ways. With `Defecto` true only "FALSE",
// "FALSO", "0", "NO" and "N" are false; with `Defecto` false only "TRUE", "VERDADERO",
// "1", "SI" and "S" are true. Letter case does not count; anything else gives `Defecto`.
bool TextoABooleano(const QString &Texto, bool Defecto);

} // namespace vta::technicians
