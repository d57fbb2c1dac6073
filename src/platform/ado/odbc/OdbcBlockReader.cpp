/*
 * Reads all remaining rows of an executed statement in blocks of 256, through column-wise bound
 * buffers, and appends each row to a RowStore as Variants. readingOf sorts each ADO type into a
 * reading, which picks the C type and byte width of the column's buffer. canReadInBlocks must be
 * checked first: it refuses binary columns and text of unknown or long size. readRowsInBlocks lays
 * the columns end to end in the caller's reusable BlockBuffers, binds them and fetches until no
 * data is left. It then unbinds and restores single-row fetching, so the statement can serve plain
 * SQLGetData reads again.
 */
#include "platform/ado/odbc/OdbcBlockReader.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/odbc/OdbcValues.h"

#include <vector>

namespace vta::ado {

namespace {

// Each column's region holds this many cells of its width, and the shared indicator array holds
// this many entries per column.
constexpr SQLULEN kRowsPerBlock = 256;
// This caps the buffer size: a 4000-character column takes about 16 KB per row, so about 4 MB per
// block.
constexpr qint64 kLongestBoundText = 4000; // characters

enum class Reading { Integer, Boolean, Double, Moment, Text, Currency, Decimal };

// Unlisted types fall to Text and are read as wide characters. Binary types land here too, but
// canReadInBlocks turns them away.
Reading readingOf(int adoType) {
    switch (adoType) {
    case adotype::Integer:
    case adotype::SmallInt:
    case adotype::TinyInt:
    case adotype::UnsignedTinyInt:
    case adotype::BigInt:
        return Reading::Integer;
    case adotype::Boolean:
        return Reading::Boolean;
    case adotype::Double:
    case adotype::Single:
        return Reading::Double;
    case adotype::DBTimeStamp:
    case adotype::DBDate:
    case adotype::Date:
        return Reading::Moment;
    case adotype::Currency:
        return Reading::Currency;
    case adotype::Numeric:
    case adotype::Decimal:
        return Reading::Decimal;
    default:
        return Reading::Text;
    }
}

bool isBinary(int adoType) {
    return adoType == adotype::Binary || adoType == adotype::VarBinary || adoType == adotype::LongVarBinary;
}

// data and indicators point into BlockBuffers, so they stay valid only until those vectors are
// resized.
struct BoundColumn {
    Reading reading = Reading::Text;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLLEN width = 0;      // bytes per row
    std::size_t start = 0; // of its rows in the shared buffer
    const char *data = nullptr;
    const SQLLEN *indicators = nullptr;
};

} // namespace

// An empty column list passes.
bool canReadInBlocks(const QList<ColumnInfo> &columns) {
    for (const ColumnInfo &column : columns) {
        if (isBinary(column.adoType))
            return false;
        if (readingOf(column.adoType) == Reading::Text &&
            (column.definedSize <= 0 || column.definedSize > kLongestBoundText))
            return false;
    }
    return true;
}

bool readRowsInBlocks(const TextConventions &conventions, SQLHSTMT statement,
                      const QList<ColumnInfo> &columns, BlockBuffers &buffers, RowStore *rows) {
    std::vector<BoundColumn> bound(columns.size());
    std::size_t total = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        BoundColumn &b = bound[std::size_t(i)];
        b.reading = readingOf(columns.at(i).adoType);
        switch (b.reading) {
        case Reading::Integer:
        case Reading::Boolean:
            b.cType = SQL_C_SBIGINT;
            b.width = sizeof(SQLBIGINT);
            break;
        case Reading::Double:
            b.cType = SQL_C_DOUBLE;
            b.width = sizeof(double);
            break;
        case Reading::Moment:
            b.cType = SQL_C_TYPE_TIMESTAMP;
            b.width = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case Reading::Currency:
        case Reading::Decimal:
            b.cType = SQL_C_WCHAR;
            // Currency and Decimal come as text of up to 79 UTF-16 units plus the terminator, and
            // are parsed per cell.
            b.width = 80 * sizeof(SQLWCHAR);
            break;
        case Reading::Text:
            // room for every character outside the basic plane and the terminator
            b.cType = SQL_C_WCHAR;
            // For example, definedSize 10 gives (10 * 2 + 1) * 2 = 42 bytes before the rounding
            // below.
            b.width = SQLLEN((columns.at(i).definedSize * 2 + 1) * qint64(sizeof(SQLWCHAR)));
            break;
        }
        // aligned for the widest value a column holds
        b.width = (b.width + SQLLEN(alignof(SQL_TIMESTAMP_STRUCT)) - 1) &
                  ~SQLLEN(alignof(SQL_TIMESTAMP_STRUCT) - 1);
        b.start = total;
        total += std::size_t(b.width) * kRowsPerBlock;
    }
    // Buffers only grow, so a small result after a large one reuses the larger allocation.
    total = (total + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (buffers.data.size() < total)
        buffers.data.resize(total);
    if (buffers.indicators.size() < bound.size() * kRowsPerBlock)
        buffers.indicators.resize(bound.size() * kRowsPerBlock);
    // Pointers are taken only after both resizes, because a resize may move the storage.
    for (std::size_t i = 0; i < bound.size(); ++i) {
        bound[i].data = buffers.data.data() + bound[i].start;
        bound[i].indicators = buffers.indicators.data() + i * kRowsPerBlock;
    }
    SQLULEN fetched = 0;
    SQLSetStmtAttr(statement, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRowsPerBlock), 0);
    // The driver writes each block's row count into this local until the pointer is cleared at the
    // end. The last block may be short.
    SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (std::size_t i = 0; i < bound.size(); ++i) {
        BoundColumn &b = bound[i];
        SQLBindCol(statement, SQLUSMALLINT(i + 1), b.cType, const_cast<char *>(b.data), b.width,
                   const_cast<SQLLEN *>(b.indicators));
    }
    bool ok = true;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement);
        if (rc == SQL_NO_DATA)
            break;
        // A failed fetch stops reading with false. Rows from earlier blocks stay in rows.
        if (!SQL_SUCCEEDED(rc)) {
            ok = false;
            break;
        }
        for (SQLULEN r = 0; r < fetched; ++r) {
            Row row;
            row.reserve(qsizetype(bound.size()));
            for (const BoundColumn &b : bound) {
                const SQLLEN indicator = b.indicators[r];
                // Row r of a column starts width * r bytes into its region: for an 8-byte integer
                // column, row 3 is at +24.
                const char *cell = b.data + std::size_t(b.width) * r;
                if (indicator == SQL_NULL_DATA) {
                    row.append(Variant::null());
                    continue;
                }
                switch (b.reading) {
                case Reading::Integer:
                    row.append(Variant(qint64(*reinterpret_cast<const SQLBIGINT *>(cell))));
                    break;
                case Reading::Boolean:
                    // Booleans are fetched as integers, and any nonzero value reads as true.
                    row.append(Variant(*reinterpret_cast<const SQLBIGINT *>(cell) != 0));
                    break;
                case Reading::Double:
                    row.append(Variant(*reinterpret_cast<const double *>(cell)));
                    break;
                case Reading::Moment: {
                    const auto &t = *reinterpret_cast<const SQL_TIMESTAMP_STRUCT *>(cell);
                    row.append(
                        Variant(QDateTime(QDate(t.year, t.month, t.day),
                                          QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)))));
                    break;
                }
                default: {
                    // The indicator gives the full value's length in bytes without the terminator.
                    // A truncated value has an indicator past the buffer, so it is capped: width
                    // 44 with indicator 60 keeps 42 bytes, that is 21 units.
                    const qsizetype units =
                        qMin<qsizetype>(indicator, b.width - qsizetype(sizeof(SQLWCHAR))) /
                        qsizetype(sizeof(SQLWCHAR));
                    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(cell), units);
                    if (b.reading == Reading::Currency) {
                        qint64 amount = 0;
                        // Text that does not parse as currency is kept as text.
                        row.append(parseCurrency(text, &amount) ? Variant::fromCurrency(amount)
                                                                : Variant(text));
                    } else if (b.reading == Reading::Decimal) {
                        row.append(Variant::fromDecimal(text));
                    } else {
                        if (conventions.nulAsMarker && text.contains(kStoredNul))
                            text.replace(QChar(kStoredNul), QChar(0));
                        row.append(Variant(text));
                    }
                    break;
                }
                }
            }
            rows->append(std::move(row));
        }
    }
    // This runs after success and failure alike. The statement keeps no pointer into the buffers
    // or into fetched, which goes out of scope on return.
    SQLFreeStmt(statement, SQL_UNBIND);
    SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
    SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    return ok;
}

} // namespace vta::ado
