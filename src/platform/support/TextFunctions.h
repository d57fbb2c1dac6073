#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace vta::support {

// Character removal: every occurrence of `character` is taken out of the text, or replaced
// by `replacement` when one is given. Used to drop the "=" of a start parameter and the "|"
// of INI values.
QString removeCharacter(const QString &text, QChar character, std::optional<QChar> replacement = {});

// Character filter, for fixed-width record fields: every occurrence of `character` is
// neutralised in place, keeping the field's width: replaced by `replacement`, or by a blank
// when none is given (so trimming then drops NUL padding).
QString filterCharacter(const QString &text, QChar character, std::optional<QChar> replacement = {});

// Every occurrence of `find` replaced by `replacement`, left to right, without looking at
// what was already replaced. An empty `find` leaves the text as it is.
QString replaceAll(const QString &text, const QString &find, const QString &replacement,
                   Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// The number of words: runs of characters separated by white space. Blank text has none.
int wordCount(const QString &text);

// The text cut to at most `length` UTF-16 units (the way nvarchar columns count), never
// splitting a surrogate pair; without a length the text is returned unchanged. Never pads.
// A negative length is treated as 0.
QString fitText(const QString &text, std::optional<int> length = {});

// Whether two names of the suite (tables, columns, INI sections and keys) are the same: the
// databases and the INI files compare them without case and without surrounding blanks.
bool sameName(const QString &a, const QString &b);

} // namespace vta::support
