#include "platform/sqldialect/DateLiteral.h"

#include <QDate>
#include <QRegularExpression>

namespace vta::sql {

std::optional<QString> isoFromDayMonthYear(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    const int hour = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const int minute = match.captured(5).isEmpty() ? 0 : match.captured(5).toInt();
    const int second = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:%3")
                                                             .arg(hour, 2, 10, QLatin1Char('0'))
                                                             .arg(minute, 2, 10, QLatin1Char('0'))
                                                             .arg(second, 2, 10, QLatin1Char('0'));
}

} // namespace vta::sql
