/*
 * Turns a recordset's fields into BoundColumn descriptions, and reads a table's columns by opening
 * a read-only static recordset on a query whose condition matches no row, so only field metadata
 * comes back; that recordset is closed before the columns are returned.
 */
#include "platform/forms/TableColumns.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/TableName.h"

namespace vta::forms {

QList<BoundColumn> columnsOf(const ado::Fields &fields) {
    QList<BoundColumn> columns;
    for (int i = 0; i < fields.Count(); ++i) {
        const ado::Field field = fields.Item(i);
        BoundColumn column;
        column.name = field.Name();
        column.adoType = field.Type();
        column.definedSize = field.DefinedSize();
        column.known = true;
        // Currency columns get a fixed scale of 4, Decimal and Numeric take the scale the field
        // reports, and every other type keeps the default scale.
        if (field.Type() == ado::adotype::Currency)
            column.scale = 4;
        else if (field.Type() == ado::adotype::Decimal || field.Type() == ado::adotype::Numeric)
            column.scale = field.NumericScale();
        columns << column;
    }
    return columns;
}

QList<BoundColumn> readTableColumns(ado::Connection &connection, const QString &table) {
    ado::Recordset recordset;
    recordset.Open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quotedTableName(table)), connection,
                   ado::cursortype::Static, ado::locktype::ReadOnly);
    const QList<BoundColumn> columns = columnsOf(recordset.Fields());
    recordset.Close();
    return columns;
}

} // namespace vta::forms
