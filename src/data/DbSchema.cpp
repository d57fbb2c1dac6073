/*
 * Checks the server's schema for a table or a column, and adds a column that is missing.
 * ExisteTablaDB and ExisteCampoDB call OpenSchema with a list of restrictions and scan the rows
 * with schemaHas. VerCampoDB calls both of them before AddField. An error in any of them goes to
 * TratamientoErrores together with a routine name for the message.
 */
#include "data/DB_Dll.h"

#include "data/ConnectionStrings.h"

#include "platform/core/StepRunner.h"

namespace vta::data {

namespace {

// Whether a schema recordset has a row whose `column` names `name`. Object names compare
// without regard to case, as the server compares them.
bool schemaHas(ado::Recordset &rs, const char *column, const QString &name) {
    // The scan moves the cursor. A match leaves the recordset on that row; no match leaves it at
    // Eof.
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.Fields()[QLatin1String(column)].Value().toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool DB_Dll::ExisteTablaDB(const QString &Tabla) {
    bool exists = false;
    // asked by name: the server need not list every table for one
    const QList<Variant> named{Variant(), Variant(), Variant(Tabla)};
    runSteps({[&] {
                 ado::Recordset rs = gCnn.OpenSchema(ado::schema::Tables, named);
                 exists = schemaHas(rs, "TABLE_NAME", Tabla);
             }},
             [this](const RuntimeError &error, std::size_t) {
                 return TratamientoErrores(error, {}, QStringLiteral("VerificaCampos"));
             });
    return exists;
}

bool DB_Dll::ExisteCampoDB(const QString &Tabla, const QString &Campo) {
    // For an ORACLE provider every column is taken to exist, so VerCampoDB never adds one there.
    if (gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive))
        return true;
    bool exists = false;
    runSteps({[&] {
                 // Restricted to the current database and to the table. The field name is trimmed
                 // before the comparison, the table name is not.
                 ado::Recordset rs =
                     gCnn.OpenSchema(ado::schema::Columns, {Variant(gDBName), Variant(), Variant(Tabla)});
                 exists = schemaHas(rs, "COLUMN_NAME", Campo.trimmed());
             }},
             [this](const RuntimeError &error, std::size_t) {
                 return TratamientoErrores(error, {}, QStringLiteral("VerificaCampos"));
             });
    return exists;
}

bool DB_Dll::VerCampoDB(const QString &Tabla, const QString &Campo, bool Agregar, const QString &Tipo,
                        bool PermiteNulos, const std::optional<QString> &ValorDefault) {
    // A column is added only when the table exists, the column does not, and Agregar is set. The
    // result is true whatever happened.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}

void DB_Dll::AddField(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                      const std::optional<QString> &ValorDefault) {
    runSteps({[&] {
                 QString sql =
                     addFieldSql(Tabla, Campo, Tipo, PermiteNulos, ValorDefault ? &*ValorDefault : nullptr);
                 EjecutaConsultaSQL(sql);
             }},
             [this](const RuntimeError &error, std::size_t) {
                 return TratamientoErrores(error, {}, QStringLiteral("errAddField"));
             });
}

} // namespace vta::data
