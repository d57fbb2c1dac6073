/*
 * Converts values between ODBC's C buffers and the layer's field types. It maps a driver-described
 * SQL type to a ColumnType, reads one column of the current row into a Variant, and turns a
 * Variant into a parameter that owns its buffer, which bindParameters then hands to
 * SQLBindParameter. The reading side picks the C type from the field type: integers and booleans
 * as 64-bit, floats as double, dates as timestamp structs, and binary and all other types in
 * pieces through readPieces. The server's TextConventions decide whether wide text is reported as
 * narrow and whether U+0000 travels as kStoredNul, in both directions.
 */
#include "platform/ado/odbc/OdbcValues.h"

#include "platform/ado/AdoTypes.h"

#include <cstring>

namespace vta::ado {

namespace {

// The size given to long narrow text and long binary columns, the largest 32-bit signed value.
constexpr qint64 kLongSize = 2147483647;

// Every type built here is marked known; precision and scale matter only to the numeric case.
ColumnType make(int adoType, qint64 size, int precision = 0, int scale = 0) {
    ColumnType type;
    type.adoType = adoType;
    type.definedSize = size;
    type.precision = precision;
    type.scale = scale;
    type.known = true;
    return type;
}

// Everything SQLGetData gives for one column, in pieces when it is long.
bool readPieces(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, int unit, QByteArray *out,
                bool *isNull) {
    // A long value arrives over several SQLGetData calls into this 8192-byte buffer, each call
    // going on where the last one stopped.
    char buffer[8192];
    out->clear();
    *isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement, column, cType, buffer, sizeof buffer, &indicator);
        // Nothing more to read for this column; what was appended so far is the value.
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (indicator == SQL_NULL_DATA) {
            *isNull = true;
            return true;
        }
        // a text piece ends with a terminator that is not part of the value
        const qsizetype room = qsizetype(sizeof buffer) - (cType == SQL_C_BINARY ? 0 : unit);
        // When the driver reports more than fits, or no total, the buffer is full; otherwise the
        // indicator is the exact length of this last piece.
        const qsizetype got = indicator == SQL_NO_TOTAL || indicator > room ? room : qsizetype(indicator);
        out->append(buffer, got);
        // SQL_SUCCESS means this piece completed the value; SQL_SUCCESS_WITH_INFO (truncated)
        // loops for the next piece.
        if (rc == SQL_SUCCESS)
            return true;
    }
}

QDateTime fromTimestamp(const SQL_TIMESTAMP_STRUCT &t) {
    // The fraction is in nanoseconds, and dividing keeps milliseconds: 123456789 becomes 123 ms,
    // with finer digits dropped.
    return QDateTime(QDate(t.year, t.month, t.day),
                     QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
}

} // namespace

ColumnType columnTypeFromOdbc(const TextConventions &conventions, SQLSMALLINT sqlType, SQLULEN columnSize,
                              SQLSMALLINT decimals) {
    // When the server reports every text as wide, each wide type maps to its narrow counterpart,
    // with the narrow long size.
    const bool narrowOnly = conventions.narrowTextOnly;
    switch (sqlType) {
    case SQL_CHAR:
        return make(adotype::Char, qint64(columnSize));
    case SQL_VARCHAR:
        return make(adotype::VarChar, qint64(columnSize));
    case SQL_LONGVARCHAR:
        return make(adotype::LongVarChar, kLongSize);
    case SQL_WCHAR:
        return make(narrowOnly ? adotype::Char : adotype::WChar, qint64(columnSize));
    case SQL_WVARCHAR:
        return make(narrowOnly ? adotype::VarChar : adotype::VarWChar, qint64(columnSize));
    case SQL_WLONGVARCHAR:
        return make(narrowOnly ? adotype::LongVarChar : adotype::LongVarWChar,
                    narrowOnly ? kLongSize : 1073741823);
    case SQL_INTEGER:
        return make(adotype::Integer, 4);
    case SQL_SMALLINT:
        return make(adotype::SmallInt, 2);
    case SQL_TINYINT:
        return make(adotype::UnsignedTinyInt, 1);
    case SQL_BIGINT:
        return make(adotype::BigInt, 8);
    case SQL_BIT:
        // Bit columns become Boolean with a defined size of 2.
        return make(adotype::Boolean, 2);
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // The driver's column size is the precision and its decimals the scale; the defined size
        // stays 19.
        return make(adotype::Numeric, 19, int(columnSize), decimals);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return make(adotype::Double, 8);
    case SQL_REAL:
        return make(adotype::Single, 4);
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return make(adotype::DBTimeStamp, 16);
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return make(adotype::DBDate, 6);
    case SQL_BINARY:
        return make(adotype::Binary, qint64(columnSize));
    case SQL_VARBINARY:
        return make(adotype::VarBinary, qint64(columnSize));
    case SQL_LONGVARBINARY:
        return make(adotype::LongVarBinary, kLongSize);
    case SQL_GUID:
        // A GUID is handled as text of 38 characters.
        return make(adotype::VarWChar, 38);
    default:
        // Any other SQL type falls back to VarChar of the driver's size, or 8000 when the driver
        // reports 0.
        return make(adotype::VarChar, qint64(columnSize > 0 ? columnSize : 8000));
    }
}

