#pragma once

#include "platform/sqldialect/SqlLexer.h"

#include <initializer_list>

// Moving over a token list while skipping spaces and comments, and building tokens
// for rewritten text.
namespace vta::sql {

// Index of the first significant token at or after `from`, or -1.
qsizetype nextSignificant(const Tokens &tokens, qsizetype from);
// Index of the last significant token before `before`, or -1.
qsizetype previousSignificant(const Tokens &tokens, qsizetype before);
// Index of the ")" that closes the "(" at `open`, or -1 when it never closes.
qsizetype matchingClose(const Tokens &tokens, qsizetype open);
// Index of the "(" that the ")" at `close` closes, or -1.
qsizetype matchingOpen(const Tokens &tokens, qsizetype close);

// The pieces of [begin, end) split at the commas of its own level, blanks kept.
QList<Tokens> splitAtCommas(const Tokens &tokens, qsizetype begin, qsizetype end);

bool isKeywordAt(const Tokens &tokens, qsizetype index, QLatin1StringView word);
// The words are written in upper case.
bool isAnyKeyword(const Token &token, std::initializer_list<const char *> words);

Token makeToken(TokenKind kind, const QString &text);
inline Token spaceToken() {
    return makeToken(TokenKind::Space, QStringLiteral(" "));
}
inline Token wordToken(const QString &text) {
    return makeToken(TokenKind::Word, text);
}

// Removes tokens [begin, end) and leaves one blank where two significant tokens would
// otherwise touch ("t(nolock)WHERE" must not become "tWHERE").
void removeRange(Tokens &tokens, qsizetype begin, qsizetype end);

} // namespace vta::sql
