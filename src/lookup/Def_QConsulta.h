#pragma once

#include <QString>

namespace vta::lookup {

// The built-in lookup definitions: the description, key and secondary columns of a table
// or view, by its name. Names no rule knows leave the three outputs as the caller passed
// them. With `ejecutar` the lookup runs at once and `clave` receives the chosen code
// (empty when the operator cancels).
void DefinirConsulta(const QString &tabla, QString &descripcion, QString &clave, QString &secundaria,
                     bool ejecutar = false, const QString &condicion = {});

// Appends the default query masks to the controller's mask file (creating it).
void CrearMascarasPorDefecto();

} // namespace vta::lookup
