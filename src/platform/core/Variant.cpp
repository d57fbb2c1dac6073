/*
 * Holds one loosely typed value in a std::variant whose alternatives are listed in the same order
 * as the Type enum, so type() is just the variant's index. It converts that value on demand to
 * bool, integer, double, exact currency, date, text, bytes or QVariant. Money never passes through
 * a double when it can be avoided: parseCurrency reads text straight into ten-thousandths and
 * currencyToText prints them, while a double reaches currency only through roundToCurrency.
 * Numeric text is read with the C locale after each ',' becomes '.', so either separator parses,
 * and a failed conversion gives 0, false, "" or an invalid date instead of throwing.
 */
#include "platform/core/Variant.h"

#include "platform/core/DayMonthYear.h"
#include "platform/core/TextScan.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vta {

namespace {

// Ten-thousandths per whole unit: 12.5 is held as 125000.
constexpr qint64 kCurrencyScale = 10000;

// An invalid date gives "", and a missing or midnight time is left out, so only times other than
// 00:00:00 are written after the date.
QString dateTimeText(const QDate &date, const QTime &time) {
    if (!date.isValid())
        return {};
    if (!time.isValid() || time == QTime(0, 0))
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    return date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss"));
}

// The local QDateTime is built only when one is asked for. An invalid date gives an invalid
// QDateTime, and an invalid time is taken as midnight so a date-only value still converts.
QDateTime localDateTime(const QDate &date, const QTime &time) {
    return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0)) : QDateTime();
}

// Rounds half away from zero through std::round, so 12.5 gives 125000. Non-finite results, and
// magnitudes at or beyond 9.2e18, give 0, which keeps the cast inside qint64's range of about
// 9.22e18.
qint64 roundToCurrency(double value) {
    const double scaled = std::round(value * kCurrencyScale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return 0;
    return static_cast<qint64>(scaled);
}

} // namespace

// Null is an alternative of its own, so it never compares equal to the default-constructed Empty.
Variant Variant::null() {
    Variant v;
    v.m_value = NullTag{};
    return v;
}

Variant Variant::fromCurrency(qint64 tenThousandths) {
    Variant v;
    v.m_value = CurrencyValue{tenThousandths};
    return v;
}

Variant Variant::fromDecimal(QString text) {
    Variant v;
    v.m_value = DecimalValue{std::move(text)};
    return v;
}

// An invalid QVariant maps to Empty and a null one to Null, before its type is looked at. A
// QVariant that wraps a Variant gives that Variant back as it is.
Variant Variant::fromQVariant(const QVariant &value) {
    if (!value.isValid())
        return {};
    if (value.isNull())
        return null();
    if (value.canConvert<Variant>() && value.userType() == qMetaTypeId<Variant>())
        return value.value<Variant>();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Variant(value.toLongLong());
    case QMetaType::ULongLong:
        return Variant(value.toULongLong() > quint64(std::numeric_limits<qint64>::max())
                           ? value.toDouble()
                           : double(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Variant(value.toDouble());
    case QMetaType::QDateTime:
        return Variant(value.toDateTime());
    case QMetaType::QDate:
        // A bare date becomes midnight of that day, which toString then prints without a time.
        return Variant(value.toDate().startOfDay());
    case QMetaType::QByteArray:
        return Variant(value.toByteArray());
    default:
        // Strings and every type not listed fall back to their QVariant text.
        return Variant(value.toString());
    }
}

// This cast relies on the enumerators matching m_value's alternatives one for one: Empty is
// std::monostate at 0 and Binary is QByteArray at 9.
Variant::Type Variant::type() const {
    return static_cast<Type>(m_value.index());
}

bool Variant::isNumeric() const {
    switch (type()) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Double:
    case Type::Currency:
    case Type::Decimal:
        return true;
    default:
        return false;
    }
}

bool Variant::toBool() const {
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(m_value);
    case Type::String: {
        const QString t = std::get<QString>(m_value).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        return ok && d != 0;
    }
    default:
        return toDouble() != 0;
    }
}

qint64 Variant::toLongLong() const {
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(m_value) ? -1 : 0; // the suite's True is -1
    case Type::Integer:
        return std::get<qint64>(m_value);
    case Type::Currency: {
        const qint64 c = std::get<CurrencyValue>(m_value).tenThousandths;
        // Rounds half away from zero in integer arithmetic: 125000 + 5000 gives 13, -125000 - 5000
        // gives -13, and 124999 + 5000 gives 12.
        const qint64 half = c >= 0 ? kCurrencyScale / 2 : -kCurrencyScale / 2;
        return (c + half) / kCurrencyScale;
    }
    default:
        return static_cast<qint64>(std::llround(toDouble()));
    }
}

