/*
 * Keeps the per-table column widths file. readLines loads its text lines, parseLine splits each
 * line into table and widths with a small quote-aware comma splitter, and formatLine writes one
 * back. readSavedWidths answers from the first line whose table matches. writeSavedWidths rebuilds
 * the whole file with every matching line dropped and one new line at the end. Both compare the
 * table trimmed and without regard to case.
 */
#include "lookup/SavedColumnWidths.h"

#include "platform/support/AppFolder.h"
#include "platform/support/ValueConversions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace vta::lookup {

namespace {

// The table is held trimmed; the widths text is held as parsed, "|" separators included.
struct WidthLine {
    QString table;
    QString widths;
};

// Reads a line as the suite wrote it: fields separated by commas, each one perhaps
// between double quotes. A line with other than two fields, or an open quote, is broken.
std::optional<WidthLine> parseLine(const QString &line) {
    QStringList fields;
    QString field;
    // quoted marks a field that began with a quote; inQuotes stays true until that quote closes.
    bool quoted = false;
    bool inQuotes = false;
    for (const QChar c : line) {
        if (inQuotes) {
            if (c == QLatin1Char('"'))
                inQuotes = false;
            else
                field += c;
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !quoted) {
            // A quote opens a field only when nothing but blanks came before it in that field, and
            // those blanks are discarded. A quote in the middle of unquoted text, as in ab"c,
            // stays part of the text.
            field.clear();
            quoted = true;
            inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            // Quoted fields keep their inner blanks; unquoted ones are trimmed.
            fields << (quoted ? field : field.trimmed());
            field.clear();
            quoted = false;
        } else if (!quoted) {
            // Once a quoted field has closed, blanks are skipped until the comma.
            field += c;
        } else if (!c.isSpace()) {
            return std::nullopt; // text after a closing quote
        }
    }
    if (inQuotes)
        return std::nullopt;
    fields << (quoted ? field : field.trimmed());
    // For example "T","1|2|","x" has three fields and is rejected, and so is a line whose table
    // field is blank.
    if (fields.size() != 2 || fields[0].trimmed().isEmpty())
        return std::nullopt;
    return WidthLine{fields[0].trimmed(), fields[1]};
}

// For example table V_TA_TECNICOS with widths {2880, 1200} gives "V_TA_TECNICOS","2880|1200|".
QString formatLine(const QString &table, const QList<int> &widthsTwips) {
    QString widths;
    for (const int width : widthsTwips)
        widths += QString::number(width) + QLatin1Char('|');
    return QLatin1Char('"') + table + QStringLiteral("\",\"") + widths + QLatin1Char('"');
}

// A missing or unreadable file gives no lines, so a write starts a fresh file and a read finds
// nothing.
QStringList readLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

} // namespace

QString savedWidthsPath() {
    return support::applicationFolder() + QStringLiteral("CONSULTASLEN.QDX");
}

std::optional<QList<std::optional<int>>> readSavedWidths(const QString &path, const QString &table) {
    for (const QString &text : readLines(path)) {
        const std::optional<WidthLine> line = parseLine(text);
        if (!line || line->table.compare(table.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        QList<std::optional<int>> widths;
        QStringList entries = line->widths.split(QLatin1Char('|'));
        // "2880|1200|" splits into "2880", "1200" and an empty last part; only that last part is
        // dropped.
        entries.removeLast(); // what follows the last "|"
        for (const QString &entry : entries) {
            // The entry is read in ten-thousandths and divided back to whole twips.
            const qint64 twips = support::textToTenThousandths(entry) / 10000;
            // Zero or negative entries stay unset. Positive ones are clamped, so 100 becomes 300
            // and 20000 becomes 15000.
            if (twips <= 0)
                widths << std::nullopt;
            else
                widths << int(std::clamp<qint64>(twips, kMinColumnTwips, kMaxColumnTwips));
        }
        return widths;
    }
    return std::nullopt;
}

bool writeSavedWidths(const QString &path, const QString &table, const QList<int> &widthsTwips) {
    QStringList lines;
    for (const QString &text : readLines(path)) {
        const std::optional<WidthLine> line = parseLine(text);
        // Lines this program cannot read belong to someone else: they stay as they are.
        if (!line || line->table.compare(table.trimmed(), Qt::CaseInsensitive) != 0)
            lines << text;
    }
    // The new line always goes last, even when the table's old line stood elsewhere.
    lines << formatLine(table.trimmed(), widthsTwips);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line << '\n';
    // The stream buffers its text; flushing before commit puts all of it in the temporary file
    // before that file replaces the old one.
    out.flush();
    return file.commit();
}

} // namespace vta::lookup
