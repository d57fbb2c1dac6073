// The pieces of the replication that need no database: which key columns a table has,
// whether the group takes a table, the text of the statements, the operator's summary,
// and the list of failed deliveries shared by the program's instances.
#include "platform/ado/AdoTypes.h"
#include "replication/GroupTables.h"
#include "replication/KeyCatalog.h"
#include "replication/PendingDeliveries.h"
#include "replication/ReplicationStatus.h"
#include "replication/RowStatements.h"
#include "replication/TableGroups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace vta;
using namespace vta::replication;

// Every test here runs without a database. The pending-list tests use their own QTemporaryDir, so
// they never touch the shared list.
class TestReplicationUnits : public QObject {
    Q_OBJECT

private slots:
    void keyColumnsOfTables_data();
    void keyColumnsOfTables();
    void everyCatalogTableHasKeys();
    void groupTakesTable_data();
    void groupTakesTable();
    void terminalGroups_data();
    void terminalGroups();
    void whereClause_data();
    void whereClause();
    void copiedValueLiterals_data();
    void copiedValueLiterals();
    void columnsNeverCopied_data();
    void columnsNeverCopied();
    void statusText_data();
    void statusText();
    void statusHeadByCounts_data();
    void statusHeadByCounts();
    void pendingListKeepsTheLatestChangePerRowAndTarget();
    void settlingAnEntryLeavesTheNewerOneOfTheSameRow_data();
    void settlingAnEntryLeavesTheNewerOneOfTheSameRow();
    void pendingListSurvivesConcurrentWriters();
    void unreadablePendingListIsKeptAside_data();
    void unreadablePendingListIsKeptAside();
    void pendingListThatCannotBeWrittenSaysSo();
};

void TestReplicationUnits::keyColumnsOfTables_data() {
    // Each row names a table spelled the way a caller might spell it, and the key columns the
    // catalog should return for it.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("technicians") << "V_TA_TECNICOS" << QStringList{"IdTECNICO"};
    // The marked "@ADMIN_" name resolves to the technicians' key spelled "IdTecnico", while the
    // plain name gives "IdTECNICO". The spelling returned follows the form of the name asked for.
    QTest::newRow("technicians, marked") << "@ADMIN_V_TA_Tecnicos" << QStringList{"IdTecnico"};
    QTest::newRow("code table") << "V_TA_Rubros" << QStringList{"IdRubro"};
    QTest::newRow("cash registers") << "v_ta_cajas" << QStringList{"IdCajas"};
    QTest::newRow("purchase-sale terms") << "V_TA_CPRA_VTA" << QStringList{"IDCOND_CPRA_VTA"};
    QTest::newRow("article kinds") << "V_TA_TipoArticulo" << QStringList{"IDTIPO"};
    QTest::newRow("families: explicit row first") << "V_TA_FAMILIAS" << QStringList{"IdFamilia"};
    // replaceInStrings turns "IdGrupos" into "IdGrupo". P_TA_Grupos drops its final s, unlike
    // P_TA_Areas in the next row.
    QTest::newRow("personnel") << "P_TA_Grupos"
                               << QStringList{"IdGrupos"}.replaceInStrings("Grupos", "Grupo");
    QTest::newRow("personnel areas keep their S") << "P_TA_Areas" << QStringList{"IdAreas"};
    // "P_TA_TITULOs" gives "IdTITULO", without the lower-case s.
    QTest::newRow("personnel, lower-case s") << "P_TA_TITULOs" << QStringList{"IdTITULO"};
    QTest::newRow("shared code table") << "TA_Rubros" << QStringList{"IdRubro"};
    QTest::newRow("shared article kinds") << "TA_TipoArticulo" << QStringList{"IDTIPO"};
    QTest::newRow("configuration") << "ta_configuracion" << QStringList{"Clave"};
    // MV_ASIENTOS has eight key columns, one of them bracketed with its space kept as written.
    QTest::newRow("seats: eight keys")
        << "MV_ASIENTOS" << QStringList{"CUENTA", "SECUENCIA",        "TC",           "SUCURSAL", "NUMERO",
                                        "LETRA",  "[NUMERO ASIENTO]", "MES_OPERATIVO"};
    QTest::newRow("natural key") << "MA_CUENTAS" << QStringList{"CODIGO"};
    // A table the catalog does not know gives no key names, only the padding.
    QTest::newRow("unknown table") << "TA_PAISES" << QStringList{};
}

