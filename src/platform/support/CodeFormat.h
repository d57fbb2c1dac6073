#pragma once

#include <QString>

namespace vta::support {

// The text stored for a code in a short text column, and looked for again in a WHERE.
// The suite keeps numeric codes right-aligned with blanks ("1" at width 4 is "   1") so
// that MAX over a text column of codes finds the highest number. The rules:
// - the value is trimmed first ("  12 " is "12");
// - made only of the digits 0-9 and shorter than the width: padded with leading blanks to
//   the width ("007" at width 4 is " 007": leading zeros are part of the code);
// - anything else (empty, letters, signs, inner blanks, as long as or longer than the
//   width, width 0 or less) is the trimmed value, never cut.
// The same value and width always give the same text.
QString fixedWidthCode(const QString &value, int width);

} // namespace vta::support
