/*
 * Converts between SQLite's storage classes and the layer's Variant values. Reads go by the field
 * type the column was declared with, and binds go by the type of the column the value is for.
 * readSqliteValue sends each field type to a helper: rawValue for what SQLite holds, readCurrency
 * and readDecimal for exact numbers, and parseIsoDateTimeIn for dates. The date reader allocates
 * nothing and works on both UTF-16 text and SQLite's UTF-8 bytes through the unitAt overloads.
 * bindSqliteValue goes the other way and writes dates as the ISO text that the date reader reads
 * back.
 */
#include "platform/ado/sqlite/SqliteValues.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ColumnType.h"
#include "platform/sqldialect/DateLiteral.h"

#include <sqlite3.h>

#include <cmath>

namespace vta::ado {

namespace {

// Read as UTF-8, the databases' own encoding, so that SQLite converts nothing.
QString columnText(sqlite3_stmt *statement, int column) {
    // The text pointer is fetched before the byte count, so the count is the length of that UTF-8
    // form; a NULL column gives a null pointer and so an empty QString.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return data ? QString::fromUtf8(data, bytes) : QString();
}

// Gives the value in the form SQLite stores it, chosen by storage class; any class not listed,
// which is text, is read as UTF-8.
Variant rawValue(sqlite3_stmt *statement, int column, int storage) {
    switch (storage) {
    case SQLITE_INTEGER:
        return Variant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return Variant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_NULL:
        return Variant::null();
    default:
        return Variant(columnText(statement, column));
    }
}

// The character at pos of a text seen as UTF-16 or as the UTF-8 bytes SQLite hands out: a
// byte of a multi-byte sequence is no digit nor separator, so both read the same dates.
char16_t unitAt(QStringView text, qsizetype pos) {
    return text[pos].unicode();
}
char16_t unitAt(QByteArrayView text, qsizetype pos) {
    // The cast to uchar keeps bytes of 0x80 and above at 128-255, so they never match a digit or a
    // separator.
    return char16_t(uchar(text[pos]));
}
template <typename Text> char16_t unitOrNul(Text text, qsizetype pos) {
    // Past the end this gives NUL, which matches no separator, so a text cut short fails the check
    // instead of being read out of range.
    return pos < text.size() ? unitAt(text, pos) : u'\0';
}

// Reads "yyyy" at text[pos..] style fields without allocating.
template <typename Text> bool digits(Text text, qsizetype pos, int count, int *value) {
    // A field that would run past the end is no number, so the loop never indexes beyond the text.
    if (pos + count > text.size())
        return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = unitAt(text, pos + i);
        if (c < u'0' || c > u'9')
            return false;
        // Accumulates left to right: "2024" gives 2, 20, 202, 2024.
        v = v * 10 + (c - u'0');
    }
    *value = v;
    return true;
}

// Accepts "yyyy-MM-dd", optionally followed by " HH:mm" or "THH:mm", then ":ss", then "." and one
// to nine fraction digits, with nothing after; any other shape returns an Empty Variant.
template <typename Text> Variant parseIsoDateTimeIn(Text text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (!digits(text, 0, 4, &year) || unitOrNul(text, 4) != u'-' || !digits(text, 5, 2, &month) ||
        unitOrNul(text, 7) != u'-' || !digits(text, 8, 2, &day))
        return {};
    qsizetype pos = 10;
    // A date alone leaves the time at midnight.
    if (pos < text.size()) {
        if ((unitAt(text, pos) != u' ' && unitAt(text, pos) != u'T') || !digits(text, pos + 1, 2, &hour) ||
            unitOrNul(text, pos + 3) != u':' || !digits(text, pos + 4, 2, &minute))
            return {};
        // Skips the separator, two hour digits, the colon and two minute digits, so pos goes from
        // 10 to 16, where the seconds' colon would be.
        pos += 6;
        if (pos < text.size()) {
            if (unitAt(text, pos) != u':' || !digits(text, pos + 1, 2, &second))
                return {};
            pos += 3;
            if (pos < text.size()) {
                if (unitAt(text, pos) != u'.')
                    return {};
                int fraction = 0;
                int count = 0;
                // Digits past the third are checked but dropped; a tenth digit stops the loop
                // short of the end, and the check below then rejects the text.
                for (++pos; pos < text.size() && count < 9; ++pos, ++count) {
                    const char16_t c = unitAt(text, pos);
                    if (c < u'0' || c > u'9')
                        return {};
                    if (count < 3)
                        fraction = fraction * 10 + (c - u'0');
                }
                if (count == 0 || pos != text.size())
                    return {};
                // Scales the kept digits to milliseconds: ".25" has count 2, and fraction 25
                // becomes 250; ".1234" keeps 123.
                for (int i = count; i < 3; ++i)
                    fraction *= 10;
                msec = fraction;
            }
        }
    }
    // QDate and QTime reject what does not exist, so "2023-02-29" or hour 24 gives Empty.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return {};
    return Variant(date, time);
}

// Currency is an integer count of ten-thousandths: the integer 12 becomes 120000, and the float
// 1.23456 rounds to 12346.
Variant readCurrency(sqlite3_stmt *statement, int column, int storage) {
    switch (storage) {
    case SQLITE_INTEGER:
        return Variant::fromCurrency(sqlite3_column_int64(statement, column) * 10000);
    case SQLITE_FLOAT:
        return Variant::fromCurrency(
            qint64(std::llround(sqlite3_column_double(statement, column) * 10000.0)));
    default: {
        const QString text = columnText(statement, column);
        qint64 value = 0;
        // A text that parseCurrency cannot read comes back as the text itself.
        return parseCurrency(text.trimmed(), &value) ? Variant::fromCurrency(value) : Variant(text);
    }
    }
}

// Makes decimal text with `scale` digits after the point: the integer 5 with scale 2 becomes
// "5.00". With scale 0 the integer is written directly, keeping 64-bit values that a double could
// not hold exactly.
Variant readDecimal(sqlite3_stmt *statement, int column, int storage, int scale) {
    switch (storage) {
    case SQLITE_INTEGER:
        if (scale == 0)
            return Variant::fromDecimal(QString::number(sqlite3_column_int64(statement, column)));
        return Variant::fromDecimal(
            QString::number(double(sqlite3_column_int64(statement, column)), 'f', scale));
    case SQLITE_FLOAT:
        return Variant::fromDecimal(QString::number(sqlite3_column_double(statement, column), 'f', scale));
    default:
        // Stored text is passed on trimmed, without being reformatted to the scale.
        return Variant::fromDecimal(columnText(statement, column).trimmed());
    }
}

} // namespace

