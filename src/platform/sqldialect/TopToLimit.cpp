#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

#include <optional>

namespace vta::sql {

namespace {

bool isSetOperator(const Token &token) {
    return isAnyKeyword(token, {"UNION", "EXCEPT", "INTERSECT"});
}

// The row count of TOP: a number, a variable or a parenthesised expression.
struct TopClause {
    qsizetype begin = -1; // the TOP keyword
    qsizetype end = -1;   // after the count (or PERCENT)
    QString count;        // as written, parentheses included
    bool percent = false;
    bool distinct = false;
};

std::optional<TopClause> readTop(const Tokens &tokens, qsizetype select) {
    TopClause top;
    qsizetype i = nextSignificant(tokens, select + 1);
    if (i >= 0 && isAnyKeyword(tokens[i], {"DISTINCT", "ALL"})) {
        top.distinct = tokens[i].isKeyword(QLatin1StringView("DISTINCT"));
        i = nextSignificant(tokens, i + 1);
    }
    if (i < 0 || !tokens[i].isKeyword(QLatin1StringView("TOP")))
        return std::nullopt;
    top.begin = i;
    const qsizetype count = nextSignificant(tokens, i + 1);
    if (count < 0)
        return std::nullopt;
    qsizetype countEnd = count + 1;
    if (tokens[count].kind == TokenKind::OpenParen) {
        const qsizetype close = matchingClose(tokens, count);
        if (close < 0)
            return std::nullopt;
        countEnd = close + 1;
    } else if (tokens[count].kind != TokenKind::Number && tokens[count].kind != TokenKind::Variable) {
        return std::nullopt;
    }
    top.count = joinTokens(tokens.mid(count, countEnd - count));
    top.end = countEnd;
    const qsizetype after = nextSignificant(tokens, countEnd);
    if (after >= 0 && tokens[after].isKeyword(QLatin1StringView("PERCENT"))) {
        top.percent = true;
        top.end = after + 1;
    }
    const qsizetype ties = nextSignificant(tokens, top.end);
    if (isKeywordAt(tokens, ties, QLatin1StringView("WITH")) &&
        isKeywordAt(tokens, nextSignificant(tokens, ties + 1), QLatin1StringView("TIES")))
        return std::nullopt; // no LIMIT form keeps the ties: left for the engine to refuse
    return top;
}

// Index where the SELECT starting at `select` ends at its own level: a closing
// parenthesis of the enclosing level, a set operator, or the end.
qsizetype blockEnd(const Tokens &tokens, qsizetype select, bool &followedBySetOperator) {
    int depth = 0;
    followedBySetOperator = false;
    for (qsizetype i = select + 1; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.kind == TokenKind::OpenParen) {
            ++depth;
        } else if (token.kind == TokenKind::CloseParen) {
            if (--depth < 0)
                return i;
        } else if (depth == 0 && isSetOperator(token)) {
            followedBySetOperator = true;
            return i;
        }
    }
    return tokens.size();
}

bool precededBySetOperator(const Tokens &tokens, qsizetype select) {
    int depth = 0;
    for (qsizetype i = select - 1; i >= 0; --i) {
        const Token &token = tokens[i];
        if (token.kind == TokenKind::CloseParen) {
            ++depth;
        } else if (token.kind == TokenKind::OpenParen) {
            if (--depth < 0)
                return false;
        } else if (depth == 0 && isSetOperator(token)) {
            return true;
        }
    }
    return false;
}

// First keyword `word` at the SELECT's own level within [from, to), or -1.
qsizetype findAtLevel(const Tokens &tokens, qsizetype from, qsizetype to, QLatin1StringView word,
                      QLatin1StringView followedBy = {}) {
    int depth = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (tokens[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (tokens[i].kind == TokenKind::CloseParen)
            --depth;
        else if (depth == 0 && tokens[i].isKeyword(word) &&
                 (followedBy.isEmpty() || isKeywordAt(tokens, nextSignificant(tokens, i + 1), followedBy)))
            return i;
    }
    return -1;
}

bool isWholeTable(const TopClause &top) {
    bool ok = false;
    const double value = top.count.toDouble(&ok);
    return top.percent && ok && value >= 100;
}

// TOP n PERCENT: SQL Server returns the count of rows times n / 100, rounded up.
// The count is taken over the same FROM ... WHERE ... GROUP BY.
QString percentLimit(const Tokens &tokens, const TopClause &top, qsizetype select, qsizetype memberEnd,
                     const QString &selectList) {
    // CAST to INTEGER truncates on SQLite and rounds on PostgreSQL; adding one when
    // the cast fell below the value rounds up on both
    const QString roundedUp =
        QStringLiteral("CAST(v AS INTEGER) + CASE WHEN v > CAST(v AS INTEGER) THEN 1 ELSE 0 END");
    const qsizetype from = findAtLevel(tokens, select + 1, memberEnd, QLatin1StringView("FROM"));
    if (from < 0)
        return QStringLiteral("(SELECT %1 FROM (SELECT (%2) / 100.0 AS v) AS vta_percent)")
            .arg(roundedUp, top.count);
    qsizetype tailEnd =
        findAtLevel(tokens, from, memberEnd, QLatin1StringView("ORDER"), QLatin1StringView("BY"));
    if (tailEnd < 0)
        tailEnd = memberEnd;
    const QString rows =
        top.distinct ? QStringLiteral("SELECT DISTINCT ") + selectList : QStringLiteral("SELECT 1");
    // every subquery in FROM is named: PostgreSQL before 16 requires it
    return QStringLiteral("(SELECT %1 FROM (SELECT COUNT(*) * (%2) / 100.0 AS v FROM (%3 %4) AS vta_rows) AS "
                          "vta_percent)")
        .arg(roundedUp, top.count, rows, joinTokens(tokens.mid(from, tailEnd - from)).trimmed());
}

void rewriteOneTop(Tokens &tokens, qsizetype select) {
    const std::optional<TopClause> top = readTop(tokens, select);
    if (!top)
        return;
    // The select list as it reads without TOP, for the DISTINCT count of a PERCENT.
    const qsizetype listBegin = nextSignificant(tokens, top->end);
    removeRange(tokens, top->begin, listBegin < 0 ? top->end : listBegin);

    bool followedBySetOperator = false;
    const qsizetype end = blockEnd(tokens, select, followedBySetOperator);
    const bool compound = followedBySetOperator || precededBySetOperator(tokens, select);
    qsizetype memberEnd = end;
    if (compound && !followedBySetOperator) {
        // the last member's ORDER BY sorts the whole union
        const qsizetype orderBy =
            findAtLevel(tokens, select + 1, end, QLatin1StringView("ORDER"), QLatin1StringView("BY"));
        if (orderBy >= 0)
            memberEnd = orderBy;
    }
    if (isWholeTable(*top))
        return;

    QString limit = top->count;
    if (top->percent) {
        const qsizetype from = findAtLevel(tokens, select + 1, memberEnd, QLatin1StringView("FROM"));
        const qsizetype listEnd = from < 0 ? memberEnd : from;
        qsizetype listStart = nextSignificant(tokens, select + 1);
        if (top->distinct)
            listStart = nextSignificant(tokens, listStart + 1); // after DISTINCT
        const QString selectList = joinTokens(tokens.mid(listStart, listEnd - listStart)).trimmed();
        limit = percentLimit(tokens, *top, select, memberEnd, selectList);
    }
    const qsizetype insertAt = previousSignificant(tokens, memberEnd) + 1;
    Tokens limitTokens =
        tokenize(QStringLiteral(" LIMIT ") + limit + (compound ? QStringLiteral(") AS vta_top") : QString()));
    for (qsizetype k = 0; k < limitTokens.size(); ++k)
        tokens.insert(insertAt + k, limitTokens[k]);
    if (compound) {
        // LIMIT is only allowed at the end of a whole compound SELECT, so a member
        // with its own row limit becomes a subquery.
        const Tokens wrap = tokenize(QStringLiteral("SELECT * FROM ("));
        for (qsizetype k = 0; k < wrap.size(); ++k)
            tokens.insert(select + k, wrap[k]);
    }
}

} // namespace

void rewriteTop(Tokens &tokens) {
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (tokens[i].isKeyword(QLatin1StringView("SELECT")))
            rewriteOneTop(tokens, i);
    }
}

} // namespace vta::sql
