#pragma once

#include <QLatin1StringView>
#include <QStringView>

namespace vta::data {

// Where `word` (plain ASCII) first occurs in `text` at or after `from`, ignoring case exactly
// as Qt's case-insensitive search does, or -1. The statements are searched for a handful of
// table names on every lookup: this compares ASCII letters directly instead of folding the
// case of every character of the statement.
qsizetype indexOfAsciiWord(QStringView text, QLatin1StringView word, qsizetype from = 0);

inline bool containsAsciiWord(QStringView text, QLatin1StringView word) {
    return indexOfAsciiWord(text, word) >= 0;
}

} // namespace vta::data