void TestReplicationUnits::keyColumnsOfTables() {
    QFETCH(QString, table);
    QFETCH(QStringList, keys);
    QStringList expected = keys;
    // keyColumns returns a list padded with empty strings up to kCatalogKeys, so the expected list
    // is padded the same way before comparing.
    while (expected.size() < kCatalogKeys)
        expected << QString();
    QCOMPARE(keyColumns(table), expected);
}

void TestReplicationUnits::everyCatalogTableHasKeys() {
    // Every table the catalog handles names at least its first key column.
    const QString list = QStringLiteral(
        "V_TA_CategoriaArticulo, s_ta_equiv, V_MA_ARTCATREL, V_TA_INTERODBC, AC_VENTASDIARIA, AC_VENTASMES, "
        "ta_cai, "
        "V_TA_Cpte, V_TA_PERCEPCION, V_TA_RETENCIONES, V_ta_PoliticaPrecios, V_TA_TarifaFlete, "
        "V_TA_UnidadNegocio, "
        "V_TA_FAMILIAS, V_TA_FAMILIAS_USUARIOS, P_SINDICATOS, P_TA_Funciones, P_MA_Clientes, TA_CPTE, "
        "V_MA_ARTICULOS, "
        "MA_ARTICULOS, MA_MODELOS, MA_CHOFERES, MA_DESTINATARIOS, MA_VEHICULOS, MA_CONTACTOS_CUENTAS, "
        "MA_CONTACTOS, "
        "MV_EJERCICIOS, TA_USUARIOS, MV_APLICACION, MV_ASIENTOS, MV_ASIENTOSCCOSTO, MA_CUENTASCCOSTO, "
        "MA_CUENTASCCOSTO_UNEG, MA_CUENTAS_CCDIST, TA_REPORTES, ta_configuracion, ta_cotizacion, "
        "ta_config_form, "
        "TA_CONFIG_IMP_CPTE, TA_LOGOS, ta_cuentasiva, ta_menu, TA_RANGOS_DATOS_ADIC, TA_TAREAS, TA_VISTAS, "
        "TA_MONEDAS_BILLETE, MA_CUENTAS, MA_CUENTAS_USUARIOS, MA_CUENTASSUC, MA_CUENTAS_AUTOCPTES, "
        "MA_CUENTAS_SALDOS, "
        "MA_ClavePIN, MA_SUBDIARIOSCOMPROBANTES, MA_CALENDARIO, MA_CASH_CONTROL, MA_CASH-DETALLE, "
        "MA_CASH_PROYECTADO, "
        "MA_CASH_CTAS_PRINCIPALES, MA_CASH-GRUPO, v_ta_input_compras, v_ta_input_ventas, ta_estados, "
        "v_ta_colores, "
        "v_ta_ctrl_chequeras, v_ta_cuentascomision, v_ta_interfaces, V_TA_Interfaces_Detalle, "
        "V_TA_Interfaces_asignacionCampos, V_TA_Interfaces_EquiSueldo, V_TA_Interfaces_Equivalencia, "
        "V_TA_INTERFACES_FILTROS, v_ta_vendedores, v_ta_vendedorescm, P_MA_FAMILIAR, P_MA_LEGAJOS, "
        "V_MA_INSUMOS, "
        "V_MA_PRECIOS, V_MA_PRECIOSCAB, V_MV_STATUS, V_MV_CPTE, V_MV_CPTE_ELECTRONICOS, V_MV_CPTE_OBSERV, "
        "V_MV_CPTEACCIONES, V_MV_CPTEDOC, V_MV_CPTEENCOMISION, V_MV_CPTEINSUMOS, V_MV_CPTETAREAS, "
        "V_MV_CPTETERCEROS, "
        "C_MV_CPTE, C_MV_CPTE_OBSERV, C_MV_CPTEINSUMOS, C_MV_CPTETAREAS, P_MV_CTROLHORARIOS, "
        "P_MV_LIQUIDACIONES, "
        "P_MV_LIQUIDACIONESCAB, V_MV_COMANDA, V_MV_PRECIOSHIS, V_MV_STOCK, V_TA_Cajas, V_TA_Bancos, "
        "V_TA_MotivoVta, "
        "V_TA_MotivoCpra, V_TA_Deposito, V_TA_Tecnicos, V_TA_Tareas, V_TA_Unidad, V_TA_TipoArticulo, "
        "V_TA_Rubros, "
        "V_TA_MotivoStock, V_TA_CPRA_VTA, V_TA_CATEGORIA, V_TA_DESTINO, V_TA_ORIGEN, P_TA_NIVELESTUDIO, "
        "P_TA_CONOCIMIENTOS, P_TA_Categorizacion, P_TA_CentroMedico, P_TA_FormasDePago, P_MA_Empresas, "
        "P_TA_ZONARESIDENCIA, P_TA_ObraSocial, P_TA_MotivoEgreso, P_TA_Grupos, P_TA_EstadoBusqueda, "
        "P_TA_Areas, "
        "P_TA_IDIOMAS, P_TA_TITULOs, P_TA_ESTADOPOSTULANTE, P_TA_Parentesco, P_TA_EstadoCivil, TA_Categoria, "
        "TA_Deposito, TA_MotivoStock, TA_TipoArticulo, TA_Rubros");
    // The split is on ", " exactly, so each name is checked as spelled, hyphenated ones included.
    // value(0) gives an empty string for an empty list, so a table with no key fails the check,
    // and the failure message names it.
    for (const QString &table : list.split(QStringLiteral(", ")))
        QVERIFY2(!keyColumns(table).value(0).isEmpty(), qPrintable(table));
}

