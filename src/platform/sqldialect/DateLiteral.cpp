#include "platform/sqldialect/DateLiteral.h"

#include "platform/core/DayMonthYear.h"

#include <QRegularExpression>

namespace vta::sql {

QString isoDateText(const QDateTime &moment, bool dateOnly) {
    if (dateOnly)
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QString> isoFromDayMonthYear(const QString &text, bool dateOnly) {
    if (!text.contains(u'/'))
        return std::nullopt; // most literals: no need to try the pattern
    const std::optional<QDateTime> moment = parseDayMonthYear(text);
    if (!moment)
        return std::nullopt;
    return isoDateText(*moment, dateOnly);
}

bool looksLikeDate(const QString &text) {
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T][0-9:.]*)?$"));
    return isoFromDayMonthYear(text).has_value() || iso.match(text).hasMatch();
}

} // namespace vta::sql
