/*
 * Finds where an expression operand begins and ends on either side of an operator in a lexed
 * statement, and answers questions about what that span holds. operandAfter and operandBefore walk
 * one term at a time. termAfter and termBefore measure each term, using bracket matching and CASE
 * ... END matching. Terms are joined across arithmetic operators, unary signs and COLLATE. The
 * resulting Operand, a half-open token range with flags, goes to the predicates below, which read
 * the const tokens again. Any shape they do not recognise gives an invalid Operand or false rather
 * than a guess.
 */
#include "platform/sqldialect/Operands.h"

#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// Words that end an operand or belong to the statement's grammar, never a term.
bool isGrammarWord(const Token &token) {
    // Matching goes through isAnyKeyword, so NULL, TRUE or a column name are not grammar words and
    // can start a term.
    return isAnyKeyword(token,
                        {"AND",    "OR",    "NOT",     "WHEN",   "THEN",     "ELSE",  "END",    "FROM",
                         "WHERE",  "GROUP", "ORDER",   "BY",     "HAVING",   "UNION", "EXCEPT", "INTERSECT",
                         "SELECT", "SET",   "ON",      "AS",     "ASC",      "DESC",  "IS",     "IN",
                         "LIKE",   "ILIKE", "BETWEEN", "ESCAPE", "COLLATE",  "LIMIT", "OFFSET", "JOIN",
                         "INNER",  "LEFT",  "RIGHT",   "OUTER",  "CROSS",    "FULL",  "INTO",   "VALUES",
                         "EXISTS", "ALL",   "ANY",     "SOME",   "DISTINCT", "TOP",   "INSERT", "UPDATE",
                         "DELETE", "WITH",  "CASE"});
}

// LEFT and RIGHT are both join words and T-SQL functions: followed by "(" they are calls.
bool isCallableWord(const Token &token) {
    // A grammar word such as WHERE followed by "(" is still not a call, so "WHERE (a = 1)" never
    // reads as a function WHERE.
    return isAnyKeyword(token, {"LEFT", "RIGHT"}) || !isGrammarWord(token);
}

// A bracketed or quoted name counts even when its text is a keyword, e.g. [Order].
bool isNameToken(const Token &token) {
    return token.kind == TokenKind::BracketName || token.kind == TokenKind::QuotedName ||
           (token.kind == TokenKind::Word && !isGrammarWord(token));
}

// "||" and the bitwise operators join terms just as "+" does, so "a || b" is one compound operand.
bool isArithmetic(const Token &token) {
    if (token.kind != TokenKind::Operator)
        return false;
    static const QStringList operators = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                          QStringLiteral("/"), QStringLiteral("%"), QStringLiteral("||"),
                                          QStringLiteral("&"), QStringLiteral("|"), QStringLiteral("^")};
    return operators.contains(token.text);
}

// "+" and "-" are both signs and arithmetic; operandBefore tells them apart by what precedes them.
// "~" is only a sign.
bool isSign(const Token &token) {
    return token.kind == TokenKind::Operator &&
           (token.text == QLatin1String("-") || token.text == QLatin1String("+") ||
            token.text == QLatin1String("~"));
}

// The END of the CASE at `caseIndex`, or -1.
qsizetype matchingEnd(const Tokens &tokens, qsizetype caseIndex) {
    // Starting at the CASE itself makes depth 1 there; for "CASE WHEN CASE ... END THEN 1 END" the
    // first END drops depth to 1 and the second to 0, which is returned.
    int depth = 0;
    for (qsizetype i = caseIndex; i < tokens.size(); ++i) {
        if (tokens[i].isKeyword(QLatin1StringView("CASE")))
            ++depth;
        else if (tokens[i].isKeyword(QLatin1StringView("END")) && --depth == 0)
            return i;
    }
    return -1;
}