void TestReplicationUnits::groupTakesTable_data() {
    // deshabilitado is the group's disabled flag as text: only "0" counts as enabled, and both ""
    // and "1" disable. tablas is the bar-separated list of tables the group takes.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("deshabilitado");
    QTest::addColumn<QString>("tablas");
    QTest::addColumn<bool>("takes");
    QTest::newRow("listed") << "V_TA_TECNICOS"
                            << "0"
                            << "|V_TA_TECNICOS|V_TA_RUBROS|" << true;
    // Names match regardless of case, and the "@admin_" mark is ignored.
    QTest::newRow("any case, marked") << "@admin_v_ta_tecnicos"
                                      << "0"
                                      << "|V_TA_TECNICOS|" << true;
    QTest::newRow("disabled empty") << "V_TA_TECNICOS"
                                    << ""
                                    << "|V_TA_TECNICOS|" << false;
    QTest::newRow("disabled 1") << "V_TA_TECNICOS"
                                << "1"
                                << "|V_TA_TECNICOS|" << false;
    // These rows show the name must be followed by a bar. "V_TA_TECNICOS|" matches without a
    // leading bar, but a trailing name with no closing bar, or "V_TA_TECNICOS2|", does not.
    QTest::newRow("no leading bar") << "V_TA_TECNICOS"
                                    << "0"
                                    << "V_TA_TECNICOS|" << true;
    QTest::newRow("last without closing bar") << "V_TA_TECNICOS"
                                              << "0"
                                              << "|V_TA_RUBROS|V_TA_TECNICOS" << false;
    QTest::newRow("part of a longer name") << "V_TA_TECNICOS"
                                           << "0"
                                           << "|V_TA_TECNICOS2|" << false;
    QTest::newRow("not listed") << "V_TA_RUBROS"
                                << "0"
                                << "|V_TA_TECNICOS|" << false;
    // Status and voucher tables, the latter matched by part of the name, are taken with any
    // non-blank list such as "|X|". A blank list of two spaces refuses V_MV_CPTE.
    QTest::newRow("status always with a list") << "V_MV_STATUS"
                                               << "0"
                                               << "|X|" << true;
    QTest::newRow("vouchers by part of the name") << "V_MV_CPTEDOC"
                                                  << "0"
                                                  << "|X|" << true;
    QTest::newRow("vouchers need a list") << "V_MV_CPTE"
                                          << "0"
                                          << "  " << false;
    // The account-contact and account-service tables are taken even with an empty list, but only
    // while the group is enabled.
    QTest::newRow("contacts of accounts always") << "MA_CONTACTOS_CUENTAS"
                                                 << "0"
                                                 << "" << true;
    QTest::newRow("account services always") << "ma_cuentas_servicios"
                                             << "0"
                                             << "" << true;
    QTest::newRow("not while disabled") << "ma_cuentas_servicios"
                                        << ""
                                        << "" << false;
}

