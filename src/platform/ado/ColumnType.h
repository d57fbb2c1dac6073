#pragma once

#include <QString>

namespace vta::ado {

// What a column's declared SQL type means to a recordset field.
struct ColumnType {
    int adoType = 0;        // adotype code
    qint64 definedSize = 0; // characters for text, bytes for the others
    int precision = 0;      // numeric/decimal
    int scale = 0;          // numeric/decimal
    bool known = false;     // the declared type was recognised
};

// Reads declared types such as "varchar(30)", "NVARCHAR (10)", "numeric(12,2)", "money",
// "datetime" (case and blanks do not matter; a trailing COLLATE or the like is ignored).
// An empty or unknown type gives known == false.
ColumnType columnTypeFromDeclaration(const QString &declared);

// The code a schema rowset reports in DATA_TYPE for a field type: single-byte text is
// 129 and wide text 130 there, every other code is the field's own.
int schemaDataType(int adoType);

bool isTextType(int adoType);

} // namespace vta::ado
