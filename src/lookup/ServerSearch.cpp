/*
 * Builds the statement F5 runs in a search box. splitForCondition tokenizes the statement and, at
 * parenthesis depth zero, notes whether it has a WHERE and where its first GROUP BY or ORDER BY
 * starts. serverSearchStatement puts a LIKE condition between those two parts. startsClause, with
 * nextSignificant, lets "group" or "order" count only when the next significant token is "by".
 */
#include "lookup/ServerSearch.h"

#include "platform/sqldialect/SqlLexer.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/TextFunctions.h"

namespace vta::lookup {

namespace {

// The index of the first significant token after `index`, or -1.
qsizetype nextSignificant(const sql::Tokens &tokens, qsizetype index) {
    for (qsizetype i = index + 1; i < tokens.size(); ++i)
        if (tokens[i].isSignificant())
            return i;
    return -1;
}

// A column or alias named order or group that is not followed by "by" does not cut the statement.
bool startsClause(const sql::Tokens &tokens, qsizetype index, QLatin1StringView word) {
    if (!tokens[index].isKeyword(word))
        return false;
    const qsizetype next = nextSignificant(tokens, index);
    return next >= 0 && tokens[next].isKeyword(QLatin1StringView("by"));
}

} // namespace

StatementParts splitForCondition(const QString &statement) {
    const sql::Tokens tokens = sql::tokenize(statement);
    qsizetype cut = -1;
    bool hasWhere = false;
    // Depth rises inside parentheses, so a WHERE or ORDER BY inside a subquery is ignored.
    int depth = 0;
    // The loop stops at the first clause found, so a WHERE that appears after it is not seen.
    for (qsizetype i = 0; i < tokens.size() && cut < 0; ++i) {
        const sql::Token &token = tokens[i];
        if (token.kind == sql::TokenKind::OpenParen)
            ++depth;
        else if (token.kind == sql::TokenKind::CloseParen)
            --depth;
        else if (depth == 0 && token.isKeyword(QLatin1StringView("where")))
            hasWhere = true;
        else if (depth == 0 && (startsClause(tokens, i, QLatin1StringView("group")) ||
                                startsClause(tokens, i, QLatin1StringView("order"))))
            cut = i;
    }
    // With no such clause the whole statement is the base and the tail is empty.
    if (cut < 0)
        return {statement, QString(), hasWhere};
    // The base holds the tokens before the clause keyword, and the tail starts at that keyword.
    return {sql::joinTokens(tokens, 0, cut), sql::joinTokens(tokens, cut), hasWhere};
}

ServerSearch serverSearchStatement(const QString &statement, const QString &column, const QString &text,
                                   bool containsMode) {
    const StatementParts parts = splitForCondition(statement);
    QString qualifier;
    // When the base names either article table followed by a dot, the column gets that table as
    // prefix; stk_ma_articulos is checked first.
    if (parts.base.contains(QLatin1String("stk_ma_articulos."), Qt::CaseInsensitive))
        qualifier = QStringLiteral("stk_ma_articulos.");
    else if (parts.base.contains(QLatin1String("v_ma_articulos."), Qt::CaseInsensitive))
        qualifier = QStringLiteral("v_ma_articulos.");
    const QString joiner = parts.hasWhere ? QStringLiteral(" and ") : QStringLiteral(" where ");

    // A NUL (pasted into the box) is invisible to the operator and no engine takes one in
    // a statement: the search is for the text the operator sees.
    const QString seen = QString(text).remove(QChar(0));
    ServerSearch search;
    QString pattern;
    if (containsMode) {
        search.boxText = seen;
        // Blanks become wildcards in contains mode, as in "tor bal" giving %tor%bal%; a "*" stays
        // as typed.
        pattern = QLatin1Char('%') + support::replaceAll(seen, QStringLiteral(" "), QStringLiteral("%")) +
                  QLatin1Char('%');
    } else {
        // In begins mode "ab*c" becomes box text "ab%c" and pattern "ab%c%".
        search.boxText = support::replaceAll(seen, QStringLiteral("*"), QStringLiteral("%"));
        pattern = search.boxText + QLatin1Char('%');
    }
    // The condition goes after the base and before the GROUP BY or ORDER BY tail, which keeps that
    // tail at the end of the statement.
    search.statement = parts.base + joiner + qualifier + column + QStringLiteral(" like ") +
                       sql::textLiteral(pattern) + QLatin1Char(' ') + parts.tail;
    return search;
}

} // namespace vta::lookup
