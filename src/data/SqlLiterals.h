#pragma once

#include "platform/core/Variant.h"

#include <QString>

// Turning values into the text of a statement, and telling column types apart by the ADO
// type code a field reports. The code arrives as a Variant and is compared as text, so
// the number 7 and the text "7" are the same code.
namespace vta::data {

bool adodate(const Variant &Qtype);
bool ADOText(const Variant &Qtype);
bool ADONumeric(const Variant &Qtype); // currency (6) and boolean (11) are not numeric
bool ADOCurrency(const Variant &Qtype);
bool ADOBoolean(const Variant &Qtype);

// "'" for date and text codes, "" for every other code.
QString ADOComilla(const Variant &Qtype);

// The literal for one value. Separador "@" is a number: Null is 0, the value is read at
// currency precision and written with "." as decimal separator. "'" is text or a date:
// the value between quotes, each inner quote doubled so that it can never end the
// literal early. Anything else writes the value bare. Null with any separator but "@" is
// the keyword NULL. The separator is compared without regard to case.
Variant SQLValue(const Variant &Valor, const QString &Separador);

// Inner quotes doubled, for text that a builder puts between quotes it writes itself.
QString escapeQuotes(const QString &text);

// A key or number read as a number and written back as the shortest decimal text with "."
// ("0012" is "12", "12,50" is "12.5"); text that is no number is "0".
QString numberText(const QString &value);

} // namespace vta::data
