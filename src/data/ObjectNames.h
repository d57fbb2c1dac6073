#pragma once

#include <QString>

// Taking object and file names apart. A name part that cannot be taken (stSTF before the
// dot of a name without one, StripConnect of a name that starts with the arrow,
// StripBrackets of a lone "[") raises vta::RuntimeError InvalidProcedureCall (5), as the
// substring request underneath always has.
namespace vta::data {

// One part of "part1.part2": with rnPart the part after the first dot (the whole name
// when there is none), without it the part before. A name with two dots loses its first
// part through StripOwner, in the caller's variable too, and that is the result.
QString stSTF(QString &rsName, bool rnPart);

// "[Mis Datos]" for a name with a blank that is not bracketed yet.
QString AddBrackets(const QString &rObjName);

// "CLIENTES ->REMOTA" gives "CLIENTES": the text before the arrow less the one character
// in front of it.
QString StripConnect(const QString &rsTblName);

// "[Mis Datos]" gives "Mis Datos"; a name that does not start with "[" is unchanged.
QString StripBrackets(const QString &rsObjName);

// Drops everything up to and including the first dot, in the caller's variable too.
QString StripOwner(QString &rsTblName);

// The folder of a path without its trailing separator; "\" and "/" both separate, so a
// path from the suite's Windows configuration and a Linux path both work. A bare file
// name or an empty path gives "".
QString StripFileName(const QString &rsFileName);

} // namespace vta::data
