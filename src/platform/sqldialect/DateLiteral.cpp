#include "platform/sqldialect/DateLiteral.h"

#include "platform/core/DayMonthYear.h"

namespace vta::sql {

std::optional<QString> isoFromDayMonthYear(const QString &text) {
    const std::optional<QDateTime> moment = parseDayMonthYear(text);
    if (!moment)
        return std::nullopt;
    return moment->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace vta::sql
