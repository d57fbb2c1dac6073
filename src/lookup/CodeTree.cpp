/*
 * Reads a GetRows array into CodeRow records and works out each row's parent index, either from
 * the relative column or from the longest code prefix. Both parent functions walk the rows once,
 * in order, and look only at rows already seen, so a parent index is always lower than its
 * child's.
 */
#include "lookup/CodeTree.h"

#include "platform/support/ValueConversions.h"

#include <QHash>

namespace vta::lookup {

namespace {

QString cellText(const QList<QList<Variant>> &columns, qsizetype column, qsizetype row) {
    // A missing column, such as the description of a one-column array, or a shorter column gives
    // empty text instead of an out-of-range read.
    if (column >= columns.size() || row >= columns[column].size())
        return {};
    return support::valueToText(columns[column][row]);
}

QString withoutTrailingBlanks(const QString &code) {
    qsizetype end = code.size();
    while (end > 0 && code[end - 1].isSpace())
        --end;
    return code.left(end);
}

} // namespace

QList<CodeRow> codeRowsFrom(const QList<QList<Variant>> &columns) {
    QList<CodeRow> rows;
    if (columns.isEmpty())
        return rows;
    // The first column's length sets the row count.
    const qsizetype count = columns.first().size();
    rows.reserve(count);
    for (qsizetype row = 0; row < count; ++row) {
        CodeRow codeRow{cellText(columns, 0, row), cellText(columns, 1, row), {}};
        if (columns.size() > 2)
            codeRow.relative = columns[2][row];
        rows.append(std::move(codeRow));
    }
    return rows;
}

QList<qsizetype> parentsByRelative(const QList<CodeRow> &rows) {
    QList<qsizetype> parents;
    parents.reserve(rows.size());
    QHash<QString, qsizetype> seen;
    seen.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Variant &relative = rows[i].relative;
        qsizetype parent = kUnderRoot;
        if (!relative.isNull() && !relative.isEmpty())
            parent = seen.value(support::valueToText(relative), kUnderRoot);
        parents.append(parent);
        // The code is inserted after the lookup, so a row never becomes its own parent. A later
        // duplicate code replaces the earlier one, so rows that follow hang under the later row.
        seen.insert(rows[i].code, i);
    }
    return parents;
}

QList<qsizetype> parentsByLongestPrefix(const QList<CodeRow> &rows) {
    QList<qsizetype> parents;
    parents.reserve(rows.size());
    QHash<QString, qsizetype> seen;
    seen.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString code = withoutTrailingBlanks(rows[i].code);
        qsizetype parent = kUnderRoot;
        // Tries prefixes from one character shorter than the code down to one character and stops
        // at the first one found. For "0102" it tries "010", then "01", then "0"; the full code is
        // never tried.
        for (qsizetype length = code.size() - 1; length > 0 && parent == kUnderRoot; --length)
            parent = seen.value(code.left(length), kUnderRoot);
        parents.append(parent);
        // With duplicate codes the first row keeps the key, unlike parentsByRelative.
        if (!seen.contains(code))
            seen.insert(code, i);
    }
    return parents;
}

QString nodeText(const CodeRow &row) {
    return row.code + QStringLiteral(" - ") + row.description;
}

} // namespace vta::lookup
