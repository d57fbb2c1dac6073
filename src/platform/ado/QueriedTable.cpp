/*
 * Decides whether the query of a batch reads the rows of one table one for one, and maps its
 * result columns back to that table's columns. queriedTable tokenizes the batch and splits it into
 * statements. It skips ignored and transaction statements, reads the first query, and gives up at
 * any other statement. readQuery accepts only SELECT [ALL] [TOP ...] list FROM [db.][dbo.]table
 * [alias] [hints], followed by nothing or by WHERE, ORDER or OPTION. It rejects DISTINCT and,
 * outside parentheses, joins, set operators, grouping and INTO. readItem classifies each item of
 * the select list. basePositions then checks that shape against the table's real columns and the
 * names the result came back with.
 */
#include "platform/ado/QueriedTable.h"

#include "platform/sqldialect/BatchSplitter.h"
#include "platform/sqldialect/StatementKinds.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::ado {

namespace {

using sql::isAnyKeyword;
using sql::Token;
using sql::TokenKind;
using sql::Tokens;

// Only tokens that isSignificant accepts are kept, so neighbouring indexes in readQuery and
// readItem are neighbouring words of the SQL.
Tokens significantOnly(const Tokens &tokens) {
    Tokens out;
    out.reserve(tokens.size());
    for (const Token &token : tokens) {
        if (token.isSignificant())
            out.append(token);
    }
    return out;
}

// An index outside the tokens gives false, so callers can probe i + 1 without their own bounds
// check.
bool isKeyword(const Tokens &s, qsizetype i, const char *word) {
    return i >= 0 && i < s.size() && s[i].isKeyword(QLatin1StringView(word));
}

bool isStar(const Token &token) {
    return token.kind == TokenKind::Operator && token.text == QLatin1String("*");
}

// Words that, outside parentheses, show the rows come from more than one table or are
// not the table's rows one for one.
bool makesReadOnly(const Token &token) {
    return isAnyKeyword(token, {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "APPLY", "PIVOT",
                                "UNPIVOT", "UNION", "EXCEPT", "INTERSECT", "GROUP", "HAVING", "INTO", "FOR",
                                "COMPUTE"});
}

// Words that follow the table and are no alias.
bool isClauseWord(const Token &token) {
    return makesReadOnly(token) || isAnyKeyword(token, {"WHERE", "ORDER", "WITH", "OPTION"});
}

// The index after the ")" closing the "(" at `open`, or -1.
qsizetype afterGroup(const Tokens &s, qsizetype open) {
    // An unmatched "(" gives -1, which callers test as i < 0 before going on.
    const qsizetype close = sql::matchingClose(s, open);
    return close < 0 ? -1 : close + 1;
}

// Names joined by dots: "a", "a.b", "a..c" (an empty part for the omitted owner).
QStringList dottedNames(const Tokens &s, qsizetype &i) {
    // Advances i past what it consumed. "db..t" gives ["db", "", "t"], and a dot followed by no
    // name gives an empty list, which rejects the query.
    QStringList parts;
    if (i >= s.size() || !s[i].isName())
        return parts;
    parts.append(s[i++].value());
    while (i < s.size() && s[i].kind == TokenKind::Dot) {
        ++i;
        // A dot right after a dot records the omitted part and loops back. For "a..c": "a", then
        // "", then the loop meets the second dot and takes "c".
        if (i < s.size() && s[i].kind == TokenKind::Dot) {
            parts.append(QString());
            continue;
        }
        if (i >= s.size() || !s[i].isName())
            return {};
        parts.append(s[i++].value());
    }
    return parts;
}

bool namesTable(const QString &qualifier, const QueriedTable &queried, const QString &alias) {
    // Without an alias only the table name qualifies a column; with one, only the alias does. Both
    // compare without regard to case.
    return qualifier.compare(alias.isEmpty() ? queried.table : alias, Qt::CaseInsensitive) == 0;
}

// One item of the select list (significant tokens): "*", "q.*", "[q.]col [[AS] name]",
// "name = [q.]col", or an expression. False when it stands for columns of another table.
bool readItem(const Tokens &p, const QueriedTable &queried, const QString &alias, SelectedItem *item) {
    if (p.size() == 1 && isStar(p[0])) {
        item->allColumns = true;
        return true;
    }
    // "q.*" counts as all columns, but when q is another table the whole query is rejected.
    if (p.size() >= 3 && isStar(p.last()) && p[p.size() - 2].kind == TokenKind::Dot) {
        item->allColumns = true;
        return p[p.size() - 3].isName() && namesTable(p[p.size() - 3].value(), queried, alias);
    }
    qsizetype begin = 0;
    qsizetype end = p.size();
    QString outputName;
    // The "name = col" form: the output name comes first and the column reference starts after the
    // "=".
    if (p.size() >= 3 && p[0].isName() && p[1].kind == TokenKind::Operator &&
        p[1].text == QLatin1String("=")) {
        outputName = p[0].value();
        begin = 2;
    } else if (p.size() >= 3 && p.last().isName() && isKeyword(p, p.size() - 2, "AS")) {
        outputName = p.last().value();
        end = p.size() - 2;
    } else if (p.size() >= 2 && p.last().isName() && p[p.size() - 2].kind != TokenKind::Dot) {
        outputName = p.last().value();
        end = p.size() - 1;
    }
    // a column reference: names joined by single dots, nothing else
    QStringList parts;
    // A column reference alternates names at even offsets and dots at odd ones. Anything else is
    // an expression, accepted with an empty column, meaning no base column.
    for (qsizetype i = begin; i < end; ++i) {
        const bool namePlace = (i - begin) % 2 == 0;
        if (namePlace ? !p[i].isName() : p[i].kind != TokenKind::Dot)
            return true; // an expression
        if (namePlace)
            parts.append(p[i].value());
    }
    // An even span ends in a dot, as in "t.", so it is no column reference.
    if (parts.isEmpty() || (end - begin) % 2 == 0)
        return true;
    // A column qualified by another table is kept as an expression with no base column, not a
    // rejection. Only the qualifier just before the column is checked.
    if (parts.size() >= 2 && !namesTable(parts[parts.size() - 2], queried, alias))
        return true;
    item->column = parts.last();
    item->outputName = outputName.isEmpty() ? item->column : outputName;
    return true;
}

std::optional<QueriedTable> readQuery(const Tokens &s) {
    qsizetype i = 0;
    if (!isKeyword(s, i, "SELECT"))
        return std::nullopt;
    ++i;
    // ALL changes nothing; DISTINCT folds rows together, so its rows are not the table's rows one
    // for one.
    if (isKeyword(s, i, "ALL"))
        ++i;
    if (isKeyword(s, i, "DISTINCT"))
        return std::nullopt;
    // TOP takes either a parenthesised group or a number, optionally followed by PERCENT and WITH
    // TIES; any other form rejects the query.
    if (isKeyword(s, i, "TOP")) {
        ++i;
        if (i < s.size() && s[i].kind == TokenKind::OpenParen)
            i = afterGroup(s, i);
        else if (i < s.size() && s[i].kind == TokenKind::Number)
            ++i;
        else
            return std::nullopt;
        if (i < 0)
            return std::nullopt;
        if (isKeyword(s, i, "PERCENT"))
            ++i;
        if (isKeyword(s, i, "WITH") && isKeyword(s, i + 1, "TIES"))
            i += 2;
    }
    const qsizetype listBegin = i;
    qsizetype from = -1;
    int depth = 0;
    // Depth tracks parentheses, so a FROM or JOIN inside a subquery of the select list is passed
    // over. Only top-level words end or reject the list.
    for (; i < s.size(); ++i) {
        if (s[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (s[i].kind == TokenKind::CloseParen)
            --depth;
        else if (depth == 0 && s[i].isKeyword(QLatin1StringView("FROM"))) {
            from = i;
            break;
        } else if (depth == 0 && makesReadOnly(s[i]))
            return std::nullopt;
    }
    if (from < 0)
        return std::nullopt;

    QueriedTable queried;
    i = from + 1;
    const QStringList parts = dottedNames(s, i);
    // Four parts (server.db.owner.table), an empty table part or a name starting with "#" reject
    // the query.
    if (parts.isEmpty() || parts.size() > 3 || parts.last().isEmpty() || parts.last().startsWith(u'#'))
        return std::nullopt; // a derived table, a table variable or a temporary table
    // An owner part must be empty ("db..t") or dbo, compared without regard to case.
    if (parts.size() >= 2 && !parts[parts.size() - 2].isEmpty() &&
        parts[parts.size() - 2].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    queried.table = parts.last();
    // With three parts the first one names the database, as in "db.dbo.t".
    if (parts.size() == 3)
        queried.database = parts.first();

    QString alias;
    // AS must be followed by a name to be taken as the alias.
    if (isKeyword(s, i, "AS")) {
        if (i + 1 >= s.size() || !s[i + 1].isName())
            return std::nullopt;
        alias = s[i + 1].value();
        i += 2;
    } else if (i < s.size() && s[i].isName() && !isClauseWord(s[i])) {
        alias = s[i++].value();
    }
    // table hints: WITH (NOLOCK) or the older (nolock)
    if (isKeyword(s, i, "WITH") && i + 1 < s.size() && s[i + 1].kind == TokenKind::OpenParen)
        i = afterGroup(s, i + 1);
    else if (i < s.size() && s[i].kind == TokenKind::OpenParen)
        i = afterGroup(s, i);
    // An unmatched "(" in a table hint rejects the query.
    if (i < 0)
        return std::nullopt;
    // After the table, its alias and hints, only the end, WHERE, ORDER or OPTION may follow; a
    // comma or a second name means a second table.
    if (i < s.size() && !isAnyKeyword(s[i], {"WHERE", "ORDER", "OPTION"}))
        return std::nullopt; // a second table, a join ...
    // The rest is scanned at depth 0 for words like UNION or GROUP; subqueries inside WHERE are
    // allowed because they sit inside parentheses.
    depth = 0;
    for (; i < s.size(); ++i) {
        if (s[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (s[i].kind == TokenKind::CloseParen)
            --depth;
        else if (depth == 0 && makesReadOnly(s[i]))
            return std::nullopt;
    }

    // The select list runs from after SELECT/TOP up to FROM; one item that names another table's
    // "*" rejects everything.
    for (const Tokens &piece : sql::splitAtCommas(s, listBegin, from)) {
        SelectedItem item;
        if (!readItem(piece, queried, alias, &item))
            return std::nullopt;
        queried.items.append(item);
    }
    return queried;
}

} // namespace

std::optional<QueriedTable> queriedTable(const QString &tsql) {
    return queriedTable(sql::tokenize(tsql));
}

std::optional<QueriedTable> queriedTable(const sql::Tokens &batch) {
    // The first query statement decides. Any other statement before it returns nothing, and a
    // batch with no query returns nothing.
    for (const sql::StatementTokens &statement : sql::splitBatch(batch)) {
        switch (sql::classifyStatement(statement.tokens)) {
        case sql::StatementKind::Ignored:
        case sql::StatementKind::BeginTransaction:
        case sql::StatementKind::CommitTransaction:
        case sql::StatementKind::RollbackTransaction:
            continue;
        case sql::StatementKind::Query:
            return readQuery(significantOnly(statement.tokens));
        case sql::StatementKind::Other:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// "*" expands to every table column in order; each other item gets the first column matching
// without regard to case, or -1. For table (id, name) and "SELECT *, name AS n FROM t", positions
// are [0, 1, 1] and the expected names are [id, name, n].
QList<qsizetype> basePositions(const QueriedTable &queried, const QStringList &tableColumns,
                               const QStringList &resultNames) {
    QList<qsizetype> positions;
    QStringList expectedNames;
    for (const SelectedItem &item : queried.items) {
        if (item.allColumns) {
            for (qsizetype k = 0; k < tableColumns.size(); ++k)
                positions.append(k);
            expectedNames += tableColumns;
            continue;
        }
        qsizetype found = -1;
        // An item with an empty column, which is an expression, is never matched and stays at -1.
        for (qsizetype k = 0; k < tableColumns.size() && found < 0 && !item.column.isEmpty(); ++k) {
            if (tableColumns.at(k).compare(item.column, Qt::CaseInsensitive) == 0)
                found = k;
        }
        positions.append(found);
        expectedNames.append(found < 0 ? QString() : item.outputName);
    }
    // A count that differs from the result's, for example a star expanded over a column list the
    // server did not return, gives an empty list.
    if (positions.size() != resultNames.size())
        return {};
    // Items with no base column have an empty expected name and are not compared; any other
    // mismatch fails the whole mapping.
    for (qsizetype i = 0; i < positions.size(); ++i) {
        // names mostly come back as written: the exact test first, being far cheaper
        if (!expectedNames[i].isEmpty() && expectedNames[i] != resultNames[i] &&
            expectedNames[i].compare(resultNames[i], Qt::CaseInsensitive) != 0)
            return {};
    }
    return positions;
}

QStringList baseColumns(const QueriedTable &queried, const QStringList &tableColumns,
                        const QStringList &resultNames) {
    // Keeps the result's order, with an empty text for a column with no base column; the list is
    // empty when basePositions failed.
    QStringList columns;
    for (const qsizetype position : basePositions(queried, tableColumns, resultNames))
        columns.append(position < 0 ? QString() : tableColumns.at(position));
    return columns;
}

} // namespace vta::ado