bool readOdbcValue(const TextConventions &conventions, SQLHSTMT statement, SQLUSMALLINT column, int adoType,
                   Variant *value) {
    *value = Variant::null();
    SQLLEN indicator = 0;
    switch (adoType) {
    case adotype::Integer:
    case adotype::SmallInt:
    case adotype::TinyInt:
    case adotype::UnsignedTinyInt:
    case adotype::BigInt:
    case adotype::Boolean: {
        SQLBIGINT number = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_SBIGINT, &number, 0, &indicator)))
            return false;
        if (indicator != SQL_NULL_DATA)
            *value = adoType == adotype::Boolean ? Variant(number != 0) : Variant(qint64(number));
        return true;
    }
    case adotype::Double:
    case adotype::Single: {
        double number = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_DOUBLE, &number, 0, &indicator)))
            return false;
        if (indicator != SQL_NULL_DATA)
            *value = Variant(number);
        return true;
    }
    case adotype::DBTimeStamp:
    case adotype::DBDate:
    case adotype::Date: {
        SQL_TIMESTAMP_STRUCT moment{};
        if (!SQL_SUCCEEDED(
                SQLGetData(statement, column, SQL_C_TYPE_TIMESTAMP, &moment, sizeof moment, &indicator)))
            return false;
        if (indicator != SQL_NULL_DATA)
            *value = Variant(fromTimestamp(moment));
        return true;
    }
    case adotype::Binary:
    case adotype::VarBinary:
    case adotype::LongVarBinary: {
        QByteArray bytes;
        bool isNull = false;
        if (!readPieces(statement, column, SQL_C_BINARY, 1, &bytes, &isNull))
            return false;
        if (!isNull)
            *value = Variant(bytes);
        return true;
    }
    default:
        break;
    }
    QByteArray bytes;
    bool isNull = false;
    // Every other field type, adoType 0 included, is read as UTF-16 text; the byte count divided
    // by 2 gives the characters.
    if (!readPieces(statement, column, SQL_C_WCHAR, int(sizeof(SQLWCHAR)), &bytes, &isNull))
        return false;
    if (isNull)
        return true;
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                                      bytes.size() / qsizetype(sizeof(char16_t)));
    if (adoType == adotype::Currency) {
        qint64 amount = 0;
        *value = parseCurrency(text, &amount) ? Variant::fromCurrency(amount) : Variant(text);
        return true;
    }
    if (adoType == adotype::Numeric || adoType == adotype::Decimal) {
        *value = Variant::fromDecimal(text);
        return true;
    }
    // This reverses makeParameter's substitution, so U+0000 round-trips through a server that
    // cannot store it.
    if (conventions.nulAsMarker && text.contains(kStoredNul))
        text.replace(QChar(kStoredNul), QChar(0));
    *value = Variant(text);
    return true;
}

namespace {

void setText(OdbcParameter *p, const QString &text) {
    // The buffer holds UTF-16 bytes with no terminator, and the indicator gives their byte length.
    // When the target gave no size, the character count is used, at least 1 so an empty string
    // still has a size.
    p->cType = SQL_C_WCHAR;
    p->data = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    p->indicator = SQLLEN(p->data.size());
    if (p->columnSize == 0)
        p->columnSize = SQLULEN(qMax<qsizetype>(text.size(), 1));
}

template <typename T> void setPlain(OdbcParameter *p, SQLSMALLINT cType, const T &value) {
    // Copies the raw bytes of a fixed-size C value; the length in the indicator is not used for
    // such types.
    p->cType = cType;
    p->data = QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
    p->indicator = 0;
}

} // namespace

