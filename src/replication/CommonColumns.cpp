/*
 * Builds the bracketed column list for copying a table's rows, keeping the target's columns that
 * the source also has. The three steps run through runSteps with the error report handler, so any
 * of them can be retried or ignored.
 */
#include "replication/CommonColumns.h"

#include "app/ErrorReport.h"
#include "data/DB_Dll.h"
#include "platform/ado/AdoTypes.h"
#include "platform/core/StepRunner.h"

#include <QSet>

namespace vta::replication {

namespace {

ado::Recordset columnSchema(data::DB_Dll &db, const QString &table) {
    // The restriction filters on the third schema key, the table name, and leaves catalog and
    // schema open.
    return db.gCnn.OpenSchema(ado::schema::Columns, {Variant(), Variant(), Variant(table)});
}

QString columnName(const ado::Recordset &schema) {
    return schema.Fields()[QStringLiteral("COLUMN_NAME")].Value().toString();
}

} // namespace

CommonColumns commonColumns(const QString &table, data::DB_Dll &source, data::DB_Dll &target) {
    CommonColumns columns;
    ado::Recordset schema;
    QSet<QString> sourceColumns;
    const std::vector<Step> steps = {
        [&] {
            for (ado::Recordset own = columnSchema(source, table); !own.Eof(); own.MoveNext())
                sourceColumns.insert(columnName(own).toUpper());
        },
        [&] { schema = columnSchema(target, table); },
        [&] {
            for (; !schema.Eof(); schema.MoveNext()) {
                const QString name = columnName(schema);
                if (!sourceColumns.contains(name.toUpper()))
                    continue;
                if (!columns.list.isEmpty())
                    columns.list += QLatin1Char(',');
                columns.list += QLatin1Char('[') + name + QLatin1Char(']');
                // The type comes from the same schema row, which keeps types aligned with the
                // list.
                columns.types.append(int(schema.Fields()[QStringLiteral("DATA_TYPE")].Value().toLongLong()));
            }
        },
    };
    const StepOutcome outcome = runSteps(steps, app::reportaErrorHandler(QStringLiteral("VerificaCampos")));
    // An unfinished run discards any partial list.
    if (!outcome.completed)
        return {};
    return columns;
}

} // namespace vta::replication