// The CASE of the END at `endIndex`, or -1.
qsizetype matchingCase(const Tokens &tokens, qsizetype endIndex) {
    // Mirror of matchingEnd, counting END upward and CASE downward while walking back from
    // `endIndex`.
    int depth = 0;
    for (qsizetype i = endIndex; i >= 0; --i) {
        if (tokens[i].isKeyword(QLatin1StringView("END")))
            ++depth;
        else if (tokens[i].isKeyword(QLatin1StringView("CASE")) && --depth == 0)
            return i;
    }
    return -1;
}

// One past the end of the term that starts at `i`, or -1.
qsizetype termAfter(const Tokens &tokens, qsizetype i) {
    const Token &token = tokens[i];
    // Each case returns one past the term's last token, so the caller can look for an operator
    // right after it.
    switch (token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Variable:
        return i + 1;
    case TokenKind::OpenParen: {
        const qsizetype close = matchingClose(tokens, i);
        return close < 0 ? -1 : close + 1;
    }
    case TokenKind::Word:
    case TokenKind::BracketName:
    case TokenKind::QuotedName: {
        if (token.isKeyword(QLatin1StringView("CASE"))) {
            const qsizetype end = matchingEnd(tokens, i);
            return end < 0 ? -1 : end + 1;
        }
        // Only the token straight after the first part decides whether this reads as a call, so
        // "LEFT (" is a call but "LEFT JOIN" gives -1.
        qsizetype next = nextSignificant(tokens, i + 1);
        const bool call = next >= 0 && tokens[next].kind == TokenKind::OpenParen;
        if (token.kind == TokenKind::Word && !(call ? isCallableWord(token) : !isGrammarWord(token)))
            return -1;
        qsizetype end = i + 1;
        // Absorbs ". part" pairs: for "t.c" end moves past c. "t.*" stops at t because "*" is no
        // name token.
        while (next >= 0 && tokens[next].kind == TokenKind::Dot) {
            const qsizetype part = nextSignificant(tokens, next + 1);
            if (part < 0 || !isNameToken(tokens[part]))
                break;
            end = part + 1;
            next = nextSignificant(tokens, end);
        }
        // A dotted name followed by "(" is a qualified call: for "dbo.f(x)" the term runs past
        // ")".
        if (next >= 0 && tokens[next].kind == TokenKind::OpenParen) {
            const qsizetype close = matchingClose(tokens, next);
            return close < 0 ? -1 : close + 1;
        }
        return end;
    }
    default:
        return -1;
    }
}

// The first token of a dotted name that ends at `last`.
qsizetype dottedNameStart(const Tokens &tokens, qsizetype last) {
    // Walks left over ". name" pairs: for a.b.c with `last` at c it steps to b, then to a, and
    // stops when no dot precedes a.
    qsizetype start = last;
    for (;;) {
        const qsizetype dot = previousSignificant(tokens, start);
        if (dot < 0 || tokens[dot].kind != TokenKind::Dot)
            return start;
        const qsizetype part = previousSignificant(tokens, dot);
        if (part < 0 || !isNameToken(tokens[part]))
            return start;
        start = part;
    }
}

// The first token of the term whose last significant token is `last`, or -1.
qsizetype termBefore(const Tokens &tokens, qsizetype last) {
    const Token &token = tokens[last];
    switch (token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Variable:
        return last;
    case TokenKind::CloseParen: {
        const qsizetype open = matchingOpen(tokens, last);
        if (open < 0)
            return -1;
        // A name or callable word right before "(" makes the group a call, and the term starts at
        // that name's first dotted part. After IN or another grammar word the group stands alone
        // and starts at "(".
        const qsizetype name = previousSignificant(tokens, open);
        if (name >= 0 &&
            (tokens[name].kind == TokenKind::BracketName || tokens[name].kind == TokenKind::QuotedName ||
             (tokens[name].kind == TokenKind::Word && isCallableWord(tokens[name]))))
            return dottedNameStart(tokens, name);
        return open;
    }
    case TokenKind::Word:
        // A CASE ... END term starts at its CASE, or is -1 when no CASE matches.
        if (token.isKeyword(QLatin1StringView("END")))
            return matchingCase(tokens, last);
        return isGrammarWord(token) ? -1 : dottedNameStart(tokens, last);
    case TokenKind::BracketName:
    case TokenKind::QuotedName:
        return dottedNameStart(tokens, last);
    default:
        return -1;
    }
}