void TestReplicationUnits::groupTakesTable() {
    QFETCH(QString, table);
    QFETCH(QString, deshabilitado);
    QFETCH(QString, tablas);
    QFETCH(bool, takes);
    QCOMPARE(replication::groupTakesTable(table, deshabilitado, tablas), takes);
}

// flag is the name exceptionFlagOf gives for the table's terminal group. It is empty both for
// configuration, which is always sent, and for tables never sent to terminals.
void TestReplicationUnits::terminalGroups_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("sent");
    QTest::newRow("technicians") << "v_ta_tecnicos"
                                 << "OL_ExceptoTablas" << true;
    QTest::newRow("articles") << "V_MA_ARTICULOS"
                              << "OL_ExceptoArticulos" << true;
    QTest::newRow("prices") << "V_MA_Precios_Borrador"
                            << "OL_ExceptoPrecios" << true;
    QTest::newRow("accounts") << "MA_CLAVEPIN"
                              << "OL_ExceptoCuentas" << true;
    QTest::newRow("configuration, always") << "TA_CONFIGURACION"
                                           << "" << true;
    QTest::newRow("never to terminals") << "MV_ASIENTOS"
                                        << "" << false;
}

void TestReplicationUnits::terminalGroups() {
    QFETCH(QString, table);
    QFETCH(QString, flag);
    QFETCH(bool, sent);
    const TerminalGroup group = terminalGroupOf(table);
    // A table is sent to terminals exactly when its group is not None.
    QCOMPARE(group != TerminalGroup::None, sent);
    QCOMPARE(exceptionFlagOf(group), flag);
}

void TestReplicationUnits::whereClause_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("keyColumns");
    QTest::addColumn<QStringList>("keyValues");
    // keyed is whether rowWhereClause should report, through its pointer argument, that the clause
    // carries a usable key.
    QTest::addColumn<QString>("clause");
    QTest::addColumn<bool>("keyed");
    QTest::newRow("one key") << "" << QStringList{"IdTECNICO"} << QStringList{"'   7'"}
                             << " WHERE IdTECNICO = '   7'" << true;
    QTest::newRow("two keys") << "" << QStringList{"IDLISTA", "TipoLista"} << QStringList{"3", "'V'"}
                              << " WHERE IDLISTA = 3 AND TipoLista = 'V'" << true;
    // An empty first key value drops that pair. The expected clause is then spelled " Where" and
    // keeps only B = 2.
    QTest::newRow("first key empty") << "" << QStringList{"A", "B"} << QStringList{"", "2"} << " Where B = 2"
                                     << true;
    // A given condition comes first and the key comparisons follow, joined with AND.
    QTest::newRow("condition and key") << "Baja = 0" << QStringList{"Clave"} << QStringList{"'X'"}
                                       << " WHERE Baja = 0 AND Clave = 'X'" << true;
    // A condition that already starts with " where" is used whole, and with no keys it still
    // counts as keyed.
    QTest::newRow("whole clause given")
        << " where Baja = 1" << QStringList{} << QStringList{} << " where Baja = 1" << true;
    // A key value without a column gives " WHERE  = 'AR'" and reports not keyed.
    QTest::newRow("key without column")
        << "" << QStringList{} << QStringList{"'AR'"} << " WHERE  = 'AR'" << false;
}

void TestReplicationUnits::whereClause() {
    QFETCH(QString, condition);
    QFETCH(QStringList, keyColumns);
    QFETCH(QStringList, keyValues);
    QFETCH(QString, clause);
    QFETCH(bool, keyed);
    // ok starts as the opposite of the expected answer, so the comparison only passes if
    // rowWhereClause writes it.
    bool ok = !keyed;
    QCOMPARE(rowWhereClause(condition, keyColumns, keyValues, &ok), clause);
    QCOMPARE(ok, keyed);
}

