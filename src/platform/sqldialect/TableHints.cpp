#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

bool isTableHint(const Token &token) {
    return isAnyKeyword(token, {"NOLOCK", "READUNCOMMITTED", "READCOMMITTED", "REPEATABLEREAD",
                                "SERIALIZABLE", "ROWLOCK", "PAGLOCK", "TABLOCK", "TABLOCKX", "UPDLOCK",
                                "XLOCK", "HOLDLOCK", "READPAST", "NOWAIT"});
}

// A parenthesised list made only of table hints: (NOLOCK), ( nolock , rowlock ).
bool isHintGroup(const Tokens &tokens, qsizetype open, qsizetype close) {
    bool sawHint = false;
    for (qsizetype i = open + 1; i < close; ++i) {
        const Token &token = tokens[i];
        if (!token.isSignificant() || token.kind == TokenKind::Comma)
            continue;
        if (!isTableHint(token))
            return false;
        sawHint = true;
    }
    return sawHint;
}

} // namespace

void removeTableHints(Tokens &tokens) {
    // a removal may also take the blank before it: the next index is kept in range
    for (qsizetype i = tokens.size() - 1; i >= 0; i = qMin(i, tokens.size()) - 1) {
        if (tokens[i].kind != TokenKind::OpenParen)
            continue;
        const qsizetype close = matchingClose(tokens, i);
        if (close < 0 || !isHintGroup(tokens, i, close))
            continue;
        qsizetype begin = i;
        const qsizetype previous = previousSignificant(tokens, i);
        if (previous >= 0 && tokens[previous].isKeyword(QLatin1StringView("WITH")))
            begin = previous;
        removeRange(tokens, begin, close + 1);
        i = begin;
    }
}

} // namespace vta::sql