bool makeParameter(const TextConventions &conventions, const Variant &value, const ParameterTarget &target,
                   OdbcParameter *p) {
    // SQL type, size and decimals come from the target column; only the C type and the buffer
    // depend on the value.
    p->sqlType = target.sqlType;
    p->columnSize = target.columnSize;
    p->decimals = target.decimals;
    const bool dateColumn = target.adoType == adotype::DBTimeStamp || target.adoType == adotype::DBDate ||
                            target.adoType == adotype::Date;
    // Null and empty values bind as NULL, with a two-byte wide buffer and a column size of at
    // least 1.
    if (value.isNull() || value.isEmpty()) {
        p->cType = SQL_C_WCHAR;
        p->data = QByteArray(2, '\0');
        p->indicator = SQL_NULL_DATA;
        if (p->columnSize == 0)
            p->columnSize = 1;
        return true;
    }
    if (dateColumn) {
        // Any value that converts to a date is accepted; anything else invalid, apart from a blank
        // string, makes the call return false.
        QDateTime moment = value.toDateTime();
        if (value.type() == Variant::Type::String && value.toString().trimmed().isEmpty())
            moment = QDateTime(QDate(1900, 1, 1), QTime(0, 0)); // SQL Server's reading of ''
        if (!moment.isValid())
            return false;
        SQL_TIMESTAMP_STRUCT t{};
        t.year = SQLSMALLINT(moment.date().year());
        t.month = SQLUSMALLINT(moment.date().month());
        t.day = SQLUSMALLINT(moment.date().day());
        t.hour = SQLUSMALLINT(moment.time().hour());
        t.minute = SQLUSMALLINT(moment.time().minute());
        t.second = SQLUSMALLINT(moment.time().second());
        // Milliseconds become nanoseconds: 250 ms gives 250000000.
        t.fraction = SQLUINTEGER(moment.time().msec()) * 1000000u;
        setPlain(p, SQL_C_TYPE_TIMESTAMP, t);
        if (p->columnSize == 0)
            p->columnSize = 23;
        p->decimals = 3;
        return true;
    }
    switch (value.type()) {
    case Variant::Type::Boolean:
        setPlain(p, SQL_C_SBIGINT, SQLBIGINT(value.toBool() ? 1 : 0));
        return true;
    case Variant::Type::Integer:
        setPlain(p, SQL_C_SBIGINT, SQLBIGINT(value.toLongLong()));
        return true;
    case Variant::Type::Double:
        setPlain(p, SQL_C_DOUBLE, value.toDouble());
        return true;
    case Variant::Type::Binary: {
        p->cType = SQL_C_BINARY;
        p->data = value.toByteArray();
        p->indicator = SQLLEN(p->data.size());
        if (p->columnSize == 0)
            p->columnSize = SQLULEN(qMax<qsizetype>(p->data.size(), 1));
        return true;
    }
    case Variant::Type::DateTime:
        // A date-time bound to a column that is not a date goes as text with milliseconds.
        setText(p, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        return true;
    default: {
        QString text = value.toString();
        // U+0000 is stored as kStoredNul where the server's text cannot hold it.
        if (conventions.nulAsMarker && text.contains(QChar(0)))
            text.replace(QChar(0), QChar(kStoredNul));
        setText(p, text);
        return true;
    }
    }
}

// Parameters are numbered from 1. Binding stops at the first failure and returns its code, with
// the earlier ones left bound. The driver keeps pointers to each parameter's data and indicator,
// so the list must not be resized or destroyed before the statement runs.
SQLRETURN bindParameters(SQLHSTMT statement, QList<OdbcParameter> &parameters) {
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        OdbcParameter &p = parameters[i];
        const SQLRETURN rc =
            SQLBindParameter(statement, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, p.cType, p.sqlType,
                             p.columnSize, p.decimals, p.data.data(), SQLLEN(p.data.size()), &p.indicator);
        if (!SQL_SUCCEEDED(rc))
            return rc;
    }
    return SQL_SUCCESS;
}

} // namespace vta::ado
