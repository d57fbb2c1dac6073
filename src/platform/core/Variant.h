#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <utility>
#include <variant>

namespace vta {

// The value a database field or a loosely typed argument holds. It tells Empty (never
// assigned) from Null (the database's missing value), and keeps money exact: currency is
// a count of ten-thousandths, decimals keep their text.
class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Double, Currency, Decimal, String, DateTime, Binary };

    Variant() = default; // Empty
    Variant(bool value)
        : m_value(value) {}
    Variant(int value)
        : m_value(qint64(value)) {}
    Variant(qint64 value)
        : m_value(value) {}
    Variant(double value)
        : m_value(value) {}
    Variant(const QString &value)
        : m_value(value) {}
    // A text or bytes read from the database is handed over, not shared and released.
    Variant(QString &&value)
        : m_value(std::move(value)) {}
    Variant(const char *value)
        : m_value(QString::fromUtf8(value)) {}
    // Dates are kept as the wall-clock date and time the database holds: building a
    // local QDateTime costs a time-zone lookup, paid only when one is asked for.
    Variant(const QDate &date, const QTime &time)
        : m_value(WallClock{date, time}) {}
    Variant(const QDateTime &value)
        : m_value(WallClock{value.date(), value.time()}) {}
    Variant(const QByteArray &value)
        : m_value(value) {}
    Variant(QByteArray &&value)
        : m_value(std::move(value)) {}

    static Variant null();
    // Money with four decimals: 12.5 is fromCurrency(125000).
    static Variant fromCurrency(qint64 tenThousandths);
    // An exact decimal written with "." as separator, such as "-12.3400".
    static Variant fromDecimal(QString text);
    static Variant fromQVariant(const QVariant &value);

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNumeric() const;

    // Conversions never throw; what cannot be converted gives 0, false or an invalid date.
    bool toBool() const;
    qint64 toLongLong() const;
    double toDouble() const;
    qint64 toCurrency() const; // ten-thousandths, rounded half away from zero
    QDateTime toDateTime() const;
    QByteArray toByteArray() const;
    // Text form: Empty and Null give "", numbers use "." as decimal separator, dates are
    // written day/month/year (the time only when it is not midnight), booleans True/False.
    QString toString() const;
    QVariant toQVariant() const;

    friend bool operator==(const Variant &a, const Variant &b);

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    struct CurrencyValue {
        qint64 tenThousandths;
        friend bool operator==(CurrencyValue, CurrencyValue) = default;
    };
    struct WallClock {
        QDate date;
        QTime time;
        friend bool operator==(const WallClock &, const WallClock &) = default;
    };
    struct DecimalValue {
        QString text;
        friend bool operator==(const DecimalValue &, const DecimalValue &) = default;
    };

    std::variant<std::monostate, NullTag, bool, qint64, double, CurrencyValue, DecimalValue, QString,
                 WallClock, QByteArray>
        m_value;
};

// Text of a ten-thousandths amount without trailing zeros: 125000 gives "12.5".
QString currencyToText(qint64 tenThousandths);

// Parses "12.5", "-0.0001", "3" into ten-thousandths, rounding half away from zero beyond
// the fourth decimal. Returns false when the text is not a plain decimal number.
bool parseCurrency(const QString &text, qint64 *tenThousandths);

} // namespace vta

Q_DECLARE_METATYPE(vta::Variant)
