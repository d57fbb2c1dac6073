#pragma once

#include <QString>

namespace vta::forms {

// A table name as the program passes it ("V_TA_Tecnicos", "dbo.V_TA_TECNICOS",
// "[Mis Datos]") written as a quoted identifier for a statement: every dotted part
// between brackets, a "]" inside a part doubled, parts already bracketed kept. Nothing
// the name holds can end the identifier early. Blanks around parts are dropped.
QString quotedTableName(const QString &table);

} // namespace vta::forms
