/*
 * Rewrites string literals holding a day/month/year date into ISO text, but only where the
 * statement shows that a date column, date function or date cast meets them. rewriteDateLiterals
 * first lets DatePlaces record the columns of a CREATE or ALTER TABLE into the shared
 * RewriteContext, so later statements can resolve them. It then marks literals of INSERT ...
 * VALUES by their target column and asks ofLiteral about the others. ofLiteral looks at a
 * literal's neighbours (comparisons, BETWEEN, IN lists, CAST, CONVERT, ISNULL/COALESCE and date
 * functions). It resolves column names through the statement's table references and the known or
 * defined columns.
 */
#include "platform/core/DayMonthYear.h"
#include "platform/sqldialect/DateLiteral.h"
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/sqldialect/TokenNav.h"

#include <optional>

// SQL Server reads a day/month/year literal as a date only where a date meets it (the
// suite's servers run with DATEFORMAT dmy); anywhere else it is text. A target that keeps
// dates as ISO text needs the ISO form exactly there and nowhere else: a setting such as
// '31/12/2026' kept in a varchar column must read back as written.
namespace vta::sql {

namespace {

// "date" alone gives Date, with no time of day. The three datetime names give DateTime. Any other
// name, a non-name token or an index out of range gives Other.
ColumnKind kindOfType(const Tokens &tokens, qsizetype index) {
    if (index < 0 || index >= tokens.size() || !tokens[index].isName())
        return ColumnKind::Other;
    const QString type = tokens[index].value();
    if (type.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        return ColumnKind::Date;
    for (const char *dateTime : {"datetime", "smalldatetime", "datetime2"}) {
        if (type.compare(QLatin1String(dateTime), Qt::CaseInsensitive) == 0)
            return ColumnKind::DateTime;
    }
    return ColumnKind::Other;
}

bool isKind(const Tokens &tokens, qsizetype index, TokenKind kind) {
    return index >= 0 && index < tokens.size() && tokens[index].kind == kind;
}

// Includes SQL Server's "!<" and "!>" alongside the usual comparisons.
bool isComparison(const Tokens &tokens, qsizetype index) {
    if (!isKind(tokens, index, TokenKind::Operator))
        return false;
    static const QStringList operators = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
    return operators.contains(tokens[index].text);
}

// Index of the "(" of the parentheses that hold `index`, or -1.
qsizetype enclosingOpen(const Tokens &tokens, qsizetype index) {
    // Walks backwards counting parentheses. In f(a, (b), 'x'), starting from 'x', the ")" of (b)
    // raises the depth and its "(" lowers it again. So the first "(" met at depth zero is f's.
    int depth = 0;
    for (qsizetype i = index - 1; i >= 0; --i) {
        if (tokens[i].kind == TokenKind::CloseParen) {
            ++depth;
        } else if (tokens[i].kind == TokenKind::OpenParen) {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

// The arguments between the parentheses at open and close, as [begin, end) ranges.
QList<QPair<qsizetype, qsizetype>> argumentRanges(const Tokens &tokens, qsizetype open, qsizetype close) {
    QList<QPair<qsizetype, qsizetype>> ranges;
    int depth = 0;
    qsizetype begin = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        // Commas inside nested parentheses do not split. In f(a, g(b, c)) there are two ranges.
        if (tokens[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (tokens[i].kind == TokenKind::CloseParen)
            --depth;
        else if (depth == 0 && tokens[i].kind == TokenKind::Comma) {
            ranges.append({begin, i});
            begin = i + 1;
        }
    }
    // The last range is always appended, so "()" gives one empty range and n top-level commas give
    // n+1 ranges.
    ranges.append({begin, close});
    return ranges;
}

// A dotted name starting at `begin` ("otra".T, T.c, a..b): its parts; *last is its last token.
QStringList nameChain(const Tokens &tokens, qsizetype begin, qsizetype *last) {
    QStringList parts;
    *last = begin;
    qsizetype i = begin;
    // If begin is not a name the list comes back empty. Callers check isName first because they
    // take parts.last().
    while (i >= 0 && i < tokens.size() && tokens[i].isName()) {
        parts.append(tokens[i].value());
        *last = i;
        qsizetype next = nextSignificant(tokens, i + 1);
        if (!isKind(tokens, next, TokenKind::Dot))
            break;
        // A run of dots is skipped as one, so a..b gives the parts a and b.
        while (isKind(tokens, next, TokenKind::Dot))
            next = nextSignificant(tokens, next + 1);
        i = next;
    }
    return parts;
}

bool isTableConstraint(const Token &token) {
    return isAnyKeyword(token, {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"});
}

bool canBeAlias(const Token &token) {
    // Any name that is not a clause keyword may follow a table as its alias. "FROM T x WHERE"
    // takes x, while "FROM T WHERE" takes none.
    return token.isName() &&
           !isAnyKeyword(token, {"WHERE",  "ON",        "JOIN",   "INNER",  "LEFT",    "RIGHT",  "FULL",
                                 "CROSS",  "OUTER",     "SET",    "ORDER",  "GROUP",   "HAVING", "UNION",
                                 "EXCEPT", "INTERSECT", "VALUES", "SELECT", "DEFAULT", "OUTPUT", "FROM",
                                 "ADD",    "DROP",      "ALTER",  "OPTION", "WITH",    "LIMIT"});
}

struct TableReference {
    QString table;
    QString alias;
};

// Where in one statement a literal stands, and whether a date meets it there.
class DatePlaces {
public:
    // Built for one statement's tokens. Both caches below live only as long as this instance.
    DatePlaces(const Tokens &tokens, RewriteContext &context)
        : m_tokens(tokens)
        , m_context(context) {}

    // Notes the columns of a table this statement creates or widens; marks literals of
    // a date column's definition (its DEFAULT).
    void noteDefinitions(QHash<qsizetype, ColumnKind> &marks);
    // Marks each literal of INSERT ... VALUES with the kind of the column it goes to.
    void markInsertedValues(QHash<qsizetype, ColumnKind> &marks);
    // What meets the literal at `index`: a date of some kind, or nothing but text.
    ColumnKind ofLiteral(qsizetype index);

private:
    const QList<ColumnOfTable> &columnsOf(const QString &table);
    ColumnKind columnKind(const QString &qualifier, const QString &column);
    const QList<TableReference> &references();
    ColumnKind operandEndingAt(qsizetype last);
    ColumnKind operandStartingAt(qsizetype first, qsizetype *last = nullptr);
    qsizetype operandStart(qsizetype last) const;
    ColumnKind callKind(qsizetype name, qsizetype open, qsizetype close);
    ColumnKind wholeArgumentKind(qsizetype begin, qsizetype end);
    ColumnKind betweenKind(qsizetype before, qsizetype after);
    QList<ColumnOfTable> definedColumns(qsizetype begin, qsizetype end, QHash<qsizetype, ColumnKind> &marks);

    const Tokens &m_tokens;
    RewriteContext &m_context;
    // Filled lazily by columnsOf. An empty list is cached too, so a table with no known columns is
    // not looked up again.
    QHash<QString, QList<ColumnOfTable>> m_columns; // by lower-case table name
    // Computed once, on first use, by references().
    std::optional<QList<TableReference>> m_references;
};

const QList<ColumnOfTable> &DatePlaces::columnsOf(const QString &table) {
    const QString key = table.toLower();
    auto found = m_columns.constFind(key);
    if (found != m_columns.constEnd())
        return *found;
    QList<ColumnOfTable> columns;
    const auto defined = m_context.definedTables.constFind(key);
    // A defined entry flagged replacesKnown hides what the tableColumns lookup would give.
    // Otherwise the looked-up columns come first and the defined ones are appended, as for columns
    // added by ALTER ... ADD.
    const bool replaced = defined != m_context.definedTables.constEnd() && defined->replacesKnown;
    if (!replaced && m_context.tableColumns)
        columns = m_context.tableColumns(table);
    if (defined != m_context.definedTables.constEnd())
        columns += defined->columns;
    return *m_columns.insert(key, columns);
}

ColumnKind DatePlaces::columnKind(const QString &qualifier, const QString &column) {
    // With no qualifier, the first referenced table that has the column wins, in statement order.
    // With a qualifier, the table must match it by alias or by table name, case-insensitively.
    for (const TableReference &reference : references()) {
        if (!qualifier.isEmpty() && qualifier.compare(reference.alias, Qt::CaseInsensitive) != 0 &&
            qualifier.compare(reference.table, Qt::CaseInsensitive) != 0)
            continue;
        for (const ColumnOfTable &candidate : columnsOf(reference.table)) {
            if (candidate.name.compare(column, Qt::CaseInsensitive) == 0)
                return candidate.kind;
        }
    }
    return ColumnKind::Other;
}

// The tables the statement names, subqueries included: FROM a x, b; JOIN; UPDATE; INTO; DELETE t.
const QList<TableReference> &DatePlaces::references() {
    if (m_references)
        return *m_references;
    QList<TableReference> found;
    for (qsizetype i = 0; i < m_tokens.size(); ++i) {
        const Token &token = m_tokens[i];
        // Only a FROM list continues past a comma. After JOIN, UPDATE, INTO, DELETE or TABLE just
        // one table is read.
        const bool list = token.isKeyword(QLatin1StringView("FROM"));
        if (!list && !isAnyKeyword(token, {"JOIN", "UPDATE", "INTO", "DELETE", "TABLE"}))
            continue;
        qsizetype at = nextSignificant(m_tokens, i + 1);
        // Every FROM in the token list is scanned, subqueries included. "FROM (SELECT ...)" yields
        // nothing at the "(", but the inner FROM adds its own tables. In "DELETE FROM T", DELETE
        // stops at FROM and the FROM then adds T.
        while (at >= 0 && m_tokens[at].isName() &&
               !isAnyKeyword(m_tokens[at], {"FROM", "SELECT", "SET", "TOP"})) {
            qsizetype last = at;
            const QStringList parts = nameChain(m_tokens, at, &last);
            // Only the last part of a dotted name is kept, so "s.T" is recorded as table T.
            TableReference reference{parts.last(), {}};
            qsizetype next = nextSignificant(m_tokens, last + 1);
            if (isKeywordAt(m_tokens, next, QLatin1StringView("AS")))
                next = nextSignificant(m_tokens, next + 1);
            if (next >= 0 && canBeAlias(m_tokens[next])) {
                reference.alias = m_tokens[next].value();
                next = nextSignificant(m_tokens, next + 1);
            }
            found.append(reference);
            if (!list || !isKind(m_tokens, next, TokenKind::Comma))
                break;
            at = nextSignificant(m_tokens, next + 1);
        }
    }
    m_references = found;
    return *m_references;
}

// The kind of value a call gives. CONVERT(date, x) takes its type from the first argument. CAST(x
// AS datetime) uses the AS at depth zero, so CAST(CAST(a AS int) AS date) reads date.
ColumnKind DatePlaces::callKind(qsizetype name, qsizetype open, qsizetype close) {
    const Token &function = m_tokens[name];
    if (isAnyKeyword(function, {"GETDATE", "SYSDATETIME", "GETUTCDATE", "DATEADD"}))
        return ColumnKind::DateTime;
    if (function.isKeyword(QLatin1StringView("EOMONTH")))
        return ColumnKind::Date;
    if (function.isKeyword(QLatin1StringView("CONVERT")))
        return kindOfType(m_tokens, nextSignificant(m_tokens, open + 1));
    if (function.isKeyword(QLatin1StringView("CAST"))) {
        int depth = 0;
        for (qsizetype i = open + 1; i < close; ++i) {
            if (m_tokens[i].kind == TokenKind::OpenParen)
                ++depth;
            else if (m_tokens[i].kind == TokenKind::CloseParen)
                --depth;
            else if (depth == 0 && m_tokens[i].isKeyword(QLatin1StringView("AS")))
                return kindOfType(m_tokens, nextSignificant(m_tokens, i + 1));
        }
        return ColumnKind::Other;
    }
    // Takes the kind of the first argument that is a single operand with a known kind. ISNULL(t.d,
    // GETDATE()) gives t.d's kind.
    if (isAnyKeyword(function, {"ISNULL", "COALESCE"})) {
        for (const auto &[begin, end] : argumentRanges(m_tokens, open, close)) {
            if (const ColumnKind kind = wholeArgumentKind(begin, end); kind != ColumnKind::Other)
                return kind;
        }
    }
    return ColumnKind::Other;
}

// The kind of an argument that is one operand; Other for anything longer.
ColumnKind DatePlaces::wholeArgumentKind(qsizetype begin, qsizetype end) {
    const qsizetype first = nextSignificant(m_tokens, begin);
    const qsizetype last = previousSignificant(m_tokens, end);
    // An empty argument, or one holding only non-significant tokens, gives Other.
    if (first < 0 || first >= end || last < first)
        return ColumnKind::Other;
    qsizetype operandLast = -1;
    const ColumnKind kind = operandStartingAt(first, &operandLast);
    // "d + 1" ends its operand at d, not at 1, so the argument as a whole counts as Other.
    return operandLast == last ? kind : ColumnKind::Other;
}

ColumnKind DatePlaces::operandEndingAt(qsizetype last) {
    if (last < 0)
        return ColumnKind::Other;
    const Token &token = m_tokens[last];
    if (token.kind == TokenKind::CloseParen) {
        const qsizetype open = matchingOpen(m_tokens, last);
        const qsizetype name = previousSignificant(m_tokens, open);
        // A parenthesised expression with no word before it, such as a subquery, is not a call and
        // gives Other.
        if (open < 0 || !isKind(m_tokens, name, TokenKind::Word))
            return ColumnKind::Other;
        return callKind(name, open, last);
    }
    if (!token.isName())
        return ColumnKind::Other;
    if (token.isKeyword(QLatin1StringView("CURRENT_TIMESTAMP")))
        return ColumnKind::DateTime;
    QString qualifier;
    qsizetype before = previousSignificant(m_tokens, last);
    if (isKind(m_tokens, before, TokenKind::Dot)) {
        while (isKind(m_tokens, before, TokenKind::Dot))
            before = previousSignificant(m_tokens, before);
        if (before >= 0 && m_tokens[before].isName())
            qualifier = m_tokens[before].value();
    }
    return columnKind(qualifier, token.value());
}

// Reads an operand forwards. *last gets its last token, or -1 when it starts with "(". A name
// followed by "(" that is not a plain word call keeps the kind Other.
ColumnKind DatePlaces::operandStartingAt(qsizetype first, qsizetype *last) {
    qsizetype end = -1;
    ColumnKind kind = ColumnKind::Other;
    if (first >= 0) {
        const Token &token = m_tokens[first];
        const qsizetype open = nextSignificant(m_tokens, first + 1);
        if (token.kind == TokenKind::Word && isKind(m_tokens, open, TokenKind::OpenParen)) {
            end = matchingClose(m_tokens, open);
            // When no matching ")" is found the kind stays Other and *last gets what matchingClose
            // returned.
            if (end > 0)
                kind = callKind(first, open, end);
        } else if (token.isKeyword(QLatin1StringView("CURRENT_TIMESTAMP"))) {
            end = first;
            kind = ColumnKind::DateTime;
        } else if (token.isName()) {
            const QStringList parts = nameChain(m_tokens, first, &end);
            // A dotted name directly followed by "(" is a call, not a column, so it is not looked
            // up.
            if (!isKind(m_tokens, nextSignificant(m_tokens, end + 1), TokenKind::OpenParen))
                kind = columnKind(parts.size() > 1 ? parts.at(parts.size() - 2) : QString(), parts.last());
        } else if (token.kind != TokenKind::OpenParen) {
            end = first; // a literal, a number, a variable
        }
    }
    if (last)
        *last = end;
    return kind;
}

// The first token of the operand whose last token is `last`.
qsizetype DatePlaces::operandStart(qsizetype last) const {
    // For "DATEADD(day, 1, d)" it returns the index of DATEADD. For "s.t.c" it returns s. For
    // "(x)" with no word before it, it returns the "(".
    if (last < 0)
        return -1;
    if (m_tokens[last].kind == TokenKind::CloseParen) {
        const qsizetype open = matchingOpen(m_tokens, last);
        const qsizetype name = previousSignificant(m_tokens, open);
        return isKind(m_tokens, name, TokenKind::Word) ? name : open;
    }
    qsizetype first = last;
    while (m_tokens[first].isName()) {
        const qsizetype dot = previousSignificant(m_tokens, first);
        if (!isKind(m_tokens, dot, TokenKind::Dot))
            break;
        qsizetype before = dot;
        while (isKind(m_tokens, before, TokenKind::Dot))
            before = previousSignificant(m_tokens, before);
        if (before < 0 || !m_tokens[before].isName())
            break;
        first = before;
    }
    return first;
}

// x [NOT] BETWEEN a AND b: a literal bound takes the tested value's kind; a literal
// tested value takes the bounds'.
ColumnKind DatePlaces::betweenKind(qsizetype before, qsizetype after) {
    qsizetype between = -1;
    if (isKeywordAt(m_tokens, before, QLatin1StringView("BETWEEN"))) {
        between = before;
    } else if (isKeywordAt(m_tokens, before, QLatin1StringView("AND"))) {
        const qsizetype lower = operandStart(previousSignificant(m_tokens, before));
        const qsizetype candidate = lower < 0 ? -1 : previousSignificant(m_tokens, lower);
        if (isKeywordAt(m_tokens, candidate, QLatin1StringView("BETWEEN")))
            between = candidate;
    }
    if (between >= 0) {
        // NOT before BETWEEN is skipped so that "d NOT BETWEEN ..." still finds d.
        qsizetype tested = previousSignificant(m_tokens, between);
        if (isKeywordAt(m_tokens, tested, QLatin1StringView("NOT")))
            tested = previousSignificant(m_tokens, tested);
        return operandEndingAt(tested);
    }
    // Here the literal is the tested value, as in "'05/03/24' BETWEEN a AND b". The lower bound's
    // kind is used, or else the upper bound's.
    qsizetype word = after;
    if (isKeywordAt(m_tokens, word, QLatin1StringView("NOT")))
        word = nextSignificant(m_tokens, word + 1);
    if (!isKeywordAt(m_tokens, word, QLatin1StringView("BETWEEN")))
        return ColumnKind::Other;
    qsizetype lowerLast = -1;
    if (const ColumnKind kind = operandStartingAt(nextSignificant(m_tokens, word + 1), &lowerLast);
        kind != ColumnKind::Other)
        return kind;
    // A lower bound starting with "(" leaves lowerLast at -1, so the AND cannot be located and the
    // result is Other.
    const qsizetype andWord = lowerLast < 0 ? -1 : nextSignificant(m_tokens, lowerLast + 1);
    if (!isKeywordAt(m_tokens, andWord, QLatin1StringView("AND")))
        return ColumnKind::Other;
    return operandStartingAt(nextSignificant(m_tokens, andWord + 1));
}

ColumnKind DatePlaces::ofLiteral(qsizetype index) {
    // The checks run in a fixed order: left operand of a comparison, right operand, BETWEEN, then
    // the enclosing call. The first known kind wins, so in "t.d >= '05/03/24'" it is t.d's kind.
    const qsizetype before = previousSignificant(m_tokens, index);
    const qsizetype after = nextSignificant(m_tokens, index + 1);
    if (isComparison(m_tokens, before)) {
        if (const ColumnKind kind = operandEndingAt(previousSignificant(m_tokens, before));
            kind != ColumnKind::Other)
            return kind;
    }
    if (isComparison(m_tokens, after)) {
        if (const ColumnKind kind = operandStartingAt(nextSignificant(m_tokens, after + 1));
            kind != ColumnKind::Other)
            return kind;
    }
    if (const ColumnKind kind = betweenKind(before, after); kind != ColumnKind::Other)
        return kind;

    const qsizetype open = enclosingOpen(m_tokens, index);
    const qsizetype callee = open < 0 ? -1 : previousSignificant(m_tokens, open);
    if (!isKind(m_tokens, callee, TokenKind::Word))
        return ColumnKind::Other;
    const Token &function = m_tokens[callee];
    // Only a literal standing alone as the cast value, as in CAST('05/03/24' AS date), takes the
    // target type.
    if (function.isKeyword(QLatin1StringView("CAST")) && before == open &&
        isKeywordAt(m_tokens, after, QLatin1StringView("AS")))
        return kindOfType(m_tokens, nextSignificant(m_tokens, after + 1));
    // The literal must be a whole argument. DATEADD(day, 1, '05/03/24') qualifies, while
    // DATEADD(day, 1, '05/03/24' + x) does not.
    const bool wholeArgument =
        (isKind(m_tokens, before, TokenKind::OpenParen) || isKind(m_tokens, before, TokenKind::Comma)) &&
        (isKind(m_tokens, after, TokenKind::CloseParen) || isKind(m_tokens, after, TokenKind::Comma));
    if (!wholeArgument)
        return ColumnKind::Other;
    // Literals given whole to these date functions are treated as DateTime, so they keep a time
    // part.
    if (isAnyKeyword(function, {"DATEADD", "DATEDIFF", "DATEDIFF_BIG", "DATEPART", "DATENAME", "YEAR",
                                "MONTH", "DAY", "EOMONTH"}))
        return ColumnKind::DateTime;
    // In CONVERT(date, '05/03/24', 103) the literal follows a comma and the type comes from the
    // first argument.
    if (function.isKeyword(QLatin1StringView("CONVERT")) && isKind(m_tokens, before, TokenKind::Comma))
        return kindOfType(m_tokens, nextSignificant(m_tokens, open + 1));
    if (isAnyKeyword(function, {"ISNULL", "COALESCE"})) {
        const qsizetype close = matchingClose(m_tokens, open);
        return close < 0 ? ColumnKind::Other : callKind(callee, open, close);
    }
    // In "x IN ('a', 'b')" the word before the list's "(" is IN. The literal takes the kind of the
    // value tested before IN, skipping a NOT.
    if (function.isKeyword(QLatin1StringView("IN"))) {
        qsizetype tested = previousSignificant(m_tokens, callee);
        if (isKeywordAt(m_tokens, tested, QLatin1StringView("NOT")))
            tested = previousSignificant(m_tokens, tested);
        return operandEndingAt(tested);
    }
    return ColumnKind::Other;
}

void DatePlaces::markInsertedValues(QHash<qsizetype, ColumnKind> &marks) {
    const qsizetype insert = nextSignificant(m_tokens, 0);
    // Only a statement whose first significant token is INSERT is handled.
    if (!isKeywordAt(m_tokens, insert, QLatin1StringView("INSERT")))
        return;
    qsizetype at = nextSignificant(m_tokens, insert + 1);
    if (isKeywordAt(m_tokens, at, QLatin1StringView("INTO")))
        at = nextSignificant(m_tokens, at + 1);
    if (at < 0 || !m_tokens[at].isName())
        return;
    qsizetype last = at;
    const QString table = nameChain(m_tokens, at, &last).last();
    QList<ColumnKind> kinds;
    qsizetype next = nextSignificant(m_tokens, last + 1);
    // With a column list, each position maps to the named column of this table. Without one, the
    // table's known columns are used in their stored order.
    if (isKind(m_tokens, next, TokenKind::OpenParen)) {
        const qsizetype close = matchingClose(m_tokens, next);
        if (close < 0)
            return;
        for (const auto &[begin, end] : argumentRanges(m_tokens, next, close)) {
            const qsizetype name = nextSignificant(m_tokens, begin);
            kinds.append(name >= 0 && name < end && m_tokens[name].isName()
                             ? columnKind(table, m_tokens[name].value())
                             : ColumnKind::Other);
        }
        next = nextSignificant(m_tokens, close + 1);
    } else {
        for (const ColumnOfTable &column : columnsOf(table))
            kinds.append(column.kind);
    }
    if (!isKeywordAt(m_tokens, next, QLatin1StringView("VALUES")))
        return;
    qsizetype row = nextSignificant(m_tokens, next + 1);
    while (isKind(m_tokens, row, TokenKind::OpenParen)) {
        const qsizetype close = matchingClose(m_tokens, row);
        if (close < 0)
            return;
        const QList<QPair<qsizetype, qsizetype>> values = argumentRanges(m_tokens, row, close);
        for (qsizetype k = 0; k < values.size(); ++k) {
            const qsizetype value = nextSignificant(m_tokens, values[k].first);
            if (isKind(m_tokens, value, TokenKind::String) &&
                previousSignificant(m_tokens, values[k].second) == value)
                marks.insert(value, kinds.value(k, ColumnKind::Other));
        }
        const qsizetype comma = nextSignificant(m_tokens, close + 1);
        // Rows of a multi-row VALUES list follow one another after commas. Any other token ends
        // the walk.
        row = isKind(m_tokens, comma, TokenKind::Comma) ? nextSignificant(m_tokens, comma + 1) : -1;
    }
}

// The column definitions in [begin, end), separated by commas; table constraints skipped.
QList<ColumnOfTable> DatePlaces::definedColumns(qsizetype begin, qsizetype end,
                                                QHash<qsizetype, ColumnKind> &marks) {
    QList<ColumnOfTable> columns;
    int depth = 0;
    qsizetype elementBegin = begin;
    // end may be the token count, as for ALTER ... ADD. The extra pass at i == end closes the last
    // element.
    for (qsizetype i = begin; i <= end; ++i) {
        if (i < end) {
            if (m_tokens[i].kind == TokenKind::OpenParen)
                ++depth;
            else if (m_tokens[i].kind == TokenKind::CloseParen)
                --depth;
            // Commas inside parentheses, as in decimal(10, 2), do not end a column definition.
            if (depth != 0 || m_tokens[i].kind != TokenKind::Comma)
                continue;
        }
        const qsizetype name = nextSignificant(m_tokens, elementBegin);
        if (name >= 0 && name < i && m_tokens[name].isName() && !isTableConstraint(m_tokens[name])) {
            // The column type is the first significant token after the name. String literals in a
            // date column's definition, such as "d date DEFAULT '01/01/24'", are marked with that
            // column's kind.
            const ColumnKind kind = kindOfType(m_tokens, nextSignificant(m_tokens, name + 1));
            columns.append({m_tokens[name].value(), kind});
            for (qsizetype k = name; kind != ColumnKind::Other && k < i; ++k) {
                if (m_tokens[k].kind == TokenKind::String)
                    marks.insert(k, kind);
            }
        }
        elementBegin = i + 1;
    }
    return columns;
}

void DatePlaces::noteDefinitions(QHash<qsizetype, ColumnKind> &marks) {
    const qsizetype first = nextSignificant(m_tokens, 0);
    const qsizetype table = nextSignificant(m_tokens, first + 1);
    // Accepts only "<word> TABLE name". The caller runs this only for statements starting with
    // CREATE or ALTER.
    if (!isKeywordAt(m_tokens, table, QLatin1StringView("TABLE")))
        return;
    const qsizetype nameIndex = nextSignificant(m_tokens, table + 1);
    if (nameIndex < 0 || !m_tokens[nameIndex].isName())
        return;
    qsizetype last = nameIndex;
    const QString name = nameChain(m_tokens, nameIndex, &last).last();
    const qsizetype next = nextSignificant(m_tokens, last + 1);
    if (m_tokens[first].isKeyword(QLatin1StringView("CREATE"))) {
        if (!isKind(m_tokens, next, TokenKind::OpenParen))
            return;
        const qsizetype close = matchingClose(m_tokens, next);
        if (close < 0)
            return;
        // The entry is written into the shared context, so statements rewritten later resolve
        // these columns. A repeated CREATE of the same name replaces the earlier entry.
        m_context.definedTables.insert(name.toLower(), {definedColumns(next + 1, close, marks), true});
    } else if (isKeywordAt(m_tokens, next, QLatin1StringView("ADD"))) {
        // Columns from ALTER TABLE ... ADD are appended to any existing entry, and operator[]
        // creates one when there is none. ADD must follow the table name directly.
        m_context.definedTables[name.toLower()].columns += definedColumns(next + 1, m_tokens.size(), marks);
    }
}

} // namespace

void rewriteDateLiterals(Tokens &tokens, RewriteContext &context) {
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        // Only a terminated string with a slash that parses as day/month/year is a candidate. No
        // other literal is ever rewritten.
        if (token.kind == TokenKind::String && !token.unterminated && token.text.contains(u'/') &&
            parseDayMonthYear(token.value()))
            candidates.append(i);
    }
    const qsizetype first = nextSignificant(tokens, 0);
    const bool defines = first >= 0 && isAnyKeyword(tokens[first], {"CREATE", "ALTER"});
    // A CREATE or ALTER still goes through noteDefinitions even with no candidates, because later
    // statements depend on the columns it records.
    if (candidates.isEmpty() && !defines)
        return;
    DatePlaces places(tokens, context);
    QHash<qsizetype, ColumnKind> marks;
    if (defines)
        places.noteDefinitions(marks);
    if (candidates.isEmpty())
        return;
    // Marks from INSERT values and column defaults take precedence over ofLiteral's neighbour
    // checks.
    places.markInsertedValues(marks);
    for (const qsizetype index : std::as_const(candidates)) {
        const auto marked = marks.constFind(index);
        const ColumnKind kind = marked != marks.constEnd() ? *marked : places.ofLiteral(index);
        if (kind == ColumnKind::Other)
            continue;
        if (const std::optional<QString> iso =
                isoFromDayMonthYear(tokens[index].value(), kind == ColumnKind::Date)) {
            tokens[index].text = textLiteral(*iso);
            // The rewritten literal no longer carries the national flag.
            tokens[index].national = false;
        }
    }
}

} // namespace vta::sql
