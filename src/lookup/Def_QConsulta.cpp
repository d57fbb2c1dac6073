/*
 * Maps a table or view name to the description, key and secondary columns its lookup uses, and can
 * run that lookup at once through the shared controller. builtInDefinition checks the name,
 * ignoring case, against a fixed chain of rules in which most exact names come before the prefix
 * rules, and DefinirConsulta copies the result into the caller's variables. With ejecutar it
 * builds a two-column select from those variables and reads the chosen code back from the
 * controller. CrearMascarasPorDefecto writes the default masks to the controller's mask path.
 */
#include "lookup/Def_QConsulta.h"

#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"

#include <initializer_list>
#include <optional>

namespace vta::lookup {

namespace {

// One rule's answer; an empty secundaria means the rule names no secondary column.
struct Definition {
    QString descripcion;
    QString clave;
    QString secundaria;
};

// Comparisons ignore case, so "v_ta_bancos" matches "V_TA_Bancos".
bool isOneOf(const QString &name, std::initializer_list<const char *> names) {
    for (const char *candidate : names) {
        if (name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool is(const QString &name, const char *candidate) {
    return isOneOf(name, {candidate});
}

bool beginsWith(const QString &name, const char *prefix) {
    return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

enum class TrailingS { Keep, Drop };

// "ID" and the part of the name after its group prefix, in the caller's spelling.
QString derivedKey(const QString &name, qsizetype prefixLength, TrailingS trailing) {
    // For "V_TA_Bancos" with a prefix of 5, rest is "Bancos"; dropping the S gives "Banco" and the
    // key "IDBanco". The letter case follows the caller's spelling of the name.
    QString rest = name.mid(prefixLength);
    // Drop removes only one final S or s: "P_TA_TITULOs" becomes "IDTITULO", and "V_TA_CATEGORIA",
    // which has no S, stays "IDCATEGORIA".
    if (trailing == TrailingS::Drop && rest.endsWith(QLatin1Char('S'), Qt::CaseInsensitive))
        rest.chop(1);
    return QStringLiteral("ID") + rest;
}

Definition columns(const char *descripcion, const QString &clave, const char *secundaria = "") {
    return {QString::fromLatin1(descripcion), clave, QString::fromLatin1(secundaria)};
}

Definition columns(const char *descripcion, const char *clave, const char *secundaria = "") {
    return columns(descripcion, QString::fromLatin1(clave), secundaria);
}

// The built-in table, first match wins; nothing for a name no rule knows.
std::optional<Definition> builtInDefinition(const QString &t) {
    if (is(t, "V_TA_RETENCIONES"))
        return columns("Descripcion", "IdRetencion");
    if (is(t, "V_TA_Cpte"))
        return columns("Descripcion", t);
    if (isOneOf(t, {"V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
                    "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock",
                    "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // Only the technicians' view shows NOMBRE; every other view in this group shows
        // DESCRIPCION.
        const char *descripcion = is(t, "V_TA_Tecnicos") ? "NOMBRE" : "DESCRIPCION";
        if (is(t, "V_TA_CPRA_VTA"))
            return columns(descripcion, "IDCOND_CPRA_VTA");
        if (is(t, "V_TA_TipoArticulo"))
            return columns(descripcion, "IDTIPO");
        // Prefix length 5 skips "V_TA_": "V_TA_Rubros" gives "IDRubro".
        return columns(descripcion, derivedKey(t, 5, TrailingS::Drop));
    }
    if (isOneOf(t, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                    "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                    "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                    "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        const char *descripcion = is(t, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion";
        return columns(descripcion,
                       derivedKey(t, 5, is(t, "P_TA_Areas") ? TrailingS::Keep : TrailingS::Drop));
    }
    if (is(t, "P_SINDICATOS"))
        return columns("Descripcion", "IdSindicato");
    if (is(t, "P_TA_Funciones"))
        return columns("DESCRIPCION", derivedKey(t, 5, TrailingS::Keep));
    if (isOneOf(t, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}))
        return columns("DESCRIPCION", is(t, "TA_TipoArticulo") ? QStringLiteral("IDTIPO")
                                                               : derivedKey(t, 3, TrailingS::Drop));
    if (is(t, "P_MA_Clientes"))
        return columns("RAZON_SOCIAL", "IDCLIENTE");
    if (is(t, "TA_Cpte"))
        return columns("DESCRIPCION", "CODIGO", "DESCRIPCION");
    if (is(t, "V_MA_ARTICULOS"))
        return columns("DESCRIPCION", derivedKey(t, 5, TrailingS::Drop), "DESCRIPCION");
    if (is(t, "MA_ARTICULOS"))
        return columns("DESCRIPCION", derivedKey(t, 3, TrailingS::Drop), "DESCRIPCION");
    if (is(t, "MA_MODELOS"))
        return columns("NOMBRE", "NOMBRE", "NOMBRE");
    if (is(t, "MA_CHOFERES"))
        return columns("APELLIDO", "CODIGO", "NOMBRES");
    if (is(t, "MA_DESTINATARIOS"))
        return columns("NOMBRE", "CODIGO", "NOMBRE");
    if (is(t, "MA_VEHICULOS"))
        return columns("PATENTE", "PATENTE", "MODELO");
    if (is(t, "MV_EJERCICIOS"))
        return columns("DESCRIPCION", "PERIODO", "DESCRIPCION");
    if (is(t, "V_MV_REPARTO"))
        return columns("IDCOMPLEMENTO", "IDREPARTO", "FECHA");
    if (is(t, "TA_USUARIOS"))
        return columns("NOMBRE", "NOMBRE");
    if (is(t, "V_MA_PRECIOSCAB"))
        return columns("NOMBRE", "IDLISTA");
    // This general TA_ rule comes after the specific TA_ names above, so those names keep their
    // own columns.
    if (beginsWith(t, "TA_"))
        return columns("DESCRIPCION", "CODIGO", "DESCRIPCION");
    // MA_ names that begin with one of these five prefixes show a razon social; other MA_ names
    // fall through to the rules below.
    if (beginsWith(t, "MA_") &&
        (beginsWith(t, "MA_PRO") || beginsWith(t, "MA_VEN") || beginsWith(t, "MA_TRA") ||
         beginsWith(t, "MA_CON") || beginsWith(t, "MA_AGE")))
        return columns("Razon_Social", "Codigo", "Razon_Social");
    if (beginsWith(t, "MA_CLI"))
        return columns("Razon_Social", "Codigo", "Codigo_sucursal");
    if (beginsWith(t, "MA_"))
        return columns("Descripcion", "Codigo", "Descripcion");
    // The bracket is part of the name being tested; an unbracketed "MA_CA..." name has already
    // matched the MA_ rule above.
    if (beginsWith(t, "[MA_CA"))
        return columns("nombre", "Codigo", "nombre");
    if (beginsWith(t, "MV_PRO"))
        return columns("ASUNTO", "ID", "ASUNTO");
    // Any name no rule recognises returns nothing, and DefinirConsulta then keeps the caller's
    // values.
    return std::nullopt;
}

} // namespace

void DefinirConsulta(const QString &tabla, QString &descripcion, QString &clave, QString &secundaria,
                     bool ejecutar, const QString &condicion) {
    if (const auto definition = builtInDefinition(tabla)) {
        descripcion = definition->descripcion;
        clave = definition->clave;
        secundaria = definition->secundaria;
    }
    // Without ejecutar, only the three outputs change.
    if (!ejecutar)
        return;

    Lib_ClsCons3 &controller = lookupController();
    // The key column becomes the returned field before the lookup runs, because showList hands
    // CampoDevuelto to the window and clears it afterwards.
    controller.CampoDevuelto = clave;
    // For "TA_Rubros" with an empty condition the statement is "select DESCRIPCION,IDRubro from
    // TA_Rubros ". The condition follows a single space exactly as given, and for an unknown table
    // the caller's own column names are used.
    const QString sql = QStringLiteral("select ") + descripcion + QLatin1Char(',') + clave +
                        QStringLiteral(" from ") + tabla + QLatin1Char(' ') + condicion;
    QString campoBusqueda;
    QString where;
    // The lookup runs with no returned columns, no initial search text and no preset search field
    // or filter, and shows a list, not a tree.
    controller.ConsultaSearch(sql, nullptr, QString(), campoBusqueda, where, QString(), false, QString());
    // A cancelled lookup leaves no code behind: the caller reads an empty key.
    clave = controller.ValorDevuelto.toString();
}

void CrearMascarasPorDefecto() {
    // The path is whatever gRutaMascaraConsultas holds at the time of the call; the constructor
    // does not set it.
    appendMasks(lookupController().gRutaMascaraConsultas, defaultMasks());
}

} // namespace vta::lookup
