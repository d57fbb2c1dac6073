#pragma once

#include "data/ScriptText.h"

#include <QString>
#include <QStringList>

namespace vta::ado {
class Recordset;
}

// Turning a window's fields into the INSERT or UPDATE of its save. The pending pairs go to
// the module-level list data::gCampos(); ArmarSentencia empties it into a script.
namespace vta::technicians {

// Markers handed with a value to SQLValue: text-like values and numbers.
inline const QString kMarcaTexto = QStringLiteral("'");
inline const QString kMarcaNumero = QStringLiteral("@");

// The ADO error a value of the wrong type for its column raises (letters in a number).
inline constexpr qint32 kErrorTipoDeDato = 3421;

// The column a field is stored in: the photo path field ("RutaImagen") lives in column
// "Fotografia" when `programa` is the technicians program; brackets are dropped.
QString columnaGuardada(const QString &columna, const QString &programa);

// Appends one pair to gCampos (with `reiniciar`, the list starts again with it). Every
// apostrophe and every NUL is dropped from the value; "NULL" in any case is the word Null,
// anything else the literal SQLValue writes for the marker.
void AgregarCampo(const QString &campo, const QString &valor, const QString &marcador, bool reiniciar);

// The same, converting the value by the type and defined size that `rs` reports for the
// column: blank text is Null, a short text column gets the fixed-width code form, a flag
// becomes 1 or 0, a non-date in a date column is Null. Letters in a numeric or currency
// column raise kErrorTipoDeDato naming the column, so that they are never written as 0.
void AgregarCampoSegunTipo(const ado::Recordset &rs, const QString &campo, const QString &valor,
                           bool reiniciar);

// Builds "UPDATE tabla SET c = v,... condicion" (the condition gets " WHERE " in front
// unless it holds one) or "INSERT INTO tabla (c,...) VALUES (v,...)" from the pairs and
// appends it to the script followed by an empty entry. Unless `conservar`, the pairs are
// emptied.
void ArmarSentencia(data::ListaCampos &campos, QStringList &script, const QString &tabla, bool actualiza,
                    const QString &condicion, bool conservar);

// Whether the text is a date the suite reads: day/month/year (two- or four-digit year, "/",
// "-" or "." between), or year-month-day, each with an optional time.
bool isDateText(const QString &text);

} // namespace vta::technicians