double Variant::toDouble() const {
    switch (type()) {
    case Type::Boolean:
        return std::get<bool>(m_value) ? -1.0 : 0.0;
    case Type::Integer:
        return double(std::get<qint64>(m_value));
    case Type::Double:
        return std::get<double>(m_value);
    case Type::Currency:
        return double(std::get<CurrencyValue>(m_value).tenThousandths) / kCurrencyScale;
    case Type::Decimal:
    // Both "12,5" and "12.5" give 12.5, and text that does not parse gives 0.
    case Type::String: {
        QString t =
            type() == Type::Decimal ? std::get<DecimalValue>(m_value).text : std::get<QString>(m_value);
        bool ok = false;
        const double d = QLocale::c().toDouble(t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

qint64 Variant::toCurrency() const {
    switch (type()) {
    case Type::Integer:
        return std::get<qint64>(m_value) * kCurrencyScale;
    case Type::Currency:
        return std::get<CurrencyValue>(m_value).tenThousandths;
    case Type::Decimal:
    case Type::String: {
        qint64 value = 0;
        const QString t =
            type() == Type::Decimal ? std::get<DecimalValue>(m_value).text : std::get<QString>(m_value);
        if (parseCurrency(QString(t).trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &value))
            return value;
        return roundToCurrency(toDouble());
    }
    default:
        return roundToCurrency(toDouble());
    }
}

QDateTime Variant::toDateTime() const {
    switch (type()) {
    case Type::DateTime:
        return localDateTime(std::get<WallClock>(m_value).date, std::get<WallClock>(m_value).time);
    case Type::String: {
        const QString t = std::get<QString>(m_value).trimmed();
        // Day-first text is tried before the ISO-like formats, and those are tried from the most
        // precise to the least. Text that matches none of them, like any type other than DateTime
        // or String, gives an invalid QDateTime.
        if (const std::optional<QDateTime> dayFirst = parseDayMonthYear(t))
            return *dayFirst;
        for (const auto *format :
             {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
            if (d.isValid())
                return d;
        }
        return {};
    }
    default:
        return {};
    }
}

// Binary is returned as it is stored; any other value is its toString text encoded as UTF-8.
QByteArray Variant::toByteArray() const {
    if (type() == Type::Binary)
        return std::get<QByteArray>(m_value);
    return toString().toUtf8();
}

QString Variant::toString() const {
    switch (type()) {
    case Type::Empty:
    case Type::Null:
        return {};
    case Type::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer:
        return QString::number(std::get<qint64>(m_value));
    case Type::Double:
        // Writes the shortest text that reads back as the same double, with '.' as separator: 0.1
        // gives "0.1".
        return QString::number(std::get<double>(m_value), 'g', QLocale::FloatingPointShortest);
    case Type::Currency:
        return currencyToText(std::get<CurrencyValue>(m_value).tenThousandths);
    case Type::Decimal:
        return std::get<DecimalValue>(m_value).text;
    case Type::String:
        return std::get<QString>(m_value);
    case Type::DateTime:
        return dateTimeText(std::get<WallClock>(m_value).date, std::get<WallClock>(m_value).time);
    case Type::Binary:
        return QString::fromUtf8(std::get<QByteArray>(m_value));
    }
    return {};
}

QVariant Variant::toQVariant() const {
    switch (type()) {
    case Type::Empty:
        return {};
    case Type::Null:
        // A QVariant holding nullptr keeps Null apart from the invalid QVariant that Empty gives.
        return QVariant::fromValue(nullptr);
    case Type::Boolean:
        return std::get<bool>(m_value);
    case Type::Integer:
        return std::get<qint64>(m_value);
    case Type::Double:
        return std::get<double>(m_value);
    // Currency and Decimal travel as text so that no digit is lost to a double.
    case Type::Currency:
    case Type::Decimal:
        return toString();
    case Type::String:
        return std::get<QString>(m_value);
    case Type::DateTime:
        return toDateTime();
    case Type::Binary:
        return std::get<QByteArray>(m_value);
    }
    return {};
}

// Compares the held alternatives, so values of different types are never equal: Integer 1 differs
// from Double 1.0, and Empty differs from Null.
bool operator==(const Variant &a, const Variant &b) {
    return a.m_value == b.m_value;
}

// The magnitude is taken in unsigned arithmetic so that the most negative qint64 converts too.
// Example: -125000 gives whole part 12 and fraction 5000, which is padded to "5000", trimmed to
// "5" and printed as "-12.5"; 1 gives "0.0001".
QString currencyToText(qint64 tenThousandths) {
    const bool negative = tenThousandths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    QString text = QString::number(magnitude / kCurrencyScale);
    const quint64 fraction = magnitude % kCurrencyScale;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

// Reads an optional sign, then digits, then optionally a point and more digits, and requires the
// text to end there. Example "-12.34567": the whole part 12 gives 120000, the first four decimals
// add 3456, the fifth digit 7 adds 1, and the sign then gives -123457.
bool parseCurrency(const QString &text, qint64 *tenThousandths) {
    // [+-]digits[.digits], at least one digit on either side of the point.
    const QStringView t(text);
    qsizetype at = 0;
    const QChar sign = scan::charAt(t, at);
    if (sign == u'+' || sign == u'-')
        ++at;
    const QStringView whole = t.mid(at, scan::digitsAt(t, at));
    at += whole.size();
    QStringView fraction;
    if (scan::charAt(t, at) == u'.') {
        fraction = t.mid(at + 1, scan::digitsAt(t, at + 1));
        at += 1 + fraction.size();
    }
    // Both ".5" and "5." are accepted, while a lone sign or a lone point is not.
    if (!scan::endsAt(t, at) || (whole.isEmpty() && fraction.isEmpty()))
        return false;
    // Fourteen whole digits times 10000 stays below 10^18, which is inside qint64.
    if (whole.size() > 14) // beyond the range of money
        return false;
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong() * kCurrencyScale;
    qint64 four = 0;
    // Fewer than four decimals are padded with zeros, so "5" becomes 5000.
    for (qsizetype i = 0; i < 4; ++i)
        four = four * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
    value += four;
    if (fraction.size() > 4 && fraction[4] >= u'5')
        value += 1; // half away from zero: the sign is applied afterwards
    *tenThousandths = sign == u'-' ? -value : value;
    return true;
}

} // namespace vta
