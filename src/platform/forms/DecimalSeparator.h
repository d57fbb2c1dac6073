#pragma once

#include <QChar>

namespace vta::forms {

// The decimal separator the operator types and reads: the one of the program's default
// QLocale, which is the system's (LANG / LC_NUMERIC) unless the program sets another with
// QLocale::setDefault — as the suite took it from the workstation's regional settings.
// A Spanish workstation gives ",", an English one ".". Whatever it is, statements never
// see it: the literal builders write numbers with ".".
QChar decimalSeparator();

} // namespace vta::forms