// Whether a token can close a term; operandBefore uses it to decide that the "-" in "a - b" is
// binary and the one in "= -b" is a sign.
bool endsTerm(const Token &token) {
    switch (token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Variable:
    case TokenKind::CloseParen:
    case TokenKind::BracketName:
    case TokenKind::QuotedName:
        return true;
    case TokenKind::Word:
        return token.isKeyword(QLatin1StringView("END")) || !isGrammarWord(token);
    default:
        return false;
    }
}

QString lowerName(const Token &token) {
    return token.value().toLower();
}

bool isTextFunction(const QString &name) {
    static const QStringList names = {
        QStringLiteral("ltrim"),   QStringLiteral("rtrim"),     QStringLiteral("trim"),
        QStringLiteral("upper"),   QStringLiteral("lower"),     QStringLiteral("substring"),
        QStringLiteral("substr"),  QStringLiteral("left"),      QStringLiteral("right"),
        QStringLiteral("replace"), QStringLiteral("replicate"), QStringLiteral("space"),
        QStringLiteral("reverse"), QStringLiteral("concat"),    QStringLiteral("char"),
        QStringLiteral("nchar"),   QStringLiteral("stuff"),     QStringLiteral("str")};
    return names.contains(name);
}

bool isTextType(const Token &token) {
    return isAnyKeyword(token, {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "TEXT", "NTEXT"});
}

// CAST(x AS varchar(n)) and the like, with `open` the "(" of the cast.
bool castsToText(const Tokens &tokens, qsizetype open, qsizetype close) {
    // Parentheses nested inside the cast are skipped, so in CAST(CAST(x AS int) AS varchar) only
    // the outer AS, at depth 0, decides.
    int depth = 0;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (tokens[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (tokens[i].kind == TokenKind::CloseParen)
            --depth;
        else if (depth == 0 && tokens[i].isKeyword(QLatin1StringView("AS")))
            return isTextType(tokens[nextSignificant(tokens, i + 1)]);
    }
    return false;
}

// Whether the call whose name is at `name` spans exactly [name, end).
bool isCallSpanning(const Tokens &tokens, qsizetype name, qsizetype end, QLatin1StringView function) {
    // The function name is compared in lower case, so RTRIM, RTrim and rtrim all match.
    if (name < 0 || !tokens[name].isName() || lowerName(tokens[name]) != function)
        return false;
    const qsizetype open = nextSignificant(tokens, name + 1);
    // The ")" must be the operand's last token, so "rtrim(a) + b" or a call followed by COLLATE
    // never spans.
    return open >= 0 && tokens[open].kind == TokenKind::OpenParen && matchingClose(tokens, open) == end - 1;
}

} // namespace

Operand operandAfter(const Tokens &tokens, qsizetype from) {
    Operand operand;
    qsizetype i = nextSignificant(tokens, from);
    if (i < 0)
        return {};
    // On any failure the whole result is the default Operand, never a partial range.
    operand.begin = i;
    for (;;) {
        // Leading signs are skipped and make the operand compound; "-a" begins at "-".
        while (i >= 0 && isSign(tokens[i])) {
            operand.compound = true;
            i = nextSignificant(tokens, i + 1);
        }
        if (i < 0)
            return {};
        const qsizetype end = termAfter(tokens, i);
        if (end < 0)
            return {};
        operand.end = end;
        qsizetype next = nextSignificant(tokens, end);
        // COLLATE and its name extend the current term, and the flag is set when any term carries
        // one. A COLLATE without a name gives no operand.
        if (next >= 0 && tokens[next].isKeyword(QLatin1StringView("COLLATE"))) {
            const qsizetype name = nextSignificant(tokens, next + 1);
            if (name < 0 || !tokens[name].isName())
                return {};
            operand.end = name + 1;
            operand.explicitCollation = true;
            next = nextSignificant(tokens, name + 1);
        }
        // The loop continues only across an arithmetic operator. For "a.b + 1 AND" it reads a.b,
        // then 1, and stops at AND with end just past 1.
        if (next < 0 || !isArithmetic(tokens[next]))
            return operand;
        operand.compound = true;
        i = nextSignificant(tokens, next + 1);
    }
}

