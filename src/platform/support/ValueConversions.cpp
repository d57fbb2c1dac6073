#include "platform/support/ValueConversions.h"

#include "platform/core/TextScan.h"

#include <QStringList>

#include <algorithm>

namespace vta::support {

namespace {

// Beyond this many places an exponent only moves digits out of the range of money.
constexpr int kLargestUsefulExponent = 64;

bool isDigits(const QString &text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// "1.234.567" split at the separator: a first group of one to three digits, then groups
// of exactly three.
bool isThousandsGrouping(const QStringList &groups) {
    if (groups.isEmpty() || groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    return std::all_of(groups.cbegin() + 1, groups.cend(), [](const QString &g) { return g.size() == 3; });
}

// Splits the digits and separators into the whole part and the fraction, deciding which
// separator is the decimal one. False when the separators make no sense.
bool splitDecimal(const QString &body, QString *whole, QString *fraction) {
    const QChar dot = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    const qsizetype dots = body.count(dot);
    const qsizetype commas = body.count(comma);

    QChar decimal;
    QChar thousands;
    if (dots > 0 && commas > 0) {
        decimal = body.lastIndexOf(dot) > body.lastIndexOf(comma) ? dot : comma;
        thousands = decimal == dot ? comma : dot;
        if (body.count(decimal) != 1)
            return false;
    } else if (dots == 1 || commas == 1) {
        decimal = dots == 1 ? dot : comma;
    } else if (dots > 1 || commas > 1) {
        thousands = dots > 1 ? dot : comma;
    }

    const qsizetype point = decimal.isNull() ? -1 : body.indexOf(decimal);
    QString wholeText = point < 0 ? body : body.left(point);
    *fraction = point < 0 ? QString() : body.mid(point + 1);
    if (!thousands.isNull()) {
        const QStringList groups = wholeText.split(thousands);
        if (!isThousandsGrouping(groups))
            return false;
        wholeText = groups.join(QString());
    }
    *whole = wholeText;
    return isDigits(*whole) && isDigits(*fraction) && !(whole->isEmpty() && fraction->isEmpty());
}

// Moves the decimal point by the exponent, in text, so that no precision is lost.
void applyExponent(QString *whole, QString *fraction, int exponent) {
    QString digits = *whole + *fraction;
    qsizetype point = whole->size() + exponent;
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    } else if (point > digits.size()) {
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    }
    *whole = digits.left(point);
    *fraction = digits.mid(point);
}

} // namespace

QString valueToText(const Variant &value) {
    return value.toString();
}

std::optional<qint64> parseNumberText(const QString &text) {
    // [+-], digits with points and commas, then an exponent or not: e, [+-], digits.
    const QString trimmed = text.trimmed();
    const QStringView t(trimmed);
    qsizetype at = 0;
    if (scan::charAt(t, at) == u'+' || scan::charAt(t, at) == u'-')
        ++at;
    const QStringView sign = t.left(at);
    const qsizetype bodyStart = at;
    while (scan::isDigit(scan::charAt(t, at)) || scan::charAt(t, at) == u'.' || scan::charAt(t, at) == u',')
        ++at;
    const QStringView body = t.mid(bodyStart, at - bodyStart);
    if (body.isEmpty())
        return std::nullopt;
    std::optional<QStringView> exponentText;
    if (scan::charAt(t, at) == u'e' || scan::charAt(t, at) == u'E') {
        qsizetype digitsStart = at + 1;
        if (scan::charAt(t, digitsStart) == u'+' || scan::charAt(t, digitsStart) == u'-')
            ++digitsStart;
        const qsizetype digits = scan::digitsAt(t, digitsStart);
        if (digits == 0)
            return std::nullopt;
        exponentText = t.mid(at + 1, digitsStart + digits - at - 1);
        at = digitsStart + digits;
    }
    if (!scan::endsAt(t, at))
        return std::nullopt;

    QString whole;
    QString fraction;
    if (!splitDecimal(body.toString(), &whole, &fraction))
        return std::nullopt;

    if (exponentText) {
        const QString digits = whole + fraction;
        const bool zero =
            std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
        bool ok = false;
        const int exponent = exponentText->toInt(&ok);
        const bool negativeExponent = exponentText->startsWith(u'-');
        if (zero || (negativeExponent && (!ok || exponent < -kLargestUsefulExponent)))
            return 0; // too small to reach a ten-thousandth
        if (!ok || exponent > kLargestUsefulExponent)
            return std::nullopt; // too large for money
        applyExponent(&whole, &fraction, exponent);
    }

    // Leading zeros would count against the range check of parseCurrency.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);

    qint64 tenThousandths = 0;
    const QString canonical = sign.toString() + whole + QLatin1Char('.') + fraction;
    if (!parseCurrency(canonical, &tenThousandths))
        return std::nullopt;
    return tenThousandths;
}

qint64 textToTenThousandths(const QString &text) {
    return parseNumberText(text).value_or(0);
}

Variant textToNumber(const QString &text) {
    return Variant::fromCurrency(textToTenThousandths(text));
}

} // namespace vta::support
