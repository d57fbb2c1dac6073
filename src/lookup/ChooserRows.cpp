/*
 * Turns the option arrays of the controller's choosers into rows and sizes the chooser window from
 * them; only the check-list and menu drop an array that is too short, while lineRows keeps every
 * line.
 */
#include "lookup/ChooserRows.h"

#include <algorithm>

namespace vta::lookup {

namespace {

// An array whose upper bound is 0 shows no rows.
bool showsOptions(const QStringList &options) {
    // size() - 1 is the array's upper bound: one element gives 0 and no rows, two elements give 1
    // and both are shown.
    return options.size() - 1 >= 1;
}

} // namespace

QList<ChooserRow> checkListRows(const QStringList &options) {
    QList<ChooserRow> rows;
    if (!showsOptions(options))
        return rows;
    for (const QString &option : options)
        rows.append({option.mid(1), option.startsWith(QLatin1Char('1'))});
    return rows;
}

QList<ChooserRow> menuRows(const QStringList &options) {
    return showsOptions(options) ? lineRows(options) : QList<ChooserRow>();
}

QList<ChooserRow> lineRows(const QStringList &lines) {
    QList<ChooserRow> rows;
    for (const QString &line : lines)
        rows.append({line, false});
    return rows;
}

int chooserWidthCharacters(const QString &title, const QList<ChooserRow> &rows) {
    qsizetype longest = title.size();
    for (const ChooserRow &row : rows)
        longest = std::max(longest, row.text.size());
    return int(longest);
}

} // namespace vta::lookup
