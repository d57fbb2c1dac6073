/*
 * Turns T-SQL's DELETE t WHERE ... into DELETE FROM t WHERE ... by inserting FROM after each
 * DELETE outside parentheses that is directly followed by a name.
 */
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

void addFromToDelete(Tokens &tokens) {
    // Depth counts open parentheses so that a DELETE inside a subquery or list is skipped.
    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (tokens[i].kind == TokenKind::CloseParen)
            --depth;
        if (depth != 0 || !tokens[i].isKeyword(QLatin1StringView("DELETE")))
            continue;
        if (isKeywordAt(tokens, previousSignificant(tokens, i), QLatin1StringView("ON")))
            continue; // ON DELETE CASCADE of a foreign key
        const qsizetype next = nextSignificant(tokens, i + 1);
        // DELETE FROM and DELETE TOP (n) are left untouched.
        if (next < 0 || !tokens[next].isName() || tokens[next].isKeyword(QLatin1StringView("FROM")) ||
            tokens[next].isKeyword(QLatin1StringView("TOP")))
            continue;
        // Both tokens go in at the same index, so FROM ends up first, then the space, then the
        // name.
        tokens.insert(next, spaceToken());
        tokens.insert(next, wordToken(QStringLiteral("FROM")));
    }
}

} // namespace vta::sql