void TestReplicationUnits::copiedValueLiterals_data() {
    // The literal depends on the column type. Text is quoted with any single quote removed, so
    // "Brian O'Brien" becomes "'Brian OBrien'", and null gives NULL.
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("literal");
    QTest::newRow("text with a quote")
        << Variant(QStringLiteral("Brian O'Brien")) << ado::adotype::VarChar << "'Brian OBrien'";
    QTest::newRow("null") << Variant::null() << ado::adotype::VarChar << "NULL";
    QTest::newRow("integer") << Variant(qint64(42)) << ado::adotype::Integer << "42";
    // The currency value 123450 is read with four decimal places and written as 12.345.
    QTest::newRow("currency") << Variant::fromCurrency(123450) << ado::adotype::Currency << "12.345";
    // A double keeps every digit; read at currency precision it would become 0.1235.
    QTest::newRow("double") << Variant(0.123456789) << ado::adotype::Double << "0.123456789";
    QTest::newRow("true") << Variant(true) << ado::adotype::Boolean << "1";
    QTest::newRow("false") << Variant(false) << ado::adotype::Boolean << "0";
    // An empty string in a Boolean column is written as 0, and a Numeric value given as text stays
    // quoted.
    QTest::newRow("empty boolean") << Variant(QString()) << ado::adotype::Boolean << "0";
    QTest::newRow("decimal quoted") << Variant(QStringLiteral("12.5")) << ado::adotype::Numeric << "'12.5'";
}

void TestReplicationUnits::copiedValueLiterals() {
    QFETCH(Variant, value);
    QFETCH(int, type);
    QFETCH(QString, literal);
    QCOMPARE(copiedValueLiteral(value, type), literal);
}

void TestReplicationUnits::columnsNeverCopied_data() {
    // Id, the remarks, image, picture and received columns are never copied. DescripcionAdicional
    // is skipped only on update, and ordinary columns such as Nombre and the technician key are
    // always copied.
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("onInsert");
    QTest::addColumn<bool>("onUpdate");
    QTest::newRow("identity") << "Id" << true << true;
    QTest::newRow("remarks") << "OBSERVACIONES" << true << true;
    QTest::newRow("image") << "IMAGE" << true << true;
    QTest::newRow("picture") << "Imagen" << true << true;
    QTest::newRow("received") << "RECEPCION" << true << true;
    QTest::newRow("additional description") << "DescripcionAdicional" << false << true;
    QTest::newRow("name") << "Nombre" << false << false;
    QTest::newRow("technician key") << "IdTecnico" << false << false;
}

void TestReplicationUnits::columnsNeverCopied() {
    QFETCH(QString, column);
    QFETCH(bool, onInsert);
    QFETCH(bool, onUpdate);
    QCOMPARE(skippedOnInsert(column), onInsert);
    QCOMPARE(skippedOnUpdate(column), onUpdate);
}

void TestReplicationUnits::statusText_data() {
    using O = TargetResult::Outcome;
    using K = TargetResult::Kind;
    QTest::addColumn<ReplicationResults>("results");
    QTest::addColumn<QString>("text");
    // Both base results are delivered. The copies below change only the name, outcome, reason or
    // recorded flag.
    const TargetResult pv1{K::Terminal, "Mostrador", "DEMO", "DEMO_PV1", O::Delivered, {}, false, true};
    const TargetResult group{K::Group, "DEMO_GRUPO", "DEMO", "DEMO_GRUPO", O::Delivered, {}, false, true};
    TargetResult down = pv1;
    down.name = "Funes";
    down.outcome = O::Failed;
    down.reason = "no responde";
    TargetResult groupMask = group;
    groupMask.outcome = O::NotSent;
    groupMask.reason = "no admite modificaciones";
    // No targets gives an empty text.
    QTest::newRow("nothing") << ReplicationResults{} << "";
    QTest::newRow("all") << ReplicationResults{pv1, group} << "Registro enviado a todos los destinos (2).";
    // A failed target that was written down for retrying gets "Se reintentará." after its name and
    // reason, and the head counts 2 of 3.
    QTest::newRow("one down") << ReplicationResults{pv1, down, group}
                              << "Registro enviado a 2 de 3 destinos. Funes: no lo recibió (no responde). Se "
                                 "reintentará.";
    TargetResult notRecorded = down;
    notRecorded.recorded = false;
    // The same failure with recorded false ends instead with "No quedó anotado para reintentarlo."
    QTest::newRow("down, its retry not written down")
        << ReplicationResults{pv1, notRecorded}
        << "Registro enviado a 1 de 2 destinos. Funes: no lo recibió (no responde). No quedó anotado para "
           "reintentarlo.";
    // A group that does not take the change is named as "Grupo (DEMO_GRUPO)", worded "no se
    // envió", and gets no retry sentence.
    QTest::newRow("mask") << ReplicationResults{pv1, groupMask}
                          << "Registro enviado a 1 de 2 destinos. Grupo (DEMO_GRUPO): no se envió (no admite "
                             "modificaciones).";
}

