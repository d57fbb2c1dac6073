#pragma once

#include <QString>

namespace vta::replication {

// Whether the company group's database takes rows of `table`, by the settings
// GRP_Deshabilitado (exactly "0" means active) and GRP_Tablas (|TABLE|TABLE|...).
bool groupTakesTable(const QString &table);

// The same test on given settings, for callers that already hold them.
bool groupTakesTable(const QString &table, const QString &deshabilitado, const QString &tablas);

} // namespace vta::replication
