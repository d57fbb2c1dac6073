/*
 * Sorts table names into the master-data groups a terminal receives, and names the V_TA_TPV
 * exception column for each group. A caller finds a table's group first and then that group's flag
 * column; an empty flag name means the group has no exception column. The name lists are static,
 * so they are built once, on the first call, and then shared by every later call.
 */
#include "replication/TableGroups.h"

#include <QStringList>

namespace vta::replication {

namespace {

// The match is on the whole name but ignores letter case, so "v_ma_precios" is found in the prices
// list.
bool listed(const QStringList &tables, const QString &table) {
    return tables.contains(table, Qt::CaseInsensitive);
}

} // namespace

TerminalGroup terminalGroupOf(const QString &table) {
    // Each name appears in only one list, so the order of the checks below changes how many lists
    // are searched but never the answer.
    static const QStringList articles = {QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("V_MA_INSUMOS"),
                                         QStringLiteral("S_TA_EQUIV"), QStringLiteral("V_MA_ARTCATREL")};
    static const QStringList prices = {QStringLiteral("V_MA_PRECIOS"), QStringLiteral("V_MA_PRECIOSCAB"),
                                       QStringLiteral("V_MA_Precios_Borrador")};
    static const QStringList accounts = {QStringLiteral("MA_CUENTAS"), QStringLiteral("VT_CLIENTES"),
                                         QStringLiteral("VT_PROVEEDORES"), QStringLiteral("MA_CUENTASADIC"),
                                         QStringLiteral("MA_CLAVEPIN")};
    static const QStringList reference = {
        QStringLiteral("TA_CCOSTO"),          QStringLiteral("TA_CONDIVA"),
        QStringLiteral("TA_CUENTASIVA"),      QStringLiteral("TA_ESTADOS"),
        QStringLiteral("TA_MONEDAS"),         QStringLiteral("TA_PAISES"),
        QStringLiteral("TA_TAREAS"),          QStringLiteral("TA_TIPODOCUMENTO"),
        QStringLiteral("TA_TIPOVEHICULO"),    QStringLiteral("TA_USUARIOS"),
        QStringLiteral("V_TA_BANCOS"),        QStringLiteral("V_TA_CAJAS"),
        QStringLiteral("V_TA_CATEGORIA"),     QStringLiteral("V_TA_COLORES"),
        QStringLiteral("V_TA_CPRA_VTA"),      QStringLiteral("V_TA_CPRA_VTADIAS"),
        QStringLiteral("V_TA_DEPOSITO"),      QStringLiteral("V_TA_FAMILIAS"),
        QStringLiteral("V_TA_INPUT_COMPRAS"), QStringLiteral("V_TA_INPUT_VENTAS"),
        QStringLiteral("V_TA_MOTIVOCPRA"),    QStringLiteral("V_TA_MOTIVOVTA"),
        QStringLiteral("V_TA_MOTIVOSTOCK"),   QStringLiteral("V_TA_PERCEPCION"),
        QStringLiteral("V_TA_ORIGEN"),        QStringLiteral("V_TA_RUBROS"),
        QStringLiteral("V_TA_STATUS"),        QStringLiteral("V_TA_TAREAS"),
        QStringLiteral("V_TA_TECNICOS"),      QStringLiteral("V_TA_UNIDAD"),
        QStringLiteral("V_TA_UNIDADNEGOCIO"), QStringLiteral("V_TA_VENDEDORES")};
    if (listed(articles, table))
        return TerminalGroup::Articles;
    if (listed(prices, table))
        return TerminalGroup::Prices;
    if (listed(accounts, table))
        return TerminalGroup::Accounts;
    if (listed(reference, table))
        return TerminalGroup::ReferenceTables;
    // The configuration is one table, so it is compared directly rather than kept in a list.
    if (table.compare(QLatin1String("TA_CONFIGURACION"), Qt::CaseInsensitive) == 0)
        return TerminalGroup::Configuration;
    // Any name not found in a list, for example "VT_FACTURAS", ends here and is never sent to a
    // terminal.
    return TerminalGroup::None;
}

QString exceptionFlagOf(TerminalGroup group) {
    // Every enumerator is handled, so a group added later without a case here shows up as a
    // compiler warning instead of silently falling through.
    switch (group) {
    case TerminalGroup::Articles:
        return QStringLiteral("OL_ExceptoArticulos");
    case TerminalGroup::Prices:
        return QStringLiteral("OL_ExceptoPrecios");
    case TerminalGroup::Accounts:
        return QStringLiteral("OL_ExceptoCuentas");
    case TerminalGroup::ReferenceTables:
        return QStringLiteral("OL_ExceptoTablas");
    case TerminalGroup::None:
    case TerminalGroup::Configuration:
        // None and Configuration have no flag: None is never sent to a terminal, and the
        // configuration goes to every terminal.
        break;
    }
    // Reached only for None and Configuration; it returns an empty name, which the caller takes as
    // "no column to check".
    return {};
}

} // namespace vta::replication
