#pragma once

#include "platform/core/Variant.h"

#include <QString>

#include <optional>

namespace vta::support {

// A field value as text: Empty and Null give "", numbers use "." as decimal separator
// (the Variant's own text form).
QString valueToText(const Variant &value);

// Reads a number written by an operator, a file or a field's text, at currency precision
// (four decimals, rounded half away from zero), in ten-thousandths.
// - surrounding blanks are ignored; one leading "+" or "-";
// - "," or "." is the decimal separator: "12,5" and "12.5" are both 12.5;
// - when both appear, the last one is the decimal separator and the other separates
//   thousands: "1.234,56" and "1,234.56" are both 1234.56;
// - a separator that appears more than once on its own separates thousands:
//   "1.234.567" is 1234567; thousands groups must have three digits ("1.23.4" is no number);
// - an exponent is accepted ("1.5e+06"), as a double's text form may carry one.
// Returns nothing for empty text, for anything else ("12abc", "1 000", "--1", "abc") and
// for amounts beyond the range of money.
std::optional<qint64> parseNumberText(const QString &text);

// The library's text-to-number: as parseNumberText, with 0 for empty, non-numeric or
// out-of-range text ("12abc" is 0, not 12: a half-read number is worse than none).
qint64 textToTenThousandths(const QString &text);

// The same number as a currency Variant.
Variant textToNumber(const QString &text);

} // namespace vta::support
