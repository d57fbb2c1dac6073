#pragma once

#include "platform/core/Variant.h"

#include <QString>

// The SELECTs of the lookups and code generators, built from a table, a key column, a key
// value and a key type code (compared as text: 8 text, 7 date, 3/5/4 number, anything
// else written as given). A text key is always written between quotes with its inner
// quotes doubled, so no key can end the literal and change the statement. Date and
// "other" keys are written bare: callers pass them already as literals.
namespace vta::data {

// ExisteEnTabla: one row at most, dirty read, both sides of a text key trimmed. A
// non-empty condition replaces the key test; " WHERE " is put in front of it unless it
// already holds " WHERE " (any case).
QString existeEnTablaSql(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                         const Variant &Tipodato, const QString &Condicion);

// ExisteEnTablaST: every row, text keys compared untrimmed.
QString existeEnTablaStSql(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                           const Variant &Tipodato, const QString &Condicion);

// DatosTabla: one row; "'" also means a text key; text keys trimmed with UsaTrim; a date
// key between "#"; a non-empty condition is added to the key test with AND.
QString datosTablaSql(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                      const Variant &Tipodato, const QString &Condicion, bool UsaTrim);

// BuscaMaximo / BuscaUltimoCodigo: MAX as MAYOR, no table hint (a new code must see what
// others wrote). BuscaMinimo: MIN as MENOR with the hint. A blank condition adds no WHERE.
QString buscaMaximoSql(const QString &QueTabla, const QString &QueCampo, const QString &Condicion);
QString buscaMinimoSql(const QString &QueTabla, const QString &QueCampo, const QString &Condicion);

// BuscaMaximo on V_MA_ARTICULOS skips article codes that start with 0: the condition
// that does so, added to what the caller gave.
QString articlesWithoutLeadingZeroCondition(const QString &Condicion);

} // namespace vta::data
