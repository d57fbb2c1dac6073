#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vta::lookup {

// The list windows remember the operator's column widths per table in CONSULTASLEN.QDX in
// the application folder: one line per table, two quoted fields separated by a comma, the
// table and the widths in twips each followed by "|":  "V_TA_TECNICOS","2880|1200|"

// A saved width is kept between these bounds, so that a damaged or hand-edited file can
// neither hide a column nor push the others out of reach.
constexpr int kMinColumnTwips = 300;
constexpr int kMaxColumnTwips = 15000;

QString savedWidthsPath();

// The widths saved for `table` (compared without regard to case), in column order; an
// entry that is no positive number is nullopt (the column keeps the width it has). A line
// that cannot be read is skipped and the others still count. Nothing when the file or
// the table's line is missing.
std::optional<QList<std::optional<int>>> readSavedWidths(const QString &path, const QString &table);

// Replaces the table's line (or adds it), keeping every other line as it was. The file is
// written whole to a temporary file that then takes its place, so a failure half-way
// leaves the old file intact. False when it could not be written.
bool writeSavedWidths(const QString &path, const QString &table, const QList<int> &widthsTwips);

} // namespace vta::lookup
