#include "replication/CommonColumns.h"

#include "app/ErrorReport.h"
#include "data/DB_Dll.h"
#include "platform/ado/AdoTypes.h"
#include "platform/core/StepRunner.h"

namespace vta::replication {

CommonColumns commonColumns(const QString &table, data::DB_Dll &target) {
    CommonColumns columns;
    ado::Recordset schema;
    const std::vector<Step> steps = {
        [&] {
            schema = target.gCnn.OpenSchema(ado::schema::Columns, {Variant(), Variant(), Variant(table)});
        },
        [&] {
            while (!schema.Eof()) {
                if (!columns.list.isEmpty())
                    columns.list += QLatin1Char(',');
                columns.list += QLatin1Char('[') +
                                schema.Fields()[QStringLiteral("COLUMN_NAME")].Value().toString() +
                                QLatin1Char(']');
                columns.types.append(int(schema.Fields()[QStringLiteral("DATA_TYPE")].Value().toLongLong()));
                schema.MoveNext();
            }
        },
    };
    const StepOutcome outcome = runSteps(steps, app::reportaErrorHandler(QStringLiteral("VerificaCampos")));
    if (!outcome.completed)
        return {};
    return columns;
}

} // namespace vta::replication
