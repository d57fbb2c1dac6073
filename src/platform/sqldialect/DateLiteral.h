#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vta::sql {

// The ISO text an engine that keeps dates as text stores: "2024-03-05 09:07:00.000", or
// "2024-03-05" for a column without time of day. One form for every writer, so that a
// date written as a literal and one written as a bound value compare equal.
QString isoDateText(const QDateTime &moment, bool dateOnly);

// A literal holding a day/month/year date (see vta::parseDayMonthYear) in that ISO form:
// "05/03/24 9:07" gives "2024-03-05 09:07:00.000". Any other text gives nothing and
// stays as written.
std::optional<QString> isoFromDayMonthYear(const QString &text, bool dateOnly = false);

// Text that reads as a date: day/month/year, or ISO (2024-03-05, with a time or not).
bool looksLikeDate(const QString &text);

} // namespace vta::sql
