#pragma once

#include <QString>

#include <optional>

namespace vta::sql {

// The suite writes dates as day/month/year text, optionally with a time ("5/3/2024",
// "05/03/2024 9:07", "05/03/2024 09:07:30"), as its Spanish servers read them. For an
// engine that keeps dates as ISO text this gives "2024-03-05 09:07:30"; any other text,
// or a day or month that does not exist, gives nothing and stays as written.
std::optional<QString> isoFromDayMonthYear(const QString &text);

} // namespace vta::sql
