#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

#include <algorithm>

// SQL Server's "+" joins texts; the targets' "+" only adds numbers and "||" joins texts.
// Which one a "+" means depends on the operands' types, which only the schema knows,
// so the rule is read from the operands as written:
//  - a chain a + b + c (operands joined by "+" at one level) joins texts when one of
//    its operands is a string literal or a call that gives text (LTRIM, RTRIM, UPPER,
//    SUBSTRING, LEFT, RIGHT, REPLACE, CONVERT/CAST to a text type, ISNULL/COALESCE of
//    a text, a CASE giving a literal text, or a parenthesised text chain), and none of
//    its operands is a number literal (SQL Server would convert the text to a number);
//  - then every "+" of the chain becomes "||".
// The limits: col1 + col2 of two text columns, with no text operand in sight, stays "+";
// and a number column plus a quoted number ('1') would join as text, which the program
// never writes (its numbers travel unquoted).
namespace vta::sql {

namespace {

bool isTerminatorKeyword(const Token &token) {
    return isAnyKeyword(token, {"SELECT",   "FROM",   "WHERE",   "AND",   "OR",     "NOT",       "AS",
                                "ON",       "JOIN",   "INNER",   "OUTER", "CROSS",  "FULL",      "GROUP",
                                "ORDER",    "BY",     "HAVING",  "UNION", "EXCEPT", "INTERSECT", "ALL",
                                "DISTINCT", "TOP",    "PERCENT", "INTO",  "VALUES", "SET",       "UPDATE",
                                "DELETE",   "INSERT", "LIKE",    "IN",    "IS",     "BETWEEN",   "EXISTS",
                                "THEN",     "ELSE",   "WHEN",    "END",   "ASC",    "DESC",      "WITH",
                                "COLLATE",  "ESCAPE", "LIMIT",   "OVER",  "CASE"});
}

bool isTextFunction(const Token &name) {
    return isAnyKeyword(name, {"LTRIM", "RTRIM", "TRIM",    "UPPER",  "LOWER",     "SUBSTRING", "SUBSTR",
                               "LEFT",  "RIGHT", "REPLACE", "STR",    "SPACE",     "REPLICATE", "CHAR",
                               "NCHAR", "STUFF", "REVERSE", "CONCAT", "QUOTENAME", "FORMAT"});
}

bool isTextType(const Token &type) {
    return isAnyKeyword(type, {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT", "SYSNAME"});
}

bool isPassThroughFunction(const Token &name) {
    return isAnyKeyword(name, {"ISNULL", "COALESCE", "NULLIF", "IIF", "MAX", "MIN"});
}

struct Edit {
    qsizetype position;
    QString text; // replaces the token at position, or is inserted when insert is set
    bool insert;
};

struct Term {
    qsizetype begin = -1;
    qsizetype end = -1; // after the last token
    int atoms = 0;
    bool text = false;
    bool number = false;
};

struct RegionSummary {
    int units = 0;     // expressions at the region's top level
    int textUnits = 0; // of which give text
};

class ConcatenationScanner {
public:
    explicit ConcatenationScanner(const Tokens &tokens)
        : m_tokens(tokens) {}

    RegionSummary scanRegion(qsizetype begin, qsizetype end);
    QList<Edit> edits;

private:
    struct Chain {
        QList<Term> terms;
        QList<qsizetype> pluses;
    };

    // Reads one operand at `i`; returns the index after it, or -1 when `i` starts none.
    qsizetype readAtom(qsizetype i, qsizetype end, bool &text, bool &number);
    void flush(Chain &chain, Term &term, RegionSummary &summary);

    const Tokens &m_tokens;
};

qsizetype ConcatenationScanner::readAtom(qsizetype i, qsizetype end, bool &text, bool &number) {
    const Token &token = m_tokens[i];
    text = false;
    number = false;
    switch (token.kind) {
    case TokenKind::String:
        text = true;
        return i + 1;
    case TokenKind::Number:
        number = true;
        return i + 1;
    case TokenKind::Variable:
        return i + 1;
    case TokenKind::OpenParen: {
        const qsizetype close = matchingClose(m_tokens, i);
        if (close < 0 || close >= end)
            return -1;
        const RegionSummary inner = scanRegion(i + 1, close);
        text = inner.units == 1 && inner.textUnits == 1;
        return close + 1;
    }
    default:
        break;
    }
    if (token.isKeyword(QLatin1StringView("CASE"))) {
        int depth = 0;
        for (qsizetype k = i; k < end; ++k) {
            const Token &t = m_tokens[k];
            if (t.isKeyword(QLatin1StringView("CASE")))
                ++depth;
            else if (t.isKeyword(QLatin1StringView("END")) && --depth == 0) {
                scanRegion(i + 1, k);
                return k + 1;
            } else if (isAnyKeyword(t, {"THEN", "ELSE"})) {
                const qsizetype value = nextSignificant(m_tokens, k + 1);
                if (value >= 0 && m_tokens[value].kind == TokenKind::String)
                    text = true;
            }
        }
        return -1;
    }
    if (!token.isName() || isTerminatorKeyword(token))
        return -1;
    // a dotted name, possibly called
    qsizetype last = i;
    while (last + 2 < end && m_tokens[last + 1].kind == TokenKind::Dot && m_tokens[last + 2].isName())
        last += 2;
    const qsizetype open = nextSignificant(m_tokens, last + 1);
    if (open < 0 || open >= end || m_tokens[open].kind != TokenKind::OpenParen)
        return last + 1;
    const qsizetype close = matchingClose(m_tokens, open);
    if (close < 0 || close >= end)
        return -1;
    const Token &name = m_tokens[last];
    const RegionSummary arguments = scanRegion(open + 1, close);
    if (isTextFunction(name)) {
        text = true;
    } else if (isPassThroughFunction(name)) {
        text = arguments.textUnits > 0;
    } else if (name.isKeyword(QLatin1StringView("CONVERT"))) {
        const qsizetype type = nextSignificant(m_tokens, open + 1);
        text = type >= 0 && isTextType(m_tokens[type]);
    } else if (name.isKeyword(QLatin1StringView("CAST"))) {
        for (qsizetype k = open + 1; k < close; ++k) {
            if (m_tokens[k].isKeyword(QLatin1StringView("AS"))) {
                const qsizetype type = nextSignificant(m_tokens, k + 1);
                text = type >= 0 && isTextType(m_tokens[type]);
            }
        }
    }
    return close + 1;
}

void ConcatenationScanner::flush(Chain &chain, Term &term, RegionSummary &summary) {
    if (term.atoms > 0)
        chain.terms.append(term);
    term = {};
    if (chain.terms.isEmpty()) {
        chain = {};
        return;
    }
    ++summary.units;
    const bool anyText =
        std::any_of(chain.terms.begin(), chain.terms.end(), [](const Term &t) { return t.text; });
    const bool anyNumber =
        std::any_of(chain.terms.begin(), chain.terms.end(), [](const Term &t) { return t.number; });
    if (anyText && !anyNumber) {
        ++summary.textUnits;
        if (chain.terms.size() > 1) {
            for (qsizetype plus : chain.pluses)
                edits.append({plus, QStringLiteral("||"), false});
            // "||" binds tighter than "*" on the targets: keep a product together
            for (const Term &t : chain.terms) {
                if (t.atoms > 1) {
                    edits.append({t.end, QStringLiteral(")"), true});
                    edits.append({t.begin, QStringLiteral("("), true});
                }
            }
        }
    }
    chain = {};
}

RegionSummary ConcatenationScanner::scanRegion(qsizetype begin, qsizetype end) {
    RegionSummary summary;
    Chain chain;
    Term term;
    bool expectOperand = true;
    qsizetype i = begin;
    while (i < end) {
        const Token &token = m_tokens[i];
        if (!token.isSignificant()) {
            ++i;
            continue;
        }
        if (token.kind == TokenKind::Operator && token.text == QLatin1String("+") && term.atoms > 0 &&
            !expectOperand) {
            chain.terms.append(term);
            chain.pluses.append(i);
            term = {};
            expectOperand = true;
            ++i;
            continue;
        }
        if (token.kind == TokenKind::Operator && QStringView(u"*/%").contains(token.text) && term.atoms > 0 &&
            !expectOperand) {
            expectOperand = true;
            term.text = false;
            term.number = false;
            ++i;
            continue;
        }
        bool text = false;
        bool number = false;
        const qsizetype after = readAtom(i, end, text, number);
        if (after < 0) {
            // anything else ends the expression; parentheses below it are scanned alone
            flush(chain, term, summary);
            expectOperand = true;
            if (token.kind == TokenKind::OpenParen) {
                const qsizetype close = matchingClose(m_tokens, i);
                if (close > i && close < end) {
                    scanRegion(i + 1, close);
                    i = close + 1;
                    continue;
                }
            }
            ++i;
            continue;
        }
        if (!expectOperand)
            flush(chain, term, summary); // two operands side by side: a new expression
        if (term.atoms == 0) {
            term.begin = i;
            term.text = text;
            term.number = number;
        }
        ++term.atoms;
        term.end = after;
        expectOperand = false;
        i = after;
    }
    flush(chain, term, summary);
    return summary;
}

} // namespace

void rewriteConcatenation(Tokens &tokens) {
    ConcatenationScanner scanner(tokens);
    scanner.scanRegion(0, tokens.size());
    QList<Edit> edits = scanner.edits;
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit &a, const Edit &b) { return a.position > b.position; });
    for (const Edit &edit : edits) {
        if (edit.insert)
            tokens.insert(edit.position, makeToken(edit.text == QLatin1String("(") ? TokenKind::OpenParen
                                                                                   : TokenKind::CloseParen,
                                                   edit.text));
        else
            tokens[edit.position] = makeToken(TokenKind::Operator, edit.text);
    }
}

} // namespace vta::sql
