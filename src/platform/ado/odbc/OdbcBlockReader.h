#pragma once

#include "platform/ado/ResultSet.h"
#include "platform/ado/odbc/OdbcErrors.h"

// Reading a result many rows per call, into bound buffers: a value read one SQLGetData at
// a time costs the driver manager's locks and checks for every cell.
namespace vta::ado {

// True when every column has a type and size that fits a bound buffer.
bool canReadInBlocks(const QList<ColumnInfo> &columns);

// Reads every remaining row. False, with the statement's diagnostics for the caller to
// read, when a fetch failed.
bool readRowsInBlocks(OdbcServerKind kind, SQLHSTMT statement, const QList<ColumnInfo> &columns,
                      QList<Row> *rows);

} // namespace vta::ado
