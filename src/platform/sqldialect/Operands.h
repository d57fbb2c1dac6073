#pragma once

#include "platform/sqldialect/SqlLexer.h"

// Where the operands of a comparison, LIKE or BETWEEN begin and end in a statement's
// tokens: a chain of terms joined by arithmetic or concatenation operators, each term a
// literal, a number, a (dotted) name, a call, a parenthesised group or CASE ... END,
// possibly with a COLLATE after it. Enough of T-SQL's grammar for the expressions the
// program writes; anything else is not an operand, and the caller leaves it alone.
namespace vta::sql {

struct Operand {
    qsizetype begin = -1; // first significant token
    qsizetype end = -1;   // one past the last significant token
    bool explicitCollation = false;
    bool compound = false; // more than one term, or a unary sign

    bool valid() const { return begin >= 0 && end > begin; }
};

// The operand that starts at the first significant token at or after `from`.
Operand operandAfter(const Tokens &tokens, qsizetype from);
// The operand that ends right before the significant token at `before` (an operator).
Operand operandBefore(const Tokens &tokens, qsizetype before);

// One name, dotted or not: a column, never a call, a keyword or a literal.
bool isBareColumn(const Tokens &tokens, const Operand &operand);
// A single string literal.
bool isTextLiteral(const Tokens &tokens, const Operand &operand);
// Text whatever the columns are: holds a string literal, a call of a text function or a
// cast to a text type at its own level.
bool isVisiblyText(const Tokens &tokens, const Operand &operand);
// A number, or a call of a function that gives a number or a date (LEN, COUNT, YEAR ...).
bool isVisiblyNotText(const Tokens &tokens, const Operand &operand);
// A call of RTRIM, or LTRIM(RTRIM(...)): its trailing blanks are gone already.
bool isRightTrimmed(const Tokens &tokens, const Operand &operand);

// The column of LTRIM(c), RTRIM(c), LTRIM(RTRIM(c)) or RTRIM(LTRIM(c)), c a bare column;
// invalid for anything else.
Operand trimmedColumn(const Tokens &tokens, const Operand &operand);

} // namespace vta::sql