void TestReplicationUnits::statusText() {
    QFETCH(ReplicationResults, results);
    QFETCH(QString, text);
    QCOMPARE(replicationStatusText(results), text);
    // The panel must show each target's own line, delivered ones included, HTML-escaped as the
    // panel text holds them.
    ReplicationPanel panel;
    panel.showResults(results);
    for (const TargetResult &result : results)
        QVERIFY(panel.text().contains(targetStatusLine(result).toHtmlEscaped()));
}

void TestReplicationUnits::statusHeadByCounts_data() {
    // With no target delivered, the head says no target received the row and gives the total. Its
    // ending depends on how many failures were written down: all of them, none, or "en k de
    // ellos". With no failures it says no target takes the change, and otherwise it counts
    // delivered of total.
    QTest::addColumn<int>("delivered");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("pending"); // of the failed, those written down to be retried
    QTest::addColumn<int>("notSent"); // targets that do not take the change
    QTest::addColumn<QString>("head");
    QTest::newRow("1 of 1") << 1 << 0 << 0 << 0 << "Registro enviado a todos los destinos (1).";
    QTest::newRow("3 of 3") << 3 << 0 << 0 << 0 << "Registro enviado a todos los destinos (3).";
    QTest::newRow("0 of 1, pending")
        << 0 << 1 << 1 << 0 << "Registro no enviado: ningún destino lo recibió (0 de 1); se reintentará.";
    QTest::newRow("0 of 3, all pending")
        << 0 << 3 << 3 << 0 << "Registro no enviado: ningún destino lo recibió (0 de 3); se reintentará.";
    QTest::newRow("0 of 1, not written down")
        << 0 << 1 << 0 << 0
        << "Registro no enviado: ningún destino lo recibió (0 de 1) y no quedó anotado para reintentarlo.";
    QTest::newRow("0 of 3, one written down")
        << 0 << 3 << 1 << 0
        << "Registro no enviado: ningún destino lo recibió (0 de 3); se reintentará en 1 de ellos.";
    // The total, 2, includes the target that does not take the change. The one failure was written
    // down, which counts as all of them, so the head ends "se reintentará."
    QTest::newRow("0 of 2, one failed and pending, one does not take it")
        << 0 << 1 << 1 << 1 << "Registro no enviado: ningún destino lo recibió (0 de 2); se reintentará.";
    QTest::newRow("0 of 2, none takes it")
        << 0 << 0 << 0 << 2 << "Registro no enviado: ningún destino toma este cambio.";
    QTest::newRow("1 of 2, pending") << 1 << 1 << 1 << 0 << "Registro enviado a 1 de 2 destinos.";
    QTest::newRow("2 of 4, not written down") << 2 << 2 << 0 << 0 << "Registro enviado a 2 de 4 destinos.";
    QTest::newRow("1 of 2, the other does not take it")
        << 1 << 0 << 0 << 1 << "Registro enviado a 1 de 2 destinos.";
}

// The head of the status line says what became of the row from the counts alone; each
// target that did not get it follows with its own line (why, and whether it is retried).
void TestReplicationUnits::statusHeadByCounts() {
    QFETCH(int, delivered);
    QFETCH(int, failed);
    QFETCH(int, pending);
    QFETCH(int, notSent);
    QFETCH(QString, head);
    using O = TargetResult::Outcome;
    ReplicationResults results;
    // n numbers the targets "Caja 1", "Caja 2" and so on across all three loops.
    int n = 0;
    const auto add = [&](O outcome, bool recorded) {
        TargetResult result{TargetResult::Kind::Terminal,
                            QStringLiteral("Caja %1").arg(++n),
                            "DEMO",
                            "PV",
                            outcome,
                            {},
                            false,
                            outcome == O::Delivered};
        // A target that does not take the change gets a different reason from one that failed.
        result.reason = outcome == O::NotSent ? QStringLiteral("no admite modificaciones")
                                              : QStringLiteral("no responde");
        result.recorded = recorded;
        results << result;
    };
    for (int i = 0; i < delivered; ++i)
        add(O::Delivered, true);
    for (int i = 0; i < failed; ++i)
        add(O::Failed, i < pending);
    for (int i = 0; i < notSent; ++i)
        add(O::NotSent, true);

    const QString text = replicationStatusText(results);
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QStringList lines;
    // std::as_const keeps the range-for from detaching the QList.
    for (const TargetResult &result : std::as_const(results)) {
        if (result.outcome != O::Delivered)
            lines << targetStatusLine(result);
    }
    // The full text is the head, then a space and the lines of the undelivered targets joined by
    // spaces. The head stands alone when everything was delivered.
    QCOMPARE(text, lines.isEmpty() ? head : head + ' ' + lines.join(' '));
    // Nothing delivered is never worded as sent.
    if (delivered == 0)
        QVERIFY2(!text.contains("enviado a") && !text.contains("Registro enviado"), qPrintable(text));
    // The count is case-sensitive, so only the per-target sentences are counted, not the head's
    // lower-case "se reintentará". For example, 0 of 3 with one written down gives 1 and 2.
    QCOMPARE(text.count("Se reintentará"), pending);
    QCOMPARE(text.count("No quedó anotado para reintentarlo"), failed - pending);
}

