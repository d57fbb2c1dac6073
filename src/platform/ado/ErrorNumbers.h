#pragma once

#include "platform/core/RuntimeError.h"

// ADO error numbers that only this layer raises, next to the shared ones of vta::errnum,
// and the SQL Server native numbers every engine reports.
namespace vta::ado {

namespace adoerr {
constexpr qint32 NoCurrentRecord = 3021;                      // BOF or EOF is True, or no current record
constexpr qint32 NotSupported = 3251;                         // the recordset does not support this operation
constexpr qint32 InvalidArgument = 3001;                      // arguments of the wrong type or out of range
constexpr qint32 DataOverflow = errnum::hresult(0x80040E57);  // string or binary data would be truncated
constexpr qint32 Timeout = errnum::hresult(0x80040E31);       // the command timed out
constexpr qint32 RowNotLocated = errnum::hresult(0x80040E38); // the row to update was not found
constexpr qint32 NoSuchDatabase = errnum::hresult(0x80004005); // cannot open database: provider failure
} // namespace adoerr

// Native error numbers as SQL Server reports them.
namespace native {
constexpr int ServerNotFound = 17;
constexpr int ConnectionLost = 11;
constexpr int SyntaxError = 102;
constexpr int UnclosedQuote = 105;
constexpr int WrongArgumentCount = 174;
constexpr int UnknownFunction = 195;
constexpr int InvalidColumn = 207;
constexpr int InvalidObject = 208;
constexpr int AmbiguousColumn = 209;
constexpr int DateConversionFailed = 241;
constexpr int ConversionFailed = 245;
constexpr int NullNotAllowed = 515;
constexpr int InvalidLength = 537;
constexpr int ConstraintConflict = 547;
constexpr int LockTimeout = 1222;
constexpr int DatabaseExists = 1801;
constexpr int DatabaseFull = 1105;
constexpr int ReadOnlyDatabase = 3906;
constexpr int DuplicateKey = 2627;
constexpr int ObjectExists = 2714;
constexpr int StatementTerminated = 3621;
constexpr int DropMissingDatabase = 3701;
constexpr int CommitWithoutBegin = 3902;
constexpr int RollbackWithoutBegin = 3903;
constexpr int CannotOpenDatabase = 4060;
constexpr int Truncation = 8152;
constexpr int LoginFailed = 18456;
} // namespace native

} // namespace vta::ado
