#pragma once

#include "platform/ado/ColumnType.h"
#include "platform/ado/odbc/OdbcHandles.h"
#include "platform/core/Variant.h"

#include <QByteArray>

// How values travel between ODBC's C types and the field types of the layer.
namespace vta::ado {

// PostgreSQL text cannot hold U+0000, which SQL Server stores like any other character;
// it is kept there as U+FFFF (a code point reserved for internal use, never typed) and
// comes back as U+0000.
inline constexpr char16_t kStoredNul = u'\uFFFF';

// How a server's text differs in transit (each server's quirks say).
struct TextConventions {
    bool nulAsMarker = false;    // U+0000 is stored as kStoredNul
    bool narrowTextOnly = false; // a text the driver reports as wide is plain text
};

// The field type of a column as the driver describes it (SQL type, size, decimal digits).
ColumnType columnTypeFromOdbc(const TextConventions &text, SQLSMALLINT sqlType, SQLULEN columnSize,
                              SQLSMALLINT decimals);

// Reads a column (from 1) of the current row as the field type says; adoType 0 reads
// text. Returns false, with the value Null, when the driver refused.
bool readOdbcValue(const TextConventions &text, SQLHSTMT statement, SQLUSMALLINT column, int adoType,
                   Variant *value);

// What a parameter is bound to: a column's SQL type as the driver reported it, and its
// field type.
struct ParameterTarget {
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 0;
    SQLSMALLINT decimals = 0;
    int adoType = 0;
};

// A value ready for SQLBindParameter; it owns its buffer.
struct OdbcParameter {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 0;
    SQLSMALLINT decimals = 0;
    QByteArray data;
    SQLLEN indicator = 0;
};

// Converts a value for the column it goes to; false when it cannot become that type (a
// text that is no date, for a date column).
bool makeParameter(const TextConventions &text, const Variant &value, const ParameterTarget &target,
                   OdbcParameter *parameter);

// Binds parameters (from 1); they must live until the statement ran.
SQLRETURN bindParameters(SQLHSTMT statement, QList<OdbcParameter> &parameters);

} // namespace vta::ado
