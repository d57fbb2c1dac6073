/*
 * Reads day/month/year text with an optional time by hand. readNumber reads bounded digit runs and
 * readChar reads separators, and both move a shared position forward. A text outside the accepted
 * shapes, or a date or time that does not exist, gives nothing.
 */
#include "platform/core/DayMonthYear.h"

#include "platform/core/TextScan.h"

namespace vta {

namespace {

constexpr int kTwoDigitYearCutoff = 50; // below: 20xx, from here on: 19xx

// Reads a number of `fewest` to `most` digits at `*at` and moves past it. A longer run of
// digits is no such number.
bool readNumber(QStringView text, qsizetype *at, qsizetype fewest, qsizetype most, int *value) {
    // Measures the whole digit run first, so a day written "123" fails instead of being read as 12
    // with a 3 left over.
    const qsizetype length = scan::digitsAt(text, *at);
    if (length < fewest || length > most)
        return false;
    *value = text.mid(*at, length).toInt();
    *at += length;
    return true;
}

bool readChar(QStringView text, qsizetype *at, QChar expected) {
    if (scan::charAt(text, *at) != expected)
        return false;
    ++*at;
    return true;
}

} // namespace

std::optional<QDateTime> parseDayMonthYear(const QString &text) {
    const QStringView t(text);
    qsizetype at = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!readNumber(t, &at, 1, 2, &day) || !readChar(t, &at, u'/') || !readNumber(t, &at, 1, 2, &month) ||
        !readChar(t, &at, u'/'))
        return std::nullopt;
    const qsizetype yearDigits = scan::digitsAt(t, at);
    if (yearDigits != 2 && yearDigits != 4)
        return std::nullopt;
    // Cannot fail here: the run was just measured to have exactly yearDigits digits.
    readNumber(t, &at, yearDigits, yearDigits, &year);
    if (yearDigits == 2)
        year += year < kTwoDigitYearCutoff ? 2000 : 1900;

    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!scan::endsAt(t, at)) {
        // " 9:07" or " 09:07:30"
        if (!readChar(t, &at, u' ') || !readNumber(t, &at, 1, 2, &hour) || !readChar(t, &at, u':') ||
            !readNumber(t, &at, 2, 2, &minute))
            return std::nullopt;
        // Seconds are optional and are read only when a colon follows the minutes; anything else
        // left over fails at the next check.
        if (!scan::endsAt(t, at) && (!readChar(t, &at, u':') || !readNumber(t, &at, 2, 2, &second)))
            return std::nullopt;
        if (!scan::endsAt(t, at))
            return std::nullopt;
    }

    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace vta
