#pragma once

// The numeric codes of the ADO enumerations that the program passes and compares.
// They keep ADO's values because callers store them, compare them as text and pass
// them through from the start parameters.
namespace vta::ado {

// Field types (DataTypeEnum).
namespace adotype {
constexpr int Empty = 0;
constexpr int SmallInt = 2;
constexpr int Integer = 3;
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Currency = 6;
constexpr int Date = 7;
constexpr int Boolean = 11;
constexpr int Decimal = 14;
constexpr int TinyInt = 16;
constexpr int UnsignedTinyInt = 17;
constexpr int BigInt = 20;
constexpr int Binary = 128;
constexpr int Char = 129;
constexpr int WChar = 130;
constexpr int Numeric = 131;
constexpr int DBDate = 133;
constexpr int DBTimeStamp = 135;
constexpr int VarChar = 200;
constexpr int LongVarChar = 201;
constexpr int VarWChar = 202;
constexpr int LongVarWChar = 203;
constexpr int VarBinary = 204;
constexpr int LongVarBinary = 205;
} // namespace adotype

// Cursor and lock types, cursor locations and edit modes travel as the plain numbers the
// callers pass (CursorType 2, LockType 3, cursor location 3 ...).
namespace cursortype {
constexpr int Unspecified = -1;
constexpr int ForwardOnly = 0;
constexpr int Keyset = 1;
constexpr int Dynamic = 2;
constexpr int Static = 3;
} // namespace cursortype

namespace locktype {
constexpr int Unspecified = -1;
constexpr int ReadOnly = 1;
constexpr int Pessimistic = 2;
constexpr int Optimistic = 3;
constexpr int BatchOptimistic = 4;
} // namespace locktype

namespace cursorlocation {
constexpr int Server = 2;
constexpr int Client = 3;
} // namespace cursorlocation

namespace editmode {
constexpr int None = 0;
constexpr int InProgress = 1;
constexpr int Add = 2;
} // namespace editmode

// ObjectStateEnum: a closed object is 0, an open one 1.
namespace objectstate {
constexpr int Closed = 0;
constexpr int Open = 1;
} // namespace objectstate

// SchemaEnum members that OpenSchema answers.
namespace schema {
constexpr int Columns = 4;
constexpr int Tables = 20;
} // namespace schema

// IsolationLevelEnum.
namespace isolation {
constexpr int Unspecified = -1;
constexpr int ReadUncommitted = 256;
constexpr int ReadCommitted = 4096;
constexpr int RepeatableRead = 65536;
constexpr int Serializable = 1048576;
} // namespace isolation

// CommandTypeEnum values Recordset::Open and Execute take as options.
namespace command {
constexpr int Unspecified = -1;
constexpr int Text = 1;
constexpr int Table = 2;
constexpr int TableDirect = 512;
} // namespace command

} // namespace vta::ado
