#pragma once

#include "platform/core/Variant.h"

struct sqlite3_stmt;

// How values travel between SQLite's storage classes and the field types of the layer.
// Dates are stored as ISO text ("2026-03-01 14:05:00.000"), money and numbers as SQLite
// numbers; they come back as QDateTime, exact currency and exact decimals.
namespace vta::ado {

// The value of a column read with the field type the column was declared with.
// adoType 0 gives the value as SQLite holds it (integer, double, text, blob or Null).
// Fixed-width text (char, nchar) comes back padded with blanks to its size, as SQL
// Server returns it.
Variant readSqliteValue(sqlite3_stmt *statement, int column, int adoType, int scale, qint64 definedSize = 0);
// The same, with the column's storage class (sqlite3_column_type) already read.
Variant readSqliteValue(sqlite3_stmt *statement, int column, int storage, int adoType, int scale,
                        qint64 definedSize);

// Whether readSqliteValue gives a text SQLite holds in a column of this field type as
// that very text, so that a reader may keep the text's bytes and make the value later.
bool readsTextAsStored(int adoType);

// An ISO date-time text ("2024-03-05 09:07:30.250") as a date Variant; Empty when the
// text is no such date.
Variant parseIsoDateTime(const QString &text);

// Binds a value for a column of the given field type (0 when unknown). Returns false,
// binding nothing, when the value cannot become that type (a text that is no date for
// a date column).
bool bindSqliteValue(sqlite3_stmt *statement, int index, const Variant &value, int adoType);

// The ISO text dates are stored as.
QString isoDateTimeText(const QDateTime &value, bool dateOnly);

} // namespace vta::ado
