/*
 * Index helpers over a token list for the SQL rewrites: each search answers a token index, or -1
 * when nothing is found, and skips blanks and comments through isSignificant. The bracket matchers
 * and splitAtCommas count parenthesis depth, so only the current level is seen. removeRange is how
 * rewrites delete tokens without gluing the neighbours together.
 */
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

qsizetype nextSignificant(const Tokens &tokens, qsizetype from) {
    // A negative start is clamped to 0, so a caller can pass previousSignificant's -1 plus one
    // without checking.
    for (qsizetype i = qMax<qsizetype>(from, 0); i < tokens.size(); ++i) {
        if (tokens[i].isSignificant())
            return i;
    }
    return -1;
}

qsizetype previousSignificant(const Tokens &tokens, qsizetype before) {
    for (qsizetype i = qMin(before, tokens.size()) - 1; i >= 0; --i) {
        if (tokens[i].isSignificant())
            return i;
    }
    return -1;
}

qsizetype matchingClose(const Tokens &tokens, qsizetype open) {
    int depth = 0;
    // Depth starts at 0 and counts the "(" at `open` itself. For "( a ( b ) )" from index 0 the
    // depth goes 1, 2, 1, 0, and the final ")" is returned.
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::OpenParen) {
            ++depth;
        } else if (tokens[i].kind == TokenKind::CloseParen) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

qsizetype matchingOpen(const Tokens &tokens, qsizetype close) {
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (tokens[i].kind == TokenKind::CloseParen) {
            ++depth;
        } else if (tokens[i].kind == TokenKind::OpenParen) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

QList<Tokens> splitAtCommas(const Tokens &tokens, qsizetype begin, qsizetype end) {
    // The list starts with one empty piece, so an empty range yields one empty piece, and "a, b"
    // yields two. Commas at depth 0 are dropped; nested ones stay inside their piece.
    QList<Tokens> pieces(1);
    int depth = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const Token &token = tokens[i];
        if (token.kind == TokenKind::OpenParen)
            ++depth;
        else if (token.kind == TokenKind::CloseParen)
            --depth;
        if (depth == 0 && token.kind == TokenKind::Comma) {
            pieces.append(Tokens());
            continue;
        }
        pieces.last().append(token);
    }
    return pieces;
}

bool isKeywordAt(const Tokens &tokens, qsizetype index, QLatin1StringView word) {
    return index >= 0 && index < tokens.size() && tokens[index].isKeyword(word);
}

bool isAnyKeyword(const Token &token, std::initializer_list<const char *> words) {
    if (token.kind != TokenKind::Word)
        return false;
    // The first letter filters the words cheaply before the full isKeyword comparison. Empty text
    // gives 0, which no listed word starts with.
    const char16_t first = token.text.isEmpty() ? 0 : token.text.front().toUpper().unicode();
    for (const char *word : words) {
        if (char16_t(word[0]) == first && token.isKeyword(QLatin1StringView(word)))
            return true;
    }
    return false;
}

Token makeToken(TokenKind kind, const QString &text) {
    Token token;
    token.kind = kind;
    token.text = text;
    return token;
}

void removeRange(Tokens &tokens, qsizetype begin, qsizetype end) {
    if (begin >= end)
        return;
    // After the removal, `begin` indexes the token that followed the range, or the end of the
    // list.
    tokens.remove(begin, end - begin);
    const bool blankBefore = begin > 0 && tokens[begin - 1].kind == TokenKind::Space;
    const bool blankAfter = begin < tokens.size() && tokens[begin].kind == TokenKind::Space;
    const bool closesAfter = begin == tokens.size() || tokens[begin].kind == TokenKind::CloseParen ||
                             tokens[begin].kind == TokenKind::Comma;
    // With "a", " ", "X", " ", "b", removing X leaves two blanks, and one is dropped. A blank left
    // just before ")", ",", or the end is dropped too. Two significant tokens that now touch get
    // one blank between them.
    if (blankBefore && (blankAfter || closesAfter))
        tokens.remove(begin - 1); // "a X b" loses X and one of its blanks
    else if (!blankBefore && !blankAfter && begin > 0 && !closesAfter)
        tokens.insert(begin, spaceToken());
}

} // namespace vta::sql
