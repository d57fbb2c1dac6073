#pragma once

#include <QString>

#include <optional>

namespace vta::sql {

// A literal holding a day/month/year date (see vta::parseDayMonthYear), for an engine that
// keeps dates as ISO text: "05/03/24 9:07" gives "2024-03-05 09:07:00". Any other text
// gives nothing and stays as written.
std::optional<QString> isoFromDayMonthYear(const QString &text);

} // namespace vta::sql
