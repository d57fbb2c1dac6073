#include "platform/ado/TextCollation.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <array>

namespace vta::ado {

namespace {

// A character's place in the order: its letter, then its accents.
struct Element {
    quint32 primary = 0; // 0: ignored
    quint32 secondary = 0;
};
using Elements = QVarLengthArray<Element, 64>;

// The ASCII characters in the servers' order: line ends and blanks, punctuation,
// symbols, digits, letters. The rest of ASCII (control characters) is ignored.
constexpr char kAsciiOrder[] =
    "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";
constexpr quint32 kStep = 4; // leaves room after n for ñ

constexpr std::array<quint32, 128> asciiWeights() {
    std::array<quint32, 128> weights{};
    quint32 weight = kStep;
    for (const char *c = kAsciiOrder; *c; ++c, weight += kStep) {
        weights[static_cast<unsigned char>(*c)] = weight;
        if (*c >= 'a' && *c <= 'z')
            weights[static_cast<unsigned char>(*c - 'a' + 'A')] = weight;
    }
    return weights;
}

constexpr std::array<quint32, 128> kAscii = asciiWeights();
constexpr quint32 kEnye = kAscii['n'] + kStep / 2;
// Letters outside ASCII without a base letter in it (ß, æ, Greek ...) come after z,
// by their case-folded code point.
constexpr quint32 kOtherLetters = 0x1000;
constexpr char32_t kStroke = 0x335; // ø, ł and đ read as o, l and d with this mark
constexpr quint32 kMarkRadix = 1024;

// The accents' order, as the servers rank them; other marks after these.
quint32 markWeight(char32_t mark) {
    switch (mark) {
    case 0x301:
        return 1; // acute
    case 0x300:
        return 2; // grave
    case 0x306:
        return 3; // breve
    case 0x302:
        return 4; // circumflex
    case 0x30C:
        return 5; // caron
    case 0x30A:
        return 6; // ring
    case 0x308:
        return 7; // diaeresis
    case 0x30B:
        return 8; // double acute
    case 0x303:
        return 9; // tilde
    case 0x307:
        return 10; // dot above
    case 0x327:
        return 11; // cedilla
    case 0x328:
        return 12; // ogonek
    case 0x304:
        return 13; // macron
    case kStroke:
        return 14;
    default:
        return 16 + (mark & 0x1ff);
    }
}

void appendMark(char32_t mark, Elements &out) {
    if (out.isEmpty())
        return;
    Element &last = out.back();
    if (mark == 0x303 && last.primary == kAscii['n'] && last.secondary == 0) {
        last.primary = kEnye; // ñ is a letter, not an accented n
        return;
    }
    if (last.secondary < kMarkRadix * kMarkRadix)
        last.secondary = last.secondary * kMarkRadix + markWeight(mark);
}

// `useTable` false while the table of Latin letters is made from these same rules.
void appendCodePoint(char32_t c, Elements &out, bool useTable = true);

void appendOther(char32_t c, Elements &out, bool useTable = true) {
    if (QChar::isMark(c))
        return appendMark(c, out);
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Other_Control || category == QChar::Other_Format)
        return;
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        for (const char32_t part : parts.toUcs4())
            appendCodePoint(part, out, useTable);
        return;
    }
    const char32_t folded = QChar::toCaseFolded(c);
    switch (folded) {
    case U'ø':
        appendCodePoint(U'o', out);
        return appendMark(kStroke, out);
    case U'ł':
        appendCodePoint(U'l', out);
        return appendMark(kStroke, out);
    case U'đ':
        appendCodePoint(U'd', out);
        return appendMark(kStroke, out);
    default:
        out.append({kOtherLetters + folded, 0});
    }
}

// Latin letters with accents, worked out once: the text of the suite is mostly these.
constexpr char32_t kLatinEnd = 0x250;

struct LatinTable {
    std::array<Element, kLatinEnd - 0x80> elements;
    std::array<bool, kLatinEnd - 0x80> single; // one element, or none: the table holds it
    LatinTable() {
        for (char32_t c = 0x80; c < kLatinEnd; ++c) {
            Elements expanded;
            appendOther(c, expanded, false);
            single[c - 0x80] = expanded.size() <= 1;
            elements[c - 0x80] = expanded.isEmpty() ? Element{} : expanded.front();
        }
    }
};

