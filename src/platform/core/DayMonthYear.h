#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vta {

// The suite writes dates as day/month/year text, as its Spanish servers read them:
// "5/3/2024", "05/03/24 9:07", "05/03/2024 09:07:30". A two-digit year follows the
// server's cut-off: 00-49 is 2000-2049, 50-99 is 1950-1999. Anything else, or a day,
// month or time that does not exist, gives nothing.
std::optional<QDateTime> parseDayMonthYear(const QString &text);

} // namespace vta
