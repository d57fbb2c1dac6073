#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vta::lookup {

// A row of the controller's choosers (check-list, menu, lines of a file).
struct ChooserRow {
    QString text;
    bool checked = false;

    friend bool operator==(const ChooserRow &, const ChooserRow &) = default;
};

// The check-list's rows: "1" in front shows an option ticked, any other first character
// unticked; the text follows from the second character. The suite's callers pass arrays
// whose first element they count from 1, so an array of a single element shows no rows.
QList<ChooserRow> checkListRows(const QStringList &options);
// The menu's rows: the whole texts, with the same rule for a single element.
QList<ChooserRow> menuRows(const QStringList &options);
// Each line a row.
QList<ChooserRow> lineRows(const QStringList &lines);

// The width a chooser needs, in characters: its longest row, at least its title.
int chooserWidthCharacters(const QString &title, const QList<ChooserRow> &rows);

} // namespace vta::lookup
