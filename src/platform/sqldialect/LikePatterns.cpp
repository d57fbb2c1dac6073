#include "platform/sqldialect/Operands.h"
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

void replaceRange(Tokens &tokens, qsizetype begin, qsizetype end, const QString &text) {
    const Tokens added = tokenize(text);
    tokens.remove(begin, end - begin);
    for (qsizetype k = 0; k < added.size(); ++k)
        tokens.insert(begin + k, added[k]);
}

} // namespace

// a [NOT] LIKE p [ESCAPE e] becomes a COLLATE <c> [!]~* f(p [, e]): f turns T-SQL's
// pattern ([sets], no escape unless one is given, trailing blanks of the value ignored)
// into a regular expression at run time, so that a pattern held in a column or built by
// a concatenation is read as SQL Server reads it. An explicit collation on the left
// operand decides the collation of the whole comparison, whatever the pattern is.
void rewriteLike(Tokens &tokens, const DialectRules &rules) {
    if (rules.likeCollation.isEmpty() || rules.likeRegexFunction.isEmpty())
        return;
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (!tokens[i].isKeyword(QLatin1StringView("LIKE")))
            continue;
        const qsizetype beforeLike = previousSignificant(tokens, i);
        const bool negated = isKeywordAt(tokens, beforeLike, QLatin1StringView("NOT"));
        const Operand value = operandBefore(tokens, negated ? beforeLike : i);
        const Operand pattern = operandAfter(tokens, i + 1);
        if (!value.valid() || !pattern.valid())
            continue; // left for the engine to refuse
        qsizetype end = pattern.end;
        QString arguments = joinTokens(tokens, pattern.begin, pattern.end).trimmed();
        const qsizetype escapeWord = nextSignificant(tokens, pattern.end);
        if (isKeywordAt(tokens, escapeWord, QLatin1StringView("ESCAPE"))) {
            const Operand escape = operandAfter(tokens, escapeWord + 1);
            if (!escape.valid())
                continue;
            arguments += QStringLiteral(", ") + joinTokens(tokens, escape.begin, escape.end).trimmed();
            end = escape.end;
        }
        replaceRange(tokens, negated ? beforeLike : i, end,
                     QStringLiteral("%1 %2(%3)")
                         .arg(negated ? QStringLiteral("!~*") : QStringLiteral("~*"), rules.likeRegexFunction,
                              arguments));
        QString collation;
        if (!value.explicitCollation)
            collation = QStringLiteral(" COLLATE ") + rules.likeCollation;
        if (value.compound)
            replaceRange(tokens, value.begin, value.end,
                         QLatin1Char('(') + joinTokens(tokens, value.begin, value.end).trimmed() +
                             QLatin1Char(')') + collation + QLatin1Char(' '));
        else if (!collation.isEmpty())
            replaceRange(tokens, value.end, value.end, collation + QLatin1Char(' '));
        i = value.begin;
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