Variant parseIsoDateTime(const QString &text) {
    return parseIsoDateTimeIn(QStringView(text));
}

QString isoDateTimeText(const QDateTime &value, bool dateOnly) {
    return sql::isoDateText(value, dateOnly); // the form date literals are adapted to
}

// True for the integer, floating and variable-length text types, and for 0, whose text storage
// readSqliteValue returns unchanged. Booleans, money, decimals, dates and fixed-width text are
// converted, trimmed or padded, so they are excluded.
bool readsTextAsStored(int adoType) {
    switch (adoType) {
    case 0:
    case adotype::Integer:
    case adotype::SmallInt:
    case adotype::UnsignedTinyInt:
    case adotype::TinyInt:
    case adotype::BigInt:
    case adotype::Double:
    case adotype::Single:
    case adotype::VarChar:
    case adotype::LongVarChar:
    case adotype::VarWChar:
    case adotype::LongVarWChar:
        return true;
    default:
        return false;
    }
}

Variant readSqliteValue(sqlite3_stmt *statement, int column, int adoType, int scale, qint64 definedSize) {
    // Reads the storage class and forwards it; callers that already hold it call the overload
    // below and skip this lookup.
    return readSqliteValue(statement, column, sqlite3_column_type(statement, column), adoType, scale,
                           definedSize);
}

