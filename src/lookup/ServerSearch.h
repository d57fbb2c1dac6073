#pragma once

#include <QString>

namespace vta::lookup {

// A statement cut where a new condition goes: before its GROUP BY / ORDER BY tail.
struct StatementParts {
    QString base;
    QString tail; // from GROUP BY or ORDER BY on; empty when there is none
    bool hasWhere = false;
};

// Finds the clauses as keywords of the statement itself: a word inside a text literal, a
// comment or a subquery in parentheses never counts, so text an operator searched for
// before cannot move the cut.
StatementParts splitForCondition(const QString &statement);

struct ServerSearch {
    QString statement;
    QString boxText; // the search box's text as the search read it ("*" became "%")
};

// F5 in a search box: the statement narrowed to rows whose `column` matches `text`, the
// condition joined with " where " or " and ". With `containsMode` the text may appear
// anywhere and its blanks stand for any run of characters ("tor bal" is like
// '%tor%bal%'); otherwise the column begins with the text and "*" stands for any run.
// The pattern is written as a text literal, so a quote in it is only a quote; a NUL, which
// the operator cannot see, is dropped.
ServerSearch serverSearchStatement(const QString &statement, const QString &column, const QString &text,
                                   bool containsMode);

} // namespace vta::lookup
