#include "lookup/Def_QConsulta.h"

namespace vta::lookup {

// Scaffold: the definitions come with their own change.
void DefinirConsulta(const QString &, QString &, QString &, QString &, bool, const QString &) {}
void CrearMascarasPorDefecto() {}

} // namespace vta::lookup
