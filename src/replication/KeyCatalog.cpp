/*
 * Maps a table name to the key columns replication uses and always returns kCatalogKeys entries.
 * keyColumns first strips the admin markers, then looks up the upper-cased name in a hash that is
 * built once from explicit lists. If that fails, it tries three name families in turn, and each
 * derives a single "Id..." column from the name. The chosen columns fill the front of a list of
 * empty strings, so callers can read any of the eight positions without checking the size.
 */
#include "replication/KeyCatalog.h"

#include "data/Synonyms.h"

#include <QHash>

namespace vta::replication {

namespace {

using KeyTable = QHash<QString, QStringList>; // upper-cased table name -> key columns

// Files every name in `names` under the same key list, upper-casing it so that the upper-cased
// lookup in keyColumns ignores letter case; a name inserted twice keeps the later list, since
// QHash::insert replaces.
void add(KeyTable &table, std::initializer_list<const char *> names, const QStringList &keys) {
    for (const char *name : names)
        table.insert(QString::fromLatin1(name).toUpper(), keys);
}

// The tables whose keys are written out: the suite's own rows first, then the natural
// keys of the other tables the catalog handles.
const KeyTable &explicitKeys() {
    // The lambda runs on the first call only: C++ runs a function-local static's initializer once,
    // even when threads reach it together, and every later call returns the same map.
    static const KeyTable keys = [] {
        KeyTable t;
        add(t, {"V_TA_CategoriaArticulo"}, {"IdCategoria"});
        add(t, {"s_ta_equiv"}, {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"});
        add(t, {"V_MA_ARTCATREL"}, {"IDARTICULO", "IDCATEGORIA"});
        add(t, {"V_TA_INTERODBC"}, {"Proveedor"});
        add(t, {"AC_VENTASDIARIA", "AC_VENTASMES"}, {"UNEGOCIO", "FECHA", "IDARTICULO"});
        add(t, {"ta_cai"}, {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"});
        add(t, {"V_TA_Cpte"}, {"CODIGO", "TALONARIO"});
        add(t, {"V_TA_PERCEPCION"}, {"IDPERCEPCION"});
        add(t, {"V_TA_RETENCIONES"}, {"IDRETENCION"});
        add(t, {"V_ta_PoliticaPrecios"}, {"codigo"});
        add(t, {"V_TA_TarifaFlete"}, {"IdTarifaFlete"});
        add(t, {"V_TA_UnidadNegocio"}, {"Codigo"});
        add(t, {"V_TA_FAMILIAS"}, {"IdFamilia"});
        add(t, {"V_TA_FAMILIAS_USUARIOS"}, {"GrupoUser", "IdFamilia"});
        add(t, {"P_SINDICATOS"}, {"IdSindicato"});
        add(t, {"P_MA_Clientes"}, {"IDCLIENTE"});
        add(t, {"MA_MODELOS"}, {"TIPO_REG", "NOMBRE", "SECUENCIA"});
        add(t, {"MA_CHOFERES"}, {"CODIGO", "NOMBRES"});
        add(t, {"MA_DESTINATARIOS"}, {"CODIGO", "NOMBRE"});
        add(t, {"MA_VEHICULOS"}, {"PATENTE", "MODELO"});
        add(t, {"MA_CONTACTOS_CUENTAS"}, {"IDCONTACTO", "CUENTA"});
        add(t, {"MA_CONTACTOS"}, {"IDCONTACTO"});
        add(t, {"MV_EJERCICIOS"}, {"PERIODO"});
        add(t, {"TA_USUARIOS"}, {"NOMBRE", "GRUPO"});
        // Eight columns, the most any entry here holds, so this one fills every kCatalogKeys slot
        // in keyColumns exactly.
        add(t, {"MV_APLICACION"},
            {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN",
             "IDCOMPROBANTE_PRINT"});
        // The column whose name holds a space is stored with its brackets, so whatever uses the
        // returned name gets it already bracketed.
        add(t, {"MV_ASIENTOS"},
            {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]",
             "MES_OPERATIVO"});
        add(t, {"MV_ASIENTOSCCOSTO"},
            {"PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "CUENTA", "SECUENCIA", "CCOSTO", "TIPO_REG"});
        add(t, {"ta_configuracion"}, {"Clave"});
        add(t, {"ta_config_form"}, {"Formulario", "Usuario", "TipoObjeto", "Nombre"});
        add(t, {"ta_menu"}, {"Menu", "Clave"});
        add(t, {"TA_TAREAS"}, {"USUARIO", "SISTEMA", "TAREA"});
        add(t, {"MA_ClavePIN"}, {"CUENTA", "MOTIVO", "FECHASOLICITUD"});
        add(t, {"v_ta_input_compras"}, {"IdMotivoCpra", "CondIva"});
        add(t, {"v_ta_ctrl_chequeras"}, {"idbanco", "Serie", "Talonario"});
        add(t, {"P_MA_LEGAJOS"}, {"IDEMPRESA", "LEGAJO"});
        add(t, {"V_MA_INSUMOS"}, {"IDARTICULO", "IDARTICULOINSUMO"});
        add(t, {"V_MA_PRECIOS"}, {"IDLISTA", "TipoLista", "IDARTICULO"});
        add(t, {"V_MA_PRECIOSCAB"}, {"IDLISTA", "TIPOLISTA"});
        add(t, {"V_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"});
        add(t, {"V_MV_CPTEACCIONES"},
            {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"});
        add(t, {"V_MV_STATUS"}, {"TC", "IDCOMPROBANTE", "IDTAREA", "FECHAHORA"});
        add(t, {"C_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"});
        add(t, {"V_MV_PRECIOSHIS"}, {"FECHAHORA", "IDARTICULO", "USUARIO"});
        add(t, {"P_MV_LIQUIDACIONES"}, {"EMPRESA", "NRO_LiQ", "LEGAJO", "PRIORIDAD", "CONCEPTO"});
        add(t, {"V_MV_COMANDA"}, {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"});

        // The other tables the suite replicates, by their natural keys.
        add(t, {"P_TA_Funciones"}, {"IdFuncion"});
        add(t, {"TA_CPTE"}, {"CODIGO"});
        add(t, {"V_MA_ARTICULOS", "MA_ARTICULOS"}, {"IDARTICULO"});
        add(t, {"MA_CUENTASCCOSTO", "MA_CUENTAS_CCDIST"}, {"CUENTA", "CCOSTO"});
        add(t, {"MA_CUENTASCCOSTO_UNEG"}, {"CUENTA", "CCOSTO", "UNEGOCIO"});
        add(t, {"TA_REPORTES", "TA_VISTAS"}, {"NOMBRE"});
        add(t, {"ta_cotizacion"}, {"MONEDA", "FECHA"});
        add(t, {"TA_CONFIG_IMP_CPTE"}, {"TC", "NOMBRE"});
        add(t, {"TA_LOGOS"}, {"IDLOGO"});
        add(t, {"ta_cuentasiva"}, {"CONDIVA"});
        add(t, {"TA_RANGOS_DATOS_ADIC"}, {"TABLA", "CAMPO"});
        add(t, {"TA_MONEDAS_BILLETE"}, {"MONEDA", "VALOR"});
        add(t, {"MA_CUENTAS"}, {"CODIGO"});
        add(t, {"MA_CUENTAS_USUARIOS"}, {"CUENTA", "USUARIO"});
        add(t, {"MA_CUENTASSUC"}, {"CUENTA", "SUCURSAL"});
        add(t, {"MA_CUENTAS_AUTOCPTES"}, {"CUENTA", "TC"});
        add(t, {"MA_CUENTAS_SALDOS"}, {"CUENTA", "PERIODO"});
        add(t, {"MA_SUBDIARIOSCOMPROBANTES"}, {"SUBDIARIO", "TC"});
        add(t, {"MA_CALENDARIO"}, {"FECHA"});
        add(t, {"MA_CASH_CONTROL", "MA_CASH-GRUPO"}, {"CODIGO"});
        add(t, {"MA_CASH-DETALLE"}, {"CODIGO", "SECUENCIA"});
        add(t, {"MA_CASH_PROYECTADO"}, {"CODIGO", "FECHA"});
        add(t, {"MA_CASH_CTAS_PRINCIPALES", "v_ta_cuentascomision"}, {"CUENTA"});
        add(t, {"v_ta_input_ventas"}, {"IdMotivoVta", "CondIva"});
        add(t, {"ta_estados"}, {"IDESTADO"});
        add(t, {"v_ta_colores"}, {"IDCOLOR"});
        add(t, {"v_ta_interfaces"}, {"IDINTERFAZ"});
        add(t, {"V_TA_Interfaces_Detalle"}, {"IDINTERFAZ", "SECUENCIA"});
        add(t, {"V_TA_Interfaces_asignacionCampos", "V_TA_INTERFACES_FILTROS"}, {"IDINTERFAZ", "CAMPO"});
        add(t, {"V_TA_Interfaces_EquiSueldo"}, {"IDINTERFAZ", "CONCEPTO"});
        add(t, {"V_TA_Interfaces_Equivalencia"}, {"IDINTERFAZ", "VALORORIGEN"});
        add(t, {"v_ta_vendedores"}, {"IDVENDEDOR"});
        add(t, {"v_ta_vendedorescm"}, {"IDVENDEDOR", "CUENTA"});
        add(t, {"P_MA_FAMILIAR"}, {"IDEMPRESA", "LEGAJO", "IDFAMILIAR"});
        // Tables that share one key list go in one call; each still gets its own hash entry.
        add(t,
            {"V_MV_CPTE_ELECTRONICOS", "V_MV_CPTE_OBSERV", "V_MV_CPTEENCOMISION", "V_MV_CPTETERCEROS",
             "C_MV_CPTE_OBSERV"},
            {"TC", "IDCOMPROBANTE"});
        add(t, {"V_MV_CPTEDOC", "V_MV_CPTEINSUMOS", "C_MV_CPTEINSUMOS", "V_MV_STOCK"},
            {"TC", "IDCOMPROBANTE", "SECUENCIA"});
        add(t, {"V_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "IDTAREA"});
        add(t, {"C_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"});
        add(t, {"P_MV_CTROLHORARIOS"}, {"IDEMPRESA", "LEGAJO", "FECHAHORA"});
        add(t, {"P_MV_LIQUIDACIONESCAB"}, {"EMPRESA", "NRO_LIQ"});
        return t;
    }();
    return keys;
}

// A whole-name match ignoring case, so a name that merely starts with one of `names` does not
// count.
bool named(const QString &table, std::initializer_list<const char *> names) {
    for (const char *name : names)
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Drops one trailing S or s: "Rubros" gives "Rubro", and a name ending in "ss" loses only the last
// one.
QString withoutFinalS(const QString &name) {
    return name.endsWith(QLatin1Char('S'), Qt::CaseInsensitive) ? name.chopped(1) : name;
}

// The simple code tables: "Id" + the name after "V_TA_" without its final S.
QString codeTableKey(const QString &table) {
    // Only these fifteen names qualify; any other table gets an empty key, and keyColumns moves on
    // to the next family.
    if (!named(table, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                       "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                       "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"}))
        return {};
    // Three names break the pattern and get fixed columns; V_TA_Cajas keeps its S ("IdCajas")
    // where the pattern would give "IdCaja".
    if (named(table, {"V_TA_CPRA_VTA"}))
        return QStringLiteral("IDCOND_CPRA_VTA");
    if (named(table, {"V_TA_TipoArticulo"}))
        return QStringLiteral("IDTIPO");
    if (named(table, {"V_TA_Cajas"}))
        return QStringLiteral("IdCajas");
    // mid(5) skips the five characters of "V_TA_": "V_TA_Bancos" gives "IdBanco" and
    // "V_TA_MotivoVta" gives "IdMotivoVta". The suffix keeps the caller's letter case, so
    // "v_ta_bancos" gives "Idbanco".
    return QStringLiteral("Id") + withoutFinalS(table.mid(5));
}

// The personnel tables: "Id" + the name from its sixth character on, without its final S.
QString personnelTableKey(const QString &table) {
    // Seventeen personnel tables; any other name returns empty.
    if (!named(table,
               {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"}))
        return {};
    // "P_TA_" and "P_MA_" are both five characters long, so one mid(5) serves both:
    // "P_MA_Empresas" leaves "Empresas".
    const QString rest = table.mid(5);
    // P_TA_Areas keeps its S ("IdAreas"); the rest lose one, so "P_TA_TITULOs" gives "IdTITULO"
    // and "P_TA_Grupos" gives "IdGrupo".
    return QStringLiteral("Id") + (named(table, {"P_TA_Areas"}) ? rest : withoutFinalS(rest));
}

// The company-wide copies of the code tables: "Id" + the name after "TA_" without its S.
QString sharedCodeTableKey(const QString &table) {
    if (!named(table, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}))
        return {};
    if (named(table, {"TA_TipoArticulo"}))
        return QStringLiteral("IDTIPO");
    // mid(3) skips "TA_": "TA_Rubros" gives "IdRubro" and "TA_Categoria" gives "IdCategoria".
    return QStringLiteral("Id") + withoutFinalS(table.mid(3));
}

} // namespace

// The explicit map is tried first, then the code, personnel and shared code families in that
// order; the first match decides.
QStringList keyColumns(const QString &table) {
    // Starts as eight empty strings, because QList's size constructor default-constructs each
    // entry.
    QStringList keys(kCatalogKeys);
    // Markers are removed first, so "@ADMIN_" never stops a match; the families see this cleaned
    // name in its original case.
    const QString name = data::removeAdminMarkers(table);
    const auto found = explicitKeys().constFind(name.toUpper());
    QStringList given;
    if (found != explicitKeys().constEnd())
        given = *found;
    else if (const QString key = codeTableKey(name); !key.isEmpty())
        given = {key};
    else if (const QString key = personnelTableKey(name); !key.isEmpty())
        given = {key};
    else if (const QString key = sharedCodeTableKey(name); !key.isEmpty())
        given = {key};
    // Copies at most kCatalogKeys columns into the front slots. For example, V_MA_PRECIOSCAB fills
    // slots 0 and 1 with IDLISTA and TIPOLISTA and leaves six empty, and an unknown table leaves
    // all eight empty.
    for (qsizetype i = 0; i < given.size() && i < kCatalogKeys; ++i)
        keys[i] = given[i];
    return keys;
}

} // namespace vta::replication
