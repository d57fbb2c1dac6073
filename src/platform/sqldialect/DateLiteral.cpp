/*
 * Turns day/month/year literals into the ISO text that engines storing dates as text keep, and
 * recognises text already in either form. isoFromDayMonthYear parses the literal and hands the
 * moment to isoDateText. looksLikeDate tries the day/month/year parse first, then a plain ISO
 * shape test.
 */
#include "platform/sqldialect/DateLiteral.h"

#include "platform/core/DayMonthYear.h"
#include "platform/core/TextScan.h"

namespace vta::sql {

QString isoDateText(const QDateTime &moment, bool dateOnly) {
    if (dateOnly)
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QString> isoFromDayMonthYear(const QString &text, bool dateOnly) {
    // A day/month/year literal always has a slash, so text without one skips the parse.
    if (!text.contains(u'/'))
        return std::nullopt; // most literals: no need to try the pattern
    const std::optional<QDateTime> moment = parseDayMonthYear(text);
    if (!moment)
        return std::nullopt;
    return isoDateText(*moment, dateOnly);
}

namespace {

// "2024-03-05", then a blank or a T and digits, colons and points, or nothing.
bool hasIsoDateShape(QStringView text) {
    const auto digitsThen = [text](qsizetype at, qsizetype count, QChar next) {
        return scan::digitsAt(text, at) >= count && scan::charAt(text, at + count) == next;
    };
    // For "2024-03-05": four digits then '-' at 4, two digits then '-' at 7, and at least two
    // digits from 8. Only the shape is checked, not whether the month or day is in range.
    if (!digitsThen(0, 4, u'-') || !digitsThen(5, 2, u'-') || scan::digitsAt(text, 8) < 2)
        return false;
    qsizetype at = 10;
    // For "2024-03-05 09:07:00.000" the scan runs from 11 to the end. A blank or T with nothing
    // after it also passes.
    if (scan::charAt(text, at) == u' ' || scan::charAt(text, at) == u'T') {
        ++at;
        while (scan::isDigit(scan::charAt(text, at)) || scan::charAt(text, at) == u':' ||
               scan::charAt(text, at) == u'.')
            ++at;
    }
    // Anything left after the date or the time part fails the test, so "2024-03-055" is rejected
    // at 10.
    return scan::endsAt(text, at);
}

} // namespace

bool looksLikeDate(const QString &text) {
    return isoFromDayMonthYear(text).has_value() || hasIsoDateShape(text);
}

} // namespace vta::sql