Operand operandBefore(const Tokens &tokens, qsizetype before) {
    Operand operand;
    qsizetype last = previousSignificant(tokens, before);
    if (last < 0)
        return {};
    // End is fixed from the start; the loop only moves `begin` leftward.
    operand.end = last + 1;
    for (;;) {
        const qsizetype collate = previousSignificant(tokens, last);
        // A trailing "COLLATE name" is stepped over before the term itself is measured.
        if (tokens[last].isName() && collate >= 0 &&
            tokens[collate].isKeyword(QLatin1StringView("COLLATE"))) {
            operand.explicitCollation = true;
            last = previousSignificant(tokens, collate);
            if (last < 0)
                return {};
        }
        const qsizetype first = termBefore(tokens, last);
        if (first < 0)
            return {};
        operand.begin = first;
        const qsizetype op = previousSignificant(tokens, first);
        if (op < 0 || !(isArithmetic(tokens[op]) || isSign(tokens[op])))
            return operand;
        operand.compound = true;
        const qsizetype previous = previousSignificant(tokens, op);
        // With a term before it, an arithmetic operator is binary and the walk continues; "a - x"
        // spans both terms.
        if (previous >= 0 && endsTerm(tokens[previous]) && isArithmetic(tokens[op])) {
            last = previous;
            continue;
        }
        // a sign in front of the operand
        operand.begin = op;
        return operand;
    }
}

bool isBareColumn(const Tokens &tokens, const Operand &operand) {
    if (!operand.valid() || operand.compound || operand.explicitCollation)
        return false;
    const Token &first = tokens[operand.begin];
    // These literal words pass isNameToken, because they are no grammar words, so they are
    // rejected here.
    if (!isNameToken(first) ||
        isAnyKeyword(first, {"NULL", "TRUE", "FALSE", "CURRENT_TIMESTAMP", "CURRENT_DATE", "DEFAULT"}))
        return false;
    // Any "(" or other non-name token inside the range rules out a call, so t.c passes and len(c)
    // does not.
    for (qsizetype i = operand.begin; i < operand.end; ++i) {
        const Token &token = tokens[i];
        if (token.isSignificant() && token.kind != TokenKind::Dot && !isNameToken(token))
            return false;
    }
    return true;
}

bool isTextLiteral(const Tokens &tokens, const Operand &operand) {
    return operand.valid() && !operand.compound && !operand.explicitCollation &&
           tokens[operand.begin].kind == TokenKind::String && operand.end == operand.begin + 1;
}

bool isVisiblyText(const Tokens &tokens, const Operand &operand) {
    if (!operand.valid())
        return false;
    // Only the operand's own level is read: CASE ... END and parenthesised groups are jumped over
    // whole, so a string inside them does not count.
    for (qsizetype i = operand.begin; i < operand.end; ++i) {
        const Token &token = tokens[i];
        if (token.kind == TokenKind::String)
            return true;
        if (token.isKeyword(QLatin1StringView("CASE"))) { // its results may be anything
            i = matchingEnd(tokens, i);
            if (i < 0)
                return false;
            continue;
        }
        if (token.kind == TokenKind::OpenParen) {
            const qsizetype close = matchingClose(tokens, i);
            if (close < 0)
                return false;
            i = close;
            continue;
        }
        // Names not followed by "(" inside the operand are columns and say nothing about the type.
        if (!token.isName())
            continue;
        const qsizetype open = nextSignificant(tokens, i + 1);
        if (open < 0 || open >= operand.end || tokens[open].kind != TokenKind::OpenParen)
            continue;
        const qsizetype close = matchingClose(tokens, open);
        if (close < 0)
            return false;
        // A string among another function's arguments is skipped with the call, so coalesce(a,
        // 'x') is not visibly text.
        if (isTextFunction(lowerName(token)) ||
            (token.isKeyword(QLatin1StringView("CAST")) && castsToText(tokens, open, close)))
            return true;
        i = close;
    }
    return false;
}

