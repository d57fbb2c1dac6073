/*
 * Turns T-SQL text into tokens in one pass. At each position, tokenize picks a kind from the first
 * one or two characters and lets a scanner helper find where the token ends. Each token keeps the
 * exact slice it covers, so joinTokens over all of them rebuilds the input unchanged. Token::value
 * removes the delimiters and doubled escapes from names and strings, and uses the unterminated
 * flag so that a run reaching the end of the input does not lose its last character.
 */
#include "platform/sqldialect/SqlLexer.h"

namespace vta::sql {

namespace {

// '#' may start a word so that a temporary table such as #tmp is one Word. '@' is not a word start
// here because tokenize turns it into a Variable before it ever asks this.
bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'#';
}
// '$' and '@' count only after the first character, so "a$b" is one word while a lone '$' falls
// through to Other.
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// Scans a delimited run ('...', "...", [...]) whose closing delimiter is escaped by
// doubling it. Returns the index after the closing delimiter, or the text's size.
qsizetype scanDelimited(const QString &text, qsizetype from, QChar close, bool &unterminated) {
    qsizetype i = from;
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            unterminated = false;
            return i + 1;
        }
        ++i;
    }
    unterminated = true;
    return text.size();
}

qsizetype scanBlockComment(const QString &text, qsizetype from, bool &unterminated) {
    int depth = 0;
    qsizetype i = from;
    while (i < text.size()) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (text[i] == u'*' && i + 1 < text.size() && text[i + 1] == u'/') {
            i += 2;
            if (--depth == 0) {
                unterminated = false;
                return i;
            }
        } else {
            ++i;
        }
    }
    unterminated = true;
    return text.size();
}

// `i` points at a digit, or at a '.' that is followed by a digit. After "0x" only hex digits are
// taken. An exponent is taken only when a digit follows 'e' (with an optional sign): "1.5e-3" is
// one number, but in "2e+x" only "2" is, and the 'e' then starts a Word.
qsizetype scanNumber(const QString &text, qsizetype i) {
    const qsizetype n = text.size();
    if (text[i] == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        i += 2;
        while (i < n && (text[i].isDigit() || QStringView(u"abcdefABCDEF").contains(text[i])))
            ++i;
        return i;
    }
    while (i < n && text[i].isDigit())
        ++i;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit())
            ++i;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && text[j].isDigit()) {
            i = j;
            while (i < n && text[i].isDigit())
                ++i;
        }
    }
    return i;
}

// The first pair in this list that matches at the position wins. Any other operator character
// becomes a one-character Operator.
const QStringView kTwoCharOperators[] = {u"<>", u"!=", u"<=", u">=", u"!<", u"!>", u"||", u"+=",
                                         u"-=", u"*=", u"/=", u"%=", u"&=", u"|=", u"^="};

} // namespace

QString Token::value() const {
    switch (kind) {
    case TokenKind::BracketName:
        // The slice leaves out the opening delimiter, plus the closing one only when it exists.
        // "[a]]b]" gives mid(1, 4) = "a]]b", which becomes "a]b".
        return text.mid(1, text.size() - (unterminated ? 1 : 2))
            .replace(QLatin1String("]]"), QLatin1String("]"));
    case TokenKind::QuotedName:
        return text.mid(1, text.size() - (unterminated ? 1 : 2))
            .replace(QLatin1String("\"\""), QLatin1String("\""));
    case TokenKind::String: {
        // An N'...' string has two leading characters to skip. "'a''b'" gives "a'b". An
        // unterminated "'abc" gives "abc", because there is no closing quote to drop.
        const qsizetype start = national ? 2 : 1;
        return text.mid(start, text.size() - start - (unterminated ? 0 : 1))
            .replace(QLatin1String("''"), QLatin1String("'"));
    }
    default:
        return text;
    }
}

