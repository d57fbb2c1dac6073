#pragma once

#include "platform/ado/SessionBackend.h"

namespace vta::ado {

// The rows of OpenSchema, shaped as ADO's schema rowsets: for schema::Tables the
// columns TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, DESCRIPTION; for
// schema::Columns TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME,
// ORDINAL_POSITION, COLUMN_HASDEFAULT, COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE,
// CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE. Restrictions are compared
// without regard to case. Other kinds raise 3251.
ResultSet schemaRecordset(SessionBackend &session, int schemaKind, const QList<Variant> &restrictions);

} // namespace vta::ado