bool isVisiblyNotText(const Tokens &tokens, const Operand &operand) {
    if (!operand.valid() || operand.compound || operand.explicitCollation)
        return false;
    const Token &first = tokens[operand.begin];
    // A lone number qualifies; "-1" is compound and was rejected above.
    if (first.kind == TokenKind::Number)
        return operand.end == operand.begin + 1;
    static const QStringList numeric = {
        QStringLiteral("len"),    QStringLiteral("charindex"), QStringLiteral("count"),
        QStringLiteral("sum"),    QStringLiteral("avg"),       QStringLiteral("year"),
        QStringLiteral("month"),  QStringLiteral("day"),       QStringLiteral("abs"),
        QStringLiteral("round"),  QStringLiteral("datediff"),  QStringLiteral("datepart"),
        QStringLiteral("getdate")};
    if (!first.isName() || !numeric.contains(lowerName(first)))
        return false;
    // The numeric call must fill the operand: "len(c)" qualifies, "len(c) + 1" is compound and
    // does not.
    const qsizetype open = nextSignificant(tokens, operand.begin + 1);
    return open >= 0 && tokens[open].kind == TokenKind::OpenParen &&
           matchingClose(tokens, open) == operand.end - 1;
}

bool isRightTrimmed(const Tokens &tokens, const Operand &operand) {
    if (!operand.valid() || operand.compound)
        return false;
    if (isCallSpanning(tokens, operand.begin, operand.end, QLatin1StringView("rtrim")))
        return true;
    if (!isCallSpanning(tokens, operand.begin, operand.end, QLatin1StringView("ltrim")))
        return false;
    const qsizetype open = nextSignificant(tokens, operand.begin + 1);
    // The LTRIM argument runs from the first significant token after "(" to the last before ")",
    // and must itself be one RTRIM call.
    const qsizetype inner = nextSignificant(tokens, open + 1);
    const qsizetype close = matchingClose(tokens, open);
    const qsizetype innerEnd = previousSignificant(tokens, close) + 1;
    return isCallSpanning(tokens, inner, innerEnd, QLatin1StringView("rtrim"));
}

Operand trimmedColumn(const Tokens &tokens, const Operand &operand) {
    if (!operand.valid() || operand.compound || operand.explicitCollation)
        return {};
    Operand inner = operand;
    // At most two nested trims are peeled: for LTRIM(RTRIM(t.c)) level 0 yields RTRIM(t.c), which
    // is no bare column, and level 1 yields t.c. A third trim gives an invalid Operand.
    for (int level = 0; level < 2; ++level) {
        if (!isCallSpanning(tokens, inner.begin, inner.end, QLatin1StringView("ltrim")) &&
            !isCallSpanning(tokens, inner.begin, inner.end, QLatin1StringView("rtrim")))
            break;
        const qsizetype open = nextSignificant(tokens, inner.begin + 1);
        const qsizetype close = matchingClose(tokens, open);
        const Operand argument = operandAfter(tokens, open + 1);
        // The argument must reach ")" exactly, so LTRIM(c, 'x') stops at the comma and is
        // rejected.
        if (!argument.valid() || nextSignificant(tokens, argument.end) != close)
            return {};
        inner = argument;
        if (isBareColumn(tokens, inner))
            return inner;
    }
    return {};
}

} // namespace vta::sql
