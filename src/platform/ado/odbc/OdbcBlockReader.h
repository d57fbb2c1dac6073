#pragma once

#include "platform/ado/ResultSet.h"
#include "platform/ado/odbc/OdbcValues.h"

#include <vector>

// Reading a result many rows per call, into bound buffers: a value read one SQLGetData at
// a time costs the driver manager's locks and checks for every cell.
namespace vta::ado {

// True when every column has a type and size that fits a bound buffer.
bool canReadInBlocks(const QList<ColumnInfo> &columns);

// The buffers of a session's reads, kept from one result to the next: fresh buffers of a
// few hundred kilobytes for every query cost more in page faults than the reading itself.
struct BlockBuffers {
    std::vector<char> data;
    std::vector<SQLLEN> indicators;
};

// Reads every remaining row. False, with the statement's diagnostics for the caller to
// read, when a fetch failed.
bool readRowsInBlocks(const TextConventions &conventions, SQLHSTMT statement,
                      const QList<ColumnInfo> &columns, BlockBuffers &buffers, RowStore *rows);

} // namespace vta::ado