namespace {
PendingDelivery delivery(const QString &database, const QString &key, int operation) {
    PendingDelivery d;
    // The database name is used for both database fields of the target. Every delivery is a
    // terminal target with the same remaining fields.
    d.target = ReplicationTarget{TargetResult::Kind::Terminal, "PV", "DEMO", database, database, "111", "1"};
    // The change is to a V_TA_TECNICOS row with a single key value.
    d.change = RowChange{"V_TA_TECNICOS", operation, {key}, {}};
    return d;
}

// Adds one delivery; its identity.
QString add(PendingDeliveries &store, PendingDelivery d) {
    // store.add takes a list and fills in each entry's id. An empty string signals that the add
    // failed, so callers test isEmpty.
    QList<PendingDelivery> list{d};
    if (!store.add(list))
        return {};
    return list[0].id;
}
} // namespace

void TestReplicationUnits::pendingListKeepsTheLatestChangePerRowAndTarget() {
    QTemporaryDir folder;
    PendingDeliveries store(folder.path());
    // Two rows of the same key go to different targets, PV1 and PV2, so both are kept.
    const QString first = add(store, delivery("PV1", "'1'", 1));
    QVERIFY(!first.isEmpty());
    QVERIFY(!add(store, delivery("PV2", "'1'", 1)).isEmpty());
    // One failed attempt is recorded on the PV1 entry before it is replaced. since is read from
    // that entry while it is still first.
    QVERIFY(store.noteFailure(first, "no responde"));
    const QDateTime since = store.entries()[0].since;
    // A newer change to the same row and target replaces the PV1 entry under a new id.
    const QString deleted = add(store, delivery("PV1", "'1'", 3)); // deleted since: what PV1 needs
    // A second instance reads the same folder, which proves the list is on disk and not only in
    // the first object.
    QList<PendingDelivery> entries = PendingDeliveries(folder.path()).entries();
    // The replacement moves to the end of the list: PV2 first, then the new PV1 entry.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].id, deleted);
    QCOMPARE(entries[1].target.database, QStringLiteral("PV1"));
    QCOMPARE(entries[1].target.terminalCode, QStringLiteral("1"));
    QCOMPARE(entries[1].change.operation, 3);
    QCOMPARE(entries[1].change.keyValues, QStringList{"'1'"});
    // PV1 has been missing the row since the first entry, and that attempt failed.
    QCOMPARE(entries[1].since, since);
    QCOMPARE(entries[1].attempts, 1);
    // The replacement keeps the old since and attempt count but starts with no reason.
    QCOMPARE(entries[1].reason, QString());

    // settle removes the entry by id and leaves the other target's entry.
    QVERIFY(store.settle(deleted));
    entries = store.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].target.database, QStringLiteral("PV2"));
}

void TestReplicationUnits::settlingAnEntryLeavesTheNewerOneOfTheSameRow_data() {
    QTest::addColumn<int>("newerOperation");
    QTest::newRow("same operation") << 1;
    QTest::newRow("another operation") << 3;
}