const LatinTable &latin() {
    static const LatinTable table;
    return table;
}

void appendCodePoint(char32_t c, Elements &out, bool useTable) {
    if (c < 0x80) {
        if (kAscii[c])
            out.append({kAscii[c], 0});
        return;
    }
    if (useTable && c < kLatinEnd && latin().single[c - 0x80]) {
        const Element &element = latin().elements[c - 0x80];
        if (element.primary)
            out.append(element);
        return;
    }
    appendOther(c, out, useTable);
}

// The next code point of UTF-8 text; a byte that starts no valid sequence stands for
// itself, apart from every character.
char32_t nextCodePoint(const char *text, int length, int &at) {
    const auto byte = [&](int i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : 0;
    const auto alone = [&] {
        ++at;
        return lead < 0x80 ? char32_t(lead) : char32_t(0xDC00 + lead);
    };
    if (extra == 0 || at + extra >= length)
        return alone();
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return alone();
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += extra + 1;
    return c;
}

char32_t nextCodePoint(const char16_t *text, int length, int &at) {
    const char16_t unit = text[at++];
    if (QChar::isHighSurrogate(unit) && at < length && QChar::isLowSurrogate(text[at]))
        return QChar::surrogateToUcs4(unit, text[at++]);
    return unit;
}

template <typename Unit> Elements elementsOf(const Unit *text, int length) {
    Elements elements;
    for (int at = 0; at < length;)
        appendCodePoint(nextCodePoint(text, length, at), elements);
    return elements;
}

int compareElements(const Elements &x, const Elements &y) {
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i].primary != y[i].primary)
            return x[i].primary < y[i].primary ? -1 : 1;
    }
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i].secondary != y[i].secondary)
            return x[i].secondary < y[i].secondary ? -1 : 1;
    }
    return 0;
}

// Plain ASCII decides on the first letter that differs, without building the elements:
// the codes of the suite's tables compare this way. Returns 2 when it cannot decide (a
// character beyond ASCII, an ignored one, or a mark that may follow).
template <typename Unit> int compareAscii(const Unit *a, int aLength, const Unit *b, int bLength) {
    const int common = std::min(aLength, bLength);
    int i = 0;
    for (; i < common; ++i) {
        const auto x = static_cast<quint32>(a[i]);
        const auto y = static_cast<quint32>(b[i]);
        if (x == y && x < 0x80)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return 2;
        const quint32 wx = kAscii[x];
        const quint32 wy = kAscii[y];
        if (wx == wy)
            continue;
        // a mark after either letter could make ñ of n
        if (wx == 0 || wy == 0 || (i + 1 < aLength && static_cast<quint32>(a[i + 1]) >= 0x80) ||
            (i + 1 < bLength && static_cast<quint32>(b[i + 1]) >= 0x80))
            return 2;
        return wx < wy ? -1 : 1;
    }
    if (aLength == bLength)
        return 0;
    const Unit *rest = aLength > bLength ? a : b;
    const auto next = static_cast<quint32>(rest[i]);
    if (next >= 0x80 || kAscii[next] == 0)
        return 2;
    return aLength < bLength ? -1 : 1;
}

template <typename Unit> int compareUnits(const Unit *a, int aLength, const Unit *b, int bLength) {
    while (aLength > 0 && a[aLength - 1] == Unit(' '))
        --aLength;
    while (bLength > 0 && b[bLength - 1] == Unit(' '))
        --bLength;
    const int order = compareAscii(a, aLength, b, bLength);
    if (order != 2)
        return order;
    return compareElements(elementsOf(a, aLength), elementsOf(b, bLength));
}

} // namespace

int compareCollated(const char *a, int aLength, const char *b, int bLength) {
    return compareUnits(a, aLength, b, bLength);
}

int compareCollated(QStringView a, QStringView b) {
    return compareUnits(a.utf16(), int(a.size()), b.utf16(), int(b.size()));
}

} // namespace vta::ado
