#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

// a [NOT] LIKE p becomes a COLLATE <c> [NOT] ILIKE p. An explicit collation on the left
// operand decides the collation of the whole comparison, whatever the pattern is.
void rewriteLike(Tokens &tokens, const DialectRules &rules) {
    if (rules.likeCollation.isEmpty())
        return;
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (!tokens[i].isKeyword(QLatin1StringView("LIKE")))
            continue;
        tokens[i] = wordToken(QStringLiteral("ILIKE"));
        qsizetype operandEnd = previousSignificant(tokens, i);
        if (operandEnd >= 0 && tokens[operandEnd].isKeyword(QLatin1StringView("NOT")))
            operandEnd = previousSignificant(tokens, operandEnd);
        if (operandEnd < 0)
            continue; // nothing on the left: left for the engine to refuse
        const Tokens collate = {spaceToken(), wordToken(QStringLiteral("COLLATE")), spaceToken(),
                                makeToken(TokenKind::QuotedName, rules.likeCollation)};
        for (qsizetype k = 0; k < collate.size(); ++k)
            tokens.insert(operandEnd + 1 + k, collate[k]);
    }
}

// WITH x AS (...) becomes WITH RECURSIVE x AS (...), so that an expression naming
// itself (T-SQL needs no keyword for that) is accepted.
void rewriteRecursiveWith(Tokens &tokens, const DialectRules &rules) {
    if (!rules.recursiveWith)
        return;
    const qsizetype first = nextSignificant(tokens, 0);
    if (first < 0 || !tokens[first].isKeyword(QLatin1StringView("WITH")))
        return;
    if (isKeywordAt(tokens, nextSignificant(tokens, first + 1), QLatin1StringView("RECURSIVE")))
        return;
    tokens.insert(first + 1, wordToken(QStringLiteral("RECURSIVE")));
    tokens.insert(first + 1, spaceToken());
}

} // namespace vta::sql
