#pragma once

#include "platform/sqldialect/Rewrites.h"

// A target that folds names to lower case and stores nvarchar, bit, tinyint and money
// under types of its own loses what the program declared. The notes keep it, as comments
// on the table and its columns that the engine reads back: the table's name as written,
// and for each column "<name as written>\t<T-SQL type>".
namespace vta::sql {

inline constexpr char kNoteSeparator = '\t';

// The note statements of a CREATE TABLE or ALTER TABLE ... ADD, read from the statement as
// the program wrote it; empty for any other statement.
QStringList declaredNotes(const Tokens &original, const RewriteContext &context);

} // namespace vta::sql
