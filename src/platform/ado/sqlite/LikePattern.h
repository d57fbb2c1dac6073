#pragma once

#include <QString>

namespace vta::ado {

// LIKE as SQL Server reads it, without regard to case (accented letters too): "%" any
// run of characters, "_" one character, "[abc]", "[a-f]" and "[^a]" one character of
// (or not of) a set. An escape character, when given, makes the next one literal.
// Trailing blanks of the pattern count; those of the value do not, as SQL Server
// matches varchar: 'abc  ' LIKE 'abc' holds, 'abc' LIKE 'abc ' does not.
bool likeMatches(const QString &pattern, const QString &text, QChar escape = QChar());

} // namespace vta::ado
