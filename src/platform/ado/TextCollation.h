#pragma once

#include <QStringView>

namespace vta::ado {

// The order of the suite's text columns, as SQL Server's Spanish case-insensitive
// collation and the program's PostgreSQL collation give it: letters first (accents and
// case removed, ñ a letter of its own after n; blanks, punctuation and digits before
// letters), then accents as a tie-break (none first, then acute, grave, circumflex,
// diaeresis, tilde ... position by position). Case never decides: "CÓRDOBA" equals
// "Córdoba", which comes after "cordoba" and before "Corrientes". Trailing blanks are
// ignored, as SQL Server pads for comparisons; leading ones count. Control characters
// other than tab and line ends are ignored, as the servers do.
// Returns -1, 0 or 1.
int compareCollated(const char *a, int aLength, const char *b, int bLength); // UTF-8
int compareCollated(QStringView a, QStringView b);

} // namespace vta::ado
