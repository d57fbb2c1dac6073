#include "platform/sqldialect/DateLiteral.h"
#include "platform/sqldialect/Operands.h"
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/sqldialect/TokenNav.h"

// SQL Server compares every text without regard to case and pads the shorter side with
// blanks, whether the text is a column, a literal or the result of a function. The
// targets give their text columns a collation for that, which does not reach what is no
// column: on SQLite a function result or a literal compares byte by byte; on PostgreSQL
// two literals compare by the database's default, and nothing ignores trailing blanks.
// This rewrite gives the comparisons of a statement what the column collation misses.
namespace vta::sql {

namespace {

// A literal compared with a column becomes a range from the literal to the literal
// followed by this many blanks: the values the column may hold that SQL Server calls
// equal, found through the column's index. Wider than any key the suite declares; the
// same for every literal, so that statements differing only in their literals share
// one adaptation.
constexpr qsizetype kPaddedBoundWidth = 256;

bool isComparisonOperator(const Token &token) {
    static const QStringList operators = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
    return token.kind == TokenKind::Operator && operators.contains(token.text);
}

// T-SQL writes assignments with "=" too: UPDATE ... SET a = b, and SELECT name = expr.
bool isAssignment(const Tokens &tokens, qsizetype op) {
    if (tokens[op].text != QLatin1String("="))
        return false;
    for (qsizetype i = op - 1; i >= 0; --i) {
        const Token &token = tokens[i];
        if (token.kind == TokenKind::CloseParen) {
            i = matchingOpen(tokens, i);
            if (i < 0)
                return false;
        } else if (token.kind == TokenKind::OpenParen) {
            return false;
        } else if (isAnyKeyword(token, {"SET", "SELECT"})) {
            return true;
        } else if (isAnyKeyword(token, {"WHERE", "ON", "HAVING", "WHEN", "AND", "OR", "NOT", "THEN", "ELSE",
                                        "CASE", "BETWEEN", "IF", "WHILE"})) {
            return false;
        }
    }
    return false;
}

QString mirrored(const QString &op) {
    if (op == QLatin1String("<"))
        return QStringLiteral(">");
    if (op == QLatin1String(">"))
        return QStringLiteral("<");
    if (op == QLatin1String("<="))
        return QStringLiteral(">=");
    if (op == QLatin1String(">="))
        return QStringLiteral("<=");
    if (op == QLatin1String("!<"))
        return QStringLiteral("!>");
    if (op == QLatin1String("!>"))
        return QStringLiteral("!<");
    return op;
}

QString withoutTrailingBlanks(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString paddedBound(const QString &content) {
    const QString trimmed = withoutTrailingBlanks(content);
    return textLiteral(trimmed + QString(kPaddedBoundWidth, u' '));
}

// The values of `column` SQL Server calls equal to the literal: the range finds them
// through the column's index; the second test drops what the range also holds (the
// same letters with other accents, or other characters after blanks). It compares in the
// column's own type first, as SQL Server converts the literal to it: a number or a date
// equal to the literal is equal whatever its text ('007' finds 7, '7.5' finds 7.5000).
// Then as text without trailing blanks, which a text column's collation counts.
QString paddedEquality(const QString &column, const QString &content, const DialectRules &rules) {
    const QString exact = textLiteral(withoutTrailingBlanks(content));
    return QStringLiteral("(%1 BETWEEN %2 AND %3 AND (%1 = %2 OR rtrim(CAST(%1 AS text)) COLLATE %4 = %2))")
        .arg(column, exact, paddedBound(content), rules.expressionCollation);
}

// A trimmed column compared with a literal (LTRIM(RTRIM(c)) = 'x') is a test no index
// answers. What it accepts lies in a few ranges of the column itself: the values equal
// to the literal (no leading blank: the trimming changes nothing the collation does not
// ignore), those that start with a blank (below '!'), and on SQLite the values that are
// no text at all (numbers sort before any text, blobs after). The comparison stays as
// the exact test; this condition only lets the engine search the column's index. On
// SQLite the collation is written out, so that it holds for a column of any collation.
QString trimmedColumnRanges(const QString &column, const Token &literal, const DialectRules &rules) {
    if (rules.padComparisons)
        return QStringLiteral("(%1 BETWEEN %2 AND %3 OR %1 < '!')")
            .arg(column, textLiteral(withoutTrailingBlanks(literal.value())), paddedBound(literal.value()));
    const QString collated = column + QStringLiteral(" COLLATE ") + rules.expressionCollation;
    return QStringLiteral("(%1 = %2 OR %1 < '!' OR %1 >= x'')").arg(collated, literal.text);
}

// Edits a statement's tokens from its end towards its start; the comparisons still to
// visit lie before the one being edited and move when tokens are inserted before them.
class Editor {
public:
    Editor(Tokens &tokens, QList<qsizetype> &pending)
        : m_tokens(tokens)
        , m_pending(pending) {}

    Tokens &tokens() { return m_tokens; }

    void insert(qsizetype at, const QString &text) {
        const Tokens added = tokenize(text);
        for (qsizetype k = 0; k < added.size(); ++k)
            m_tokens.insert(at + k, added[k]);
        for (qsizetype &site : m_pending) {
            if (site >= at)
                site += added.size();
        }
    }
    // [begin, end) holds no comparison still to visit.
    void replace(qsizetype begin, qsizetype end, const QString &text) {
        m_tokens.remove(begin, end - begin);
        insert(begin, text);
    }
    QString text(const Operand &operand) const {
        return joinTokens(m_tokens, operand.begin, operand.end).trimmed();
    }

    // A literal loses its trailing blanks: compared as SQL Server pads, they change nothing.
    void trimLiteral(const Operand &operand) {
        Token &token = m_tokens[operand.begin];
        token = makeToken(TokenKind::String, textLiteral(withoutTrailingBlanks(token.value())));
    }
    void collate(const Operand &operand, const QString &collation) {
        insert(operand.end, QStringLiteral(" COLLATE ") + collation);
        if (operand.compound) {
            insert(operand.end, QStringLiteral(")"));
            insert(operand.begin, QStringLiteral("("));
        }
    }
    void rightTrim(const Operand &operand) {
        insert(operand.end, QStringLiteral(")"));
        insert(operand.begin, QStringLiteral("rtrim("));
    }

private:
    Tokens &m_tokens;
    QList<qsizetype> &m_pending;
};

struct Side {
    Operand operand;
    bool column = false;
    bool literal = false;
    bool text = false;
    bool notText = false;

    Side(const Tokens &tokens, const Operand &o)
        : operand(o)
        , column(isBareColumn(tokens, o))
        , literal(isTextLiteral(tokens, o))
        , text(isVisiblyText(tokens, o))
        , notText(isVisiblyNotText(tokens, o)) {}
};

// A collation written in the statement says what the program wants: such a comparison
// stays as it is.
bool anyExplicitCollation(const Side &first, const QList<Side> &others) {
    return first.operand.explicitCollation || std::any_of(others.begin(), others.end(), [](const Side &s) {
               return s.operand.explicitCollation;
           });
}

// What one compared operand needs. `trimIfColumn`: the operand, when it is a column, is
// compared with text expressions and may lose its trailing blanks too (a column compared
// with a literal is left to the column's index). Edits the operand in place; call it for
// the rightmost operand of a comparison first.
void adjustOperand(Editor &editor, const Side &side, bool trimIfColumn, bool collateHere,
                   const DialectRules &rules) {
    if (rules.padComparisons) {
        if (side.literal) {
            editor.trimLiteral(side.operand);
        } else if (((side.text && !side.column) || (side.column && trimIfColumn)) &&
                   !isRightTrimmed(editor.tokens(), side.operand)) {
            if (collateHere)
                editor.insert(side.operand.end, QStringLiteral(" COLLATE ") + rules.expressionCollation);
            editor.rightTrim(side.operand);
            return;
        }
    }
    if (collateHere)
        editor.collate(side.operand, rules.expressionCollation);
}

bool isTextExpression(const Side &side) {
    return side.text && !side.literal;
}

bool allTextExpressions(const QList<Side> &sides) {
    return !sides.isEmpty() && std::all_of(sides.begin(), sides.end(), isTextExpression);
}

bool needsCollation(const Side &left, const QList<Side> &others, const DialectRules &rules) {
    if (rules.expressionCollation.isEmpty() || left.column || left.notText)
        return false;
    for (const Side &other : others) {
        if (other.column || other.notText || (rules.collateTextOnly && !other.text))
            return false;
    }
    return !rules.collateTextOnly || left.text;
}

// a <op> b
void rewriteComparison(Editor &editor, qsizetype op, const DialectRules &rules) {
    const Tokens &tokens = editor.tokens();
    if (isAssignment(tokens, op))
        return;
    const Side left(tokens, operandBefore(tokens, op));
    const Side right(tokens, operandAfter(tokens, op + 1));
    if (!left.operand.valid() || !right.operand.valid() || anyExplicitCollation(left, {right}))
        return;
    const bool collate = needsCollation(left, {right}, rules);

    if (rules.rangesForTrimmedColumns && tokens[op].text == QLatin1String("=") &&
        left.literal != right.literal) {
        const Side &literal = left.literal ? left : right;
        const Operand column = trimmedColumn(tokens, (left.literal ? right : left).operand);
        if (column.valid()) {
            const QString ranges =
                trimmedColumnRanges(editor.text(column), tokens[literal.operand.begin], rules);
            const qsizetype sizeBefore = tokens.size();
            adjustOperand(editor, right, isTextExpression(left), false, rules);
            adjustOperand(editor, left, isTextExpression(right), collate, rules);
            editor.insert(right.operand.end + (tokens.size() - sizeBefore),
                          QStringLiteral(" AND ") + ranges + QStringLiteral(")"));
            editor.insert(left.operand.begin, QStringLiteral("("));
            return;
        }
    }

    const bool columnAndLiteral = (left.column && right.literal) || (right.column && left.literal);
    // (a date compared with a date column has no blanks to pad for: the plain literal reads best)
    if (rules.padComparisons && columnAndLiteral &&
        !looksLikeDate(tokens[(left.literal ? left : right).operand.begin].value())) {
        // a column and a literal: the literal's blanks go, and "=" becomes the range of
        // the values SQL Server calls equal, which the column's index finds
        const Side &column = left.column ? left : right;
        const Side &literal = left.column ? right : left;
        const QString sign = left.column ? tokens[op].text : mirrored(tokens[op].text);
        const QString value = tokens[literal.operand.begin].value();
        const QString columnText = editor.text(column.operand);
        const QString exact = textLiteral(withoutTrailingBlanks(value));
        const QString equal = paddedEquality(columnText, value, rules);
        QString replacement;
        if (sign == QLatin1String("="))
            replacement = equal;
        else if (sign == QLatin1String("<>") || sign == QLatin1String("!="))
            replacement = QStringLiteral("(NOT %1)").arg(equal);
        else if (sign == QLatin1String(">"))
            replacement = QStringLiteral("(%1 > %2 AND NOT %3)").arg(columnText, exact, equal);
        else if (sign == QLatin1String("<=") || sign == QLatin1String("!>"))
            replacement = QStringLiteral("(%1 <= %2 OR %3)").arg(columnText, exact, equal);
        else if (sign == QLatin1String("!<"))
            replacement = QStringLiteral("%1 >= %2").arg(columnText, exact);
        else
            replacement = QStringLiteral("%1 %2 %3").arg(columnText, sign, exact);
        editor.replace(left.operand.begin, right.operand.end, replacement);
        return;
    }
    adjustOperand(editor, right, isTextExpression(left), false, rules);
    adjustOperand(editor, left, isTextExpression(right), collate, rules);
}

// a [NOT] IN (x, y ...), a [NOT] IN (SELECT ...)
void rewriteIn(Editor &editor, qsizetype in, const DialectRules &rules) {
    const Tokens &tokens = editor.tokens();
    const qsizetype beforeIn = previousSignificant(tokens, in);
    const bool negated = isKeywordAt(tokens, beforeIn, QLatin1StringView("NOT"));
    const Side left(tokens, operandBefore(tokens, negated ? beforeIn : in));
    const qsizetype open = nextSignificant(tokens, in + 1);
    if (!left.operand.valid() || open < 0 || tokens[open].kind != TokenKind::OpenParen)
        return;
    const qsizetype close = matchingClose(tokens, open);
    if (close < 0)
        return;
    QList<Side> items;
    if (!isKeywordAt(tokens, nextSignificant(tokens, open + 1), QLatin1StringView("SELECT"))) {
        qsizetype at = open + 1;
        for (;;) {
            const Operand item = operandAfter(tokens, at);
            const qsizetype after = item.valid() ? nextSignificant(tokens, item.end) : -1;
            if (after < 0 || (after != close && tokens[after].kind != TokenKind::Comma))
                return; // not a list this rewrite understands
            items.append(Side(tokens, item));
            if (after == close)
                break;
            at = after + 1;
        }
    }
    if (anyExplicitCollation(left, items))
        return;
    const bool allLiterals = !items.isEmpty() && std::all_of(items.begin(), items.end(), [&](const Side &s) {
        return s.literal && !looksLikeDate(tokens[s.operand.begin].value());
    });
    if (rules.padComparisons && left.column && allLiterals) {
        QStringList ranges;
        const QString columnText = editor.text(left.operand);
        for (const Side &item : items)
            ranges.append(paddedEquality(columnText, tokens[item.operand.begin].value(), rules));
        editor.replace(left.operand.begin, close + 1,
                       (negated ? QStringLiteral("(NOT (") : QStringLiteral("((")) +
                           ranges.join(QStringLiteral(" OR ")) + QStringLiteral("))"));
        return;
    }
    // a subquery's column lends its own collation where the target needs one
    const bool collate = needsCollation(left, items, rules) && (!rules.collateTextOnly || !items.isEmpty());
    for (qsizetype k = items.size() - 1; k >= 0; --k)
        adjustOperand(editor, items[k], false, false, rules);
    adjustOperand(editor, left, allTextExpressions(items), collate, rules);
}

// a [NOT] BETWEEN low AND high
void rewriteBetween(Editor &editor, qsizetype between, const DialectRules &rules) {
    const Tokens &tokens = editor.tokens();
    const qsizetype beforeBetween = previousSignificant(tokens, between);
    const bool negated = isKeywordAt(tokens, beforeBetween, QLatin1StringView("NOT"));
    const Side left(tokens, operandBefore(tokens, negated ? beforeBetween : between));
    const Side low(tokens, operandAfter(tokens, between + 1));
    if (!left.operand.valid() || !low.operand.valid())
        return;
    const qsizetype andWord = nextSignificant(tokens, low.operand.end);
    if (!isKeywordAt(tokens, andWord, QLatin1StringView("AND")))
        return;
    const Side high(tokens, operandAfter(tokens, andWord + 1));
    if (!high.operand.valid() || anyExplicitCollation(left, {low, high}))
        return;
    const bool collate = needsCollation(left, {low, high}, rules);
    if (rules.padComparisons && left.column && high.literal && !low.operand.explicitCollation &&
        !looksLikeDate(tokens[high.operand.begin].value())) {
        // the values SQL Server calls equal to the upper bound are inside
        const QString columnText = editor.text(left.operand);
        const QString value = tokens[high.operand.begin].value();
        const QString lowText = low.literal
                                    ? textLiteral(withoutTrailingBlanks(tokens[low.operand.begin].value()))
                                    : editor.text(low.operand);
        editor.replace(left.operand.begin, high.operand.end,
                       QStringLiteral("%1(%2 BETWEEN %3 AND %4 OR %5)")
                           .arg(negated ? QStringLiteral("NOT ") : QString(), columnText, lowText,
                                textLiteral(withoutTrailingBlanks(value)),
                                paddedEquality(columnText, value, rules)));
        return;
    } else {
        adjustOperand(editor, high, isTextExpression(left), false, rules);
    }
    adjustOperand(editor, low, isTextExpression(left), false, rules);
    adjustOperand(editor, left, allTextExpressions({low, high}), collate, rules);
}

// CASE x WHEN a THEN ... WHEN b THEN ... END
void rewriteSimpleCase(Editor &editor, qsizetype caseWord, const DialectRules &rules) {
    const Tokens &tokens = editor.tokens();
    if (isKeywordAt(tokens, nextSignificant(tokens, caseWord + 1), QLatin1StringView("WHEN")))
        return; // searched CASE: its comparisons are rewritten where they stand
    const Side subject(tokens, operandAfter(tokens, caseWord + 1));
    if (!subject.operand.valid())
        return;
    QList<Side> values;
    int depth = 0;
    for (qsizetype i = subject.operand.end; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.kind == TokenKind::OpenParen || token.isKeyword(QLatin1StringView("CASE")))
            ++depth;
        else if (token.kind == TokenKind::CloseParen)
            --depth;
        else if (token.isKeyword(QLatin1StringView("END")) && depth-- == 0)
            break;
        else if (depth == 0 && token.isKeyword(QLatin1StringView("WHEN")))
            values.append(Side(tokens, operandAfter(tokens, i + 1)));
        if (!values.isEmpty() && !values.last().operand.valid())
            return;
    }
    if (values.isEmpty() || anyExplicitCollation(subject, values))
        return;
    const bool collate = needsCollation(subject, values, rules);
    for (qsizetype k = values.size() - 1; k >= 0; --k)
        adjustOperand(editor, values[k], false, false, rules);
    adjustOperand(editor, subject, allTextExpressions(values), collate, rules);
}

// ORDER BY, GROUP BY and DISTINCT lists, and MIN/MAX: an expression there sorts by the
// collation, a column by its own.
void collateSortKey(Editor &editor, const Operand &key, const DialectRules &rules) {
    const Tokens &tokens = editor.tokens();
    if (!key.valid() || key.explicitCollation || isBareColumn(tokens, key) ||
        (!key.compound && tokens[key.begin].kind == TokenKind::Number))
        return;
    editor.collate(key, rules.expressionCollation);
}

void rewriteSortList(Editor &editor, qsizetype from, bool aliases, const DialectRules &rules) {
    qsizetype at = from;
    for (;;) {
        const Tokens &tokens = editor.tokens();
        const Operand key = operandAfter(tokens, at);
        if (!key.valid())
            return;
        const qsizetype sizeBefore = tokens.size();
        collateSortKey(editor, key, rules);
        qsizetype next = nextSignificant(editor.tokens(), key.end + (editor.tokens().size() - sizeBefore));
        if (isKeywordAt(editor.tokens(), next, QLatin1StringView("ASC")) ||
            isKeywordAt(editor.tokens(), next, QLatin1StringView("DESC")) ||
            (aliases && isKeywordAt(editor.tokens(), next, QLatin1StringView("AS"))))
            next = nextSignificant(editor.tokens(), next + 1);
        if (aliases && next >= 0 && editor.tokens()[next].isName() &&
            !isKeywordAt(editor.tokens(), next, QLatin1StringView("FROM")))
            next = nextSignificant(editor.tokens(), next + 1);
        if (next < 0 || editor.tokens()[next].kind != TokenKind::Comma)
            return;
        at = next + 1;
    }
}

void rewriteSortKeys(Editor &editor, qsizetype word, const DialectRules &rules) {
    const Tokens &tokens = editor.tokens();
    const qsizetype next = nextSignificant(tokens, word + 1);
    if (isAnyKeyword(tokens[word], {"ORDER", "GROUP"})) {
        if (isKeywordAt(tokens, next, QLatin1StringView("BY")))
            rewriteSortList(editor, next + 1, false, rules);
    } else if (tokens[word].isKeyword(QLatin1StringView("DISTINCT"))) {
        rewriteSortList(editor, word + 1, true, rules);
    } else if (next >= 0 && tokens[next].kind == TokenKind::OpenParen) { // MIN( / MAX(
        const Operand argument = operandAfter(tokens, next + 1);
        if (argument.valid() && nextSignificant(tokens, argument.end) == matchingClose(tokens, next))
            collateSortKey(editor, argument, rules);
    }
}

bool isSortWord(const Token &token) {
    return isAnyKeyword(token, {"ORDER", "GROUP", "DISTINCT", "MIN", "MAX"});
}

} // namespace

void rewriteComparisons(Tokens &tokens, const DialectRules &rules) {
    if (rules.expressionCollation.isEmpty() && !rules.padComparisons)
        return;
    const qsizetype first = nextSignificant(tokens, 0);
    if (first < 0 || !isAnyKeyword(tokens[first], {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}))
        return;
    QList<qsizetype> sites;
    for (qsizetype i = first; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (isComparisonOperator(token) || isAnyKeyword(token, {"IN", "BETWEEN", "CASE"}) ||
            (rules.collateSortKeys && isSortWord(token)))
            sites.append(i);
    }
    Editor editor(tokens, sites);
    while (!sites.isEmpty()) {
        const qsizetype site = sites.takeLast();
        const Token &token = tokens[site];
        if (token.kind == TokenKind::Operator)
            rewriteComparison(editor, site, rules);
        else if (token.isKeyword(QLatin1StringView("IN")))
            rewriteIn(editor, site, rules);
        else if (token.isKeyword(QLatin1StringView("BETWEEN")))
            rewriteBetween(editor, site, rules);
        else if (token.isKeyword(QLatin1StringView("CASE")))
            rewriteSimpleCase(editor, site, rules);
        else
            rewriteSortKeys(editor, site, rules);
    }
}

} // namespace vta::sql