// One instance delivers an entry while another writes a newer one of the same row and
// target: the delivered entry goes, the newer one stays, whatever its operation.
void TestReplicationUnits::settlingAnEntryLeavesTheNewerOneOfTheSameRow() {
    QFETCH(int, newerOperation);
    QTemporaryDir folder;
    // Two objects over one folder stand for two running instances sharing the list.
    PendingDeliveries sending(folder.path());
    PendingDeliveries other(folder.path());
    const QString older = add(sending, delivery("PV1", "'1'", 1));
    const QString newer = add(other, delivery("PV1", "'1'", newerOperation));
    QVERIFY(older != newer);
    // Only the older id is settled. The later noteFailure on that id still succeeds without
    // touching the newer entry, whose attempts stay 0.
    QVERIFY(sending.settle(older));
    QVERIFY(sending.noteFailure(older, "no responde")); // a late failure of the older one
    const QList<PendingDelivery> entries = sending.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].id, newer);
    QCOMPARE(entries[0].change.operation, newerOperation);
    QCOMPARE(entries[0].attempts, 0);
}

void TestReplicationUnits::pendingListSurvivesConcurrentWriters() {
    // Several instances write deliveries at the same moment: none is lost.
    QTemporaryDir folder;
    // Each writer uses its own target name PV0 to PV3 and keys '0' to '24'. No entry replaces
    // another, so all 100 must remain.
    constexpr int kWriters = 4;
    constexpr int kEach = 25;
    std::vector<std::unique_ptr<QThread>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back(QThread::create([&folder, w] {
            PendingDeliveries store(folder.path());
            for (int i = 0; i < kEach; ++i)
                add(store, delivery(QStringLiteral("PV%1").arg(w), QStringLiteral("'%1'").arg(i), 1));
        }));
        writers.back()->start();
    }
    for (auto &writer : writers)
        QVERIFY(writer->wait(60000));
    QCOMPARE(PendingDeliveries(folder.path()).entries().size(), kWriters * kEach);
}

void TestReplicationUnits::unreadablePendingListIsKeptAside_data() {
    QTest::addColumn<QByteArray>("content");
    // The content covers a truncated list, an object instead of a list, and raw bytes. readFirst
    // decides whether the list is read before the next add.
    QTest::addColumn<bool>("readFirst"); // read before the next change, or changed at once
    QTest::newRow("cut short, read") << QByteArray("[{\"kind\": \"terminal\", \"serv") << true;
    QTest::newRow("cut short, changed") << QByteArray("[{\"kind\": \"terminal\", \"serv") << false;
    QTest::newRow("not a list") << QByteArray("{\"kind\": \"terminal\"}") << false;
    QTest::newRow("garbage") << QByteArray("\x00\x01\xff", 3) << true;
}

// A list that cannot be read is never taken for an empty one and overwritten: it is moved
// aside whole, under a name of its own, and the new list starts beside it.
void TestReplicationUnits::unreadablePendingListIsKeptAside() {
    QFETCH(QByteArray, content);
    QFETCH(bool, readFirst);
    QTemporaryDir folder;
    PendingDeliveries store(folder.path());
    // The broken content is written straight to the list's file before the store has read
    // anything.
    QFile broken(store.filePath());
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(content);
    broken.close();
    if (readFirst)
        QVERIFY(store.entries().isEmpty());
    // Adding still succeeds: a new list starts holding only this entry.
    QVERIFY(!add(store, delivery("PV1", "'1'", 1)).isEmpty());
    QCOMPARE(store.entries().size(), 1);

    const QString aside = store.keptAside();
    // The moved file's path starts with the list path plus asideSuffix, and its bytes must equal
    // what was written.
    QVERIFY(aside.startsWith(store.filePath() + PendingDeliveries::asideSuffix()));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
}

// The list cannot be replaced (its new file cannot be made): the caller hears it, and the
// list on the disk is the one it was.
void TestReplicationUnits::pendingListThatCannotBeWrittenSaysSo() {
    QTemporaryDir folder;
    PendingDeliveries store(folder.path());
    const QString kept = add(store, delivery("PV1", "'1'", 1));
    // A directory is created where the new list file would be written, so the new file cannot be
    // made.
    QVERIFY(QDir().mkpath(store.filePath() + PendingDeliveries::newListSuffix()));
    QList<PendingDelivery> more{delivery("PV2", "'1'", 1)};
    // Both the add and the settle report failure, and the list on disk still holds only the first
    // entry.
    QVERIFY(!store.add(more));
    QVERIFY(!store.settle(kept));
    const QList<PendingDelivery> entries = store.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].id, kept);
}

QTEST_MAIN(TestReplicationUnits)
#include "TestReplicationUnits.moc"
