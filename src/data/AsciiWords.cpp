#include "data/AsciiWords.h"

namespace vta::data {

namespace {

// The character as case folding leaves it, for the characters that fold to ASCII: the
// ASCII capitals, and the two signs that fold to a small ASCII letter (KELVIN SIGN to 'k',
// LONG S to 's'). Any other character stays as it is and so never matches an ASCII letter
// of another case.
char16_t foldedTowardsAscii(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + (u'a' - u'A'));
    if (c == 0x212A)
        return u'k';
    if (c == 0x017F)
        return u's';
    return c;
}

char16_t foldedAscii(char c) {
    return foldedTowardsAscii(char16_t(static_cast<unsigned char>(c)));
}

} // namespace

qsizetype indexOfAsciiWord(QStringView text, QLatin1StringView word, qsizetype from) {
    const qsizetype length = word.size();
    if (from < 0)
        from = 0;
    if (length == 0)
        return from <= text.size() ? from : -1;
    const char16_t first = foldedAscii(word.at(0).toLatin1());
    for (qsizetype at = from; at + length <= text.size(); ++at) {
        if (foldedTowardsAscii(text.at(at).unicode()) != first)
            continue;
        qsizetype matched = 1;
        while (matched < length && foldedTowardsAscii(text.at(at + matched).unicode()) ==
                                       foldedAscii(word.at(matched).toLatin1()))
            ++matched;
        if (matched == length)
            return at;
    }
    return -1;
}

} // namespace vta::data