Variant readSqliteValue(sqlite3_stmt *statement, int column, int storage, int adoType, int scale,
                        qint64 definedSize) {
    // The storage class is read once by the caller: each call costs a lookup inside SQLite.
    if (storage == SQLITE_NULL)
        return Variant::null();
    // Each field type is read through the SQLite accessor that matches it, and SQLite converts
    // between storage classes; text stored in a numeric column comes back as that text, not
    // converted.
    switch (adoType) {
    case adotype::Integer:
    case adotype::SmallInt:
    case adotype::UnsignedTinyInt:
    case adotype::TinyInt:
    case adotype::BigInt:
        if (storage == SQLITE_TEXT)
            return rawValue(statement, column, storage);
        return Variant(qint64(sqlite3_column_int64(statement, column)));
    case adotype::Boolean:
        if (storage == SQLITE_TEXT)
            return Variant(Variant(columnText(statement, column)).toBool());
        return Variant(sqlite3_column_int64(statement, column) != 0);
    case adotype::Currency:
        return readCurrency(statement, column, storage);
    case adotype::Numeric:
    case adotype::Decimal:
        return readDecimal(statement, column, storage, scale);
    case adotype::Double:
    case adotype::Single:
        if (storage == SQLITE_TEXT)
            return rawValue(statement, column, storage);
        return Variant(sqlite3_column_double(statement, column));
    case adotype::DBTimeStamp:
    case adotype::DBDate:
    case adotype::Date: {
        // Dates are stored as ISO text: read from SQLite's own bytes, with no text made for them.
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        // Three readings are tried in order: ISO on SQLite's bytes, ISO on the decoded text, then
        // Variant's date conversion. A text that none of them reads comes back as stored.
        const QByteArrayView bytes(data, data ? sqlite3_column_bytes(statement, column) : 0);
        if (Variant value = parseIsoDateTimeIn(bytes.trimmed()); !value.isEmpty())
            return value;
        const QString text = QString::fromUtf8(bytes);
        if (Variant value = parseIsoDateTime(text.trimmed()); !value.isEmpty())
            return value;
        const QDateTime dayFirst = Variant(text).toDateTime(); // day/month/year written by another program
        return dayFirst.isValid() ? Variant(dayFirst) : Variant(text);
    }
    case adotype::Char:
    case adotype::WChar:
        if (storage != SQLITE_BLOB) {
            const QString text = columnText(statement, column);
            // Pads only when the defined size is larger than the text and at most 8000: a size of
            // 5 turns "ab" into "ab   ". Longer texts and larger sizes are left as they are.
            return Variant(definedSize > text.size() && definedSize <= 8000
                               ? text.leftJustified(definedSize, u' ')
                               : text);
        }
        return rawValue(statement, column, storage);
    case adotype::VarChar:
    case adotype::LongVarChar:
    case adotype::VarWChar:
    case adotype::LongVarWChar:
        if (storage == SQLITE_BLOB)
            return rawValue(statement, column, storage);
        return Variant(columnText(statement, column));
    default:
        return rawValue(statement, column, storage);
    }
}

// Binds by the value's own type. For a date column, a non-empty text must read as a date, and
// dates and such texts are both bound as ISO text. Returns false without binding anything for an
// invalid date or a text that is no date.
bool bindSqliteValue(sqlite3_stmt *statement, int index, const Variant &value, int adoType) {
    const bool dateColumn =
        adoType == adotype::DBTimeStamp || adoType == adotype::DBDate || adoType == adotype::Date;
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        sqlite3_bind_null(statement, index);
        return true;
    case Variant::Type::Boolean:
        // Booleans are stored as the integers 0 and 1.
        sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
        return true;
    case Variant::Type::Integer:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return true;
    case Variant::Type::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        return true;
    case Variant::Type::Currency: {
        const qint64 amount = value.toCurrency();
        // Whole amounts bind as an integer, so 120000 binds as 12; 12345 binds as the double
        // 1.2345.
        if (amount % 10000 == 0)
            sqlite3_bind_int64(statement, index, amount / 10000);
        else
            sqlite3_bind_double(statement, index, double(amount) / 10000.0);
        return true;
    }
    case Variant::Type::DateTime:
        // An invalid date binds nothing and reports failure; a valid one leaves the switch and is
        // bound as ISO text below.
        if (!value.toDateTime().isValid())
            return false;
        break;
    case Variant::Type::String:
        if (dateColumn) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) {
                // SQL Server reads an empty text as its first date
                sqlite3_bind_text16(statement, index, u"1900-01-01 00:00:00.000", 23 * 2, SQLITE_STATIC);
                return true;
            }
            // A non-empty text for a date column is accepted only when Variant turns it into a
            // valid date; it is then bound as ISO text after the switch.
            if (!value.toDateTime().isValid())
                return false;
            break;
        }
        // Texts for other columns fall through and are bound like decimals, as text.
        [[fallthrough]];
    case Variant::Type::Decimal: {
        const QString text = value.toString();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed when this case
        // ends.
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        return true;
    }
    case Variant::Type::Binary: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return true;
    }
    }
    // a date, or a text that reads as one, for a date column
    const QString text = isoDateTimeText(value.toDateTime(), adoType == adotype::DBDate);
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    return true;
}

} // namespace vta::ado