bool Token::isKeyword(QLatin1StringView word) const {
    // keywords are ASCII: a plain letter-by-letter comparison is enough, and the size
    // check first keeps the adapter's many keyword tests cheap
    if (kind != TokenKind::Word || text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
        const char w = word[i].toLatin1();
        // The caller's word is upper-cased too, so "select" and "SELECT" test alike. Only a to z
        // are folded, so a token holding any other letter never matches.
        if (upper != char16_t(w >= 'a' && w <= 'z' ? w - ('a' - 'A') : w))
            return false;
    }
    return true;
}

bool Token::hasLineBreak() const {
    // Both characters are tested, so "\r\n", a lone "\n" and a lone "\r" all count as a break.
    return text.contains(u'\n') || text.contains(u'\r');
}

Tokens tokenize(const QString &text) {
    Tokens tokens;
    // The reserve is only a size guess; the list still grows when the text has shorter tokens.
    tokens.reserve(text.size() / 3 + 4);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        Token token;
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        qsizetype end = i + 1;
        if (c.isSpace()) {
            token.kind = TokenKind::Space;
            while (end < n && text[end].isSpace())
                ++end;
        } else if (c == u'-' && next == u'-') {
            token.kind = TokenKind::Comment;
            while (end < n && text[end] != u'\n' && text[end] != u'\r')
                ++end;
        } else if (c == u'/' && next == u'*') {
            token.kind = TokenKind::Comment;
            end = scanBlockComment(text, i, token.unterminated);
        } else if (c == u'\'') {
            token.kind = TokenKind::String;
            end = scanDelimited(text, i + 1, u'\'', token.unterminated);
        } else if ((c == u'N' || c == u'n') && next == u'\'') {
            token.kind = TokenKind::String;
            token.national = true;
            end = scanDelimited(text, i + 2, u'\'', token.unterminated);
        } else if (c == u'[') {
            token.kind = TokenKind::BracketName;
            end = scanDelimited(text, i + 1, u']', token.unterminated);
        } else if (c == u'"') {
            token.kind = TokenKind::QuotedName;
            end = scanDelimited(text, i + 1, u'"', token.unterminated);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            token.kind = TokenKind::Number;
            end = scanNumber(text, i);
        } else if (c == u'@') {
            // Word parts include '@', so "@@ROWCOUNT" comes out as a single Variable.
            token.kind = TokenKind::Variable;
            while (end < n && (isWordPart(text[end])))
                ++end;
        } else if (isWordStart(c)) {
            token.kind = TokenKind::Word;
            while (end < n && isWordPart(text[end]))
                ++end;
        } else if (c == u'(') {
            token.kind = TokenKind::OpenParen;
        } else if (c == u')') {
            token.kind = TokenKind::CloseParen;
        } else if (c == u',') {
            token.kind = TokenKind::Comma;
        } else if (c == u'.') {
            token.kind = TokenKind::Dot;
        } else if (c == u';') {
            token.kind = TokenKind::Semicolon;
        } else if (QStringView(u"+-*/%=<>!&|^~").contains(c)) {
            token.kind = TokenKind::Operator;
            for (QStringView two : kTwoCharOperators) {
                if (QStringView(text).mid(i, 2) == two) {
                    end = i + 2;
                    break;
                }
            }
        }
        // Every branch moves `end` past `i`, so the loop always advances. A character with no rule
        // keeps the default Other kind and spans one character.
        token.text = text.mid(i, end - i);
        tokens.append(token);
        i = end;
    }
    return tokens;
}

QString joinTokens(const Tokens &tokens, qsizetype begin, qsizetype end) {
    // A negative end or one past the list means "to the last token". `begin` is not clamped and
    // must lie within the list.
    if (end < 0 || end > tokens.size())
        end = tokens.size();
    qsizetype size = 0;
    // The sizes are summed first so the result is allocated once before the copy.
    for (qsizetype i = begin; i < end; ++i)
        size += tokens[i].text.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = begin; i < end; ++i)
        text += tokens[i].text;
    return text;
}

} // namespace vta::sql
