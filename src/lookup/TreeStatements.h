#pragma once

#include <QString>

// The statements of the tree lookup: the one that reads the article families with each
// family's parent, and the narrowing a search in the tree window adds to a statement.
namespace vta::lookup {

// The families with, as a third column "relative", the greatest smaller family code that is
// shorter than each one: its parent (Null for a top family). Families with an empty code
// are left out. "@Admin_" is the owner marker the data layer resolves.
QString familiesTreeStatement();

// Whether the statement reads the article families (and so is shown by relatives).
bool readsFamilies(const QString &statement);

// `statement` narrowed to the rows whose Descripcion contains `text`: the condition goes
// before the statement's ORDER BY tail, joined with " and " when the statement already has
// a WHERE, else with " where ". The text is written as a literal, so a quote in it is
// text and never ends the statement's string.
QString narrowedToDescription(const QString &statement, const QString &text);

} // namespace vta::lookup
