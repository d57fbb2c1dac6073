/*
 * Small text helpers over QString; each works on a copy of its input and returns it.
 */
#include "platform/support/TextFunctions.h"

#include <algorithm>

namespace vta::support {

QString removeCharacter(const QString &text, QChar character, std::optional<QChar> replacement) {
    QString result = text;
    if (replacement)
        result.replace(character, *replacement);
    else
        result.remove(character);
    return result;
}

// Unlike removeCharacter, it always replaces, so the text keeps its length.
QString filterCharacter(const QString &text, QChar character, std::optional<QChar> replacement) {
    QString result = text;
    result.replace(character, replacement.value_or(QLatin1Char(' ')));
    return result;
}

QString replaceAll(const QString &text, const QString &find, const QString &replacement,
                   Qt::CaseSensitivity sensitivity) {
    // QString::replace with an empty needle would insert the replacement between every
    // character.
    if (find.isEmpty())
        return text;
    QString result = text;
    result.replace(find, replacement, sensitivity);
    return result;
}

int wordCount(const QString &text) {
    int words = 0;
    bool inWord = false;
    // Counts the start of each run of non-space characters, so "  a bc d " gives 3.
    for (const QChar c : text) {
        const bool blank = c.isSpace();
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

QString fitText(const QString &text, std::optional<int> length) {
    if (!length)
        return text;
    const qsizetype limit = std::max(0, *length);
    // Example: "a" followed by one character outside the BMP is three units. A limit of 2 would
    // leave a lone high surrogate, so the cut drops to 1 and "a" comes back. text.at(cut) is in
    // range because the text is longer than the limit.
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut; // keep the pair whole: drop it rather than leave half a character
    return text.left(cut);
}

// Because both sides are trimmed, " Table" and "TABLE" are the same name.
bool sameName(const QString &a, const QString &b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace vta::support
