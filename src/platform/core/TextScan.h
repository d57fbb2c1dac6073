#pragma once

#include <QStringView>

// Small pieces for the hand-written readers of dates, money, numbers and declared types.
// Those readers run at every value and column read, and a compiled pattern costs more at
// its first use than all of their reads of a session. They read ASCII classes only: a
// digit is 0-9, a blank one of the six ASCII blanks, and a text may end in one line feed.
namespace vta::scan {

inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Space, tab, line feed, vertical tab, form feed, carriage return.
inline bool isBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

inline bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The text ends at `at`, or only a final line feed follows it.
inline bool endsAt(QStringView text, qsizetype at) {
    return at == text.size() || (at == text.size() - 1 && text[at] == u'\n');
}

// How many digits follow from `at` on.
inline qsizetype digitsAt(QStringView text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

// The position of the first character from `at` on that is not a blank.
inline qsizetype skipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// The character at `at`, or a null character past the end.
inline QChar charAt(QStringView text, qsizetype at) {
    return at < text.size() ? text[at] : QChar();
}

} // namespace vta::scan
