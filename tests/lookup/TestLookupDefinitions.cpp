// The built-in lookup definitions: which description, key and secondary columns a table
// or view name resolves to, the first rule that matches winning.

#include "lookup/Def_QConsulta.h"

#include <QTest>

using namespace vta::lookup;

// Table-driven checks of DefinirConsulta's four-argument form: a name either resolves to all three
// columns or leaves the caller's values alone.
class TestLookupDefinitions : public QObject {
    Q_OBJECT

private slots:
    void nameResolvesToItsColumns_data();
    void nameResolvesToItsColumns();
    void nameNoRuleKnowsLeavesTheCallersColumns_data();
    void nameNoRuleKnowsLeavesTheCallersColumns();
};

// Keys derived from the name keep the caller's letter case. For example, "v_ta_bancos" gives
// "IDbanco" and "V_TA_Bancos" gives "IDBanco": "ID" followed by the part after the prefix, without
// its final s. An empty expected secundaria means the caller's value is overwritten with an empty
// string.
void TestLookupDefinitions::nameResolvesToItsColumns_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("secundaria");

    // The derived keys keep the caller's spelling of the name.
    QTest::newRow("lower-case view of banks") << "v_ta_bancos"
                                              << "DESCRIPCION"
                                              << "IDbanco"
                                              << "";
    QTest::newRow("V_TA_Bancos") << "V_TA_Bancos"
                                 << "DESCRIPCION"
                                 << "IDBanco"
                                 << "";
    QTest::newRow("technicians") << "V_TA_Tecnicos"
                                 << "NOMBRE"
                                 << "IDTecnico"
                                 << "";
    // Here nothing is dropped: the key is "ID" followed by the whole "MotivoVta".
    QTest::newRow("sale motive, no S") << "V_TA_MotivoVta"
                                       << "DESCRIPCION"
                                       << "IDMotivoVta"
                                       << "";
    QTest::newRow("purchase/sale condition") << "V_TA_CPRA_VTA"
                                             << "DESCRIPCION"
                                             << "IDCOND_CPRA_VTA"
                                             << "";
    QTest::newRow("article type view") << "V_TA_TipoArticulo"
                                       << "DESCRIPCION"
                                       << "IDTIPO"
                                       << "";
    QTest::newRow("retentions") << "V_TA_RETENCIONES"
                                << "Descripcion"
                                << "IdRetencion"
                                << "";
    // This view's key is the name itself, spelled as the caller wrote it.
    QTest::newRow("voucher view keyed by its name") << "v_ta_cpte"
                                                    << "Descripcion"
                                                    << "v_ta_cpte"
                                                    << "";
    // Only a lower-case final "s" is dropped here: "TITULOs" becomes IDTITULO, while "Areas" and
    // "Funciones" keep theirs.
    QTest::newRow("titles drop the s") << "P_TA_TITULOs"
                                       << "Descripcion"
                                       << "IDTITULO"
                                       << "";
    QTest::newRow("languages") << "P_TA_IDIOMAS"
                               << "Descripcion"
                               << "IDIDIOMA"
                               << "";
    QTest::newRow("areas keep the s") << "P_TA_Areas"
                                      << "Descripcion"
                                      << "IDAreas"
                                      << "";
    QTest::newRow("companies") << "P_MA_Empresas"
                               << "NombreEmpresa"
                               << "IDEmpresa"
                               << "";
    QTest::newRow("unions") << "P_SINDICATOS"
                            << "Descripcion"
                            << "IdSindicato"
                            << "";
    QTest::newRow("functions keep the s") << "P_TA_Funciones"
                                          << "DESCRIPCION"
                                          << "IDFunciones"
                                          << "";
    // Named rows come before the generic TA_ rule, which would otherwise give DESCRIPCION, CODIGO
    // and DESCRIPCION as it does for TA_Monedas.
    QTest::newRow("item groups before the TA_ rule") << "TA_Rubros"
                                                     << "DESCRIPCION"
                                                     << "IDRubro"
                                                     << "";
    QTest::newRow("article type table") << "TA_TipoArticulo"
                                        << "DESCRIPCION"
                                        << "IDTIPO"
                                        << "";
    QTest::newRow("customers of the P_ group") << "P_MA_Clientes"
                                               << "RAZON_SOCIAL"
                                               << "IDCLIENTE"
                                               << "";
    QTest::newRow("voucher table") << "TA_Cpte"
                                   << "DESCRIPCION"
                                   << "CODIGO"
                                   << "DESCRIPCION";
    QTest::newRow("articles view") << "V_MA_ARTICULOS"
                                   << "DESCRIPCION"
                                   << "IDARTICULO"
                                   << "DESCRIPCION";
    // MA_ARTICULOS matches its own rule before any MA_ rule, so it gets IDARTICULO instead of the
    // generic Codigo.
    QTest::newRow("articles before the MA_ rules") << "MA_ARTICULOS"
                                                   << "DESCRIPCION"
                                                   << "IDARTICULO"
                                                   << "DESCRIPCION";
    QTest::newRow("models") << "MA_MODELOS"
                            << "NOMBRE"
                            << "NOMBRE"
                            << "NOMBRE";
    QTest::newRow("drivers") << "MA_CHOFERES"
                             << "APELLIDO"
                             << "CODIGO"
                             << "NOMBRES";
    QTest::newRow("vehicles") << "MA_VEHICULOS"
                              << "PATENTE"
                              << "PATENTE"
                              << "MODELO";
    QTest::newRow("financial years") << "MV_EJERCICIOS"
                                     << "DESCRIPCION"
                                     << "PERIODO"
                                     << "DESCRIPCION";
    QTest::newRow("deliveries") << "V_MV_REPARTO"
                                << "IDCOMPLEMENTO"
                                << "IDREPARTO"
                                << "FECHA";
    // Users also come before the generic TA_ rule, giving NOMBRE for both description and key.
    QTest::newRow("users before the TA_ rule") << "TA_USUARIOS"
                                               << "NOMBRE"
                                               << "NOMBRE"
                                               << "";
    QTest::newRow("price lists") << "V_MA_PRECIOSCAB"
                                 << "NOMBRE"
                                 << "IDLISTA"
                                 << "";
    QTest::newRow("any other TA_ table") << "TA_Monedas"
                                         << "DESCRIPCION"
                                         << "CODIGO"
                                         << "DESCRIPCION";
    QTest::newRow("suppliers") << "MA_PROVEEDORES"
                               << "Razon_Social"
                               << "Codigo"
                               << "Razon_Social";
    QTest::newRow("agents") << "ma_agentes"
                            << "Razon_Social"
                            << "Codigo"
                            << "Razon_Social";
    // Customers differ from suppliers and agents only in their secondary column, Codigo_sucursal.
    QTest::newRow("customers") << "MA_CLIENTES"
                               << "Razon_Social"
                               << "Codigo"
                               << "Codigo_sucursal";
    // Any MA_ name not matched earlier falls to this rule, with mixed-case column names.
    QTest::newRow("any other MA_ table") << "MA_CUENTAS"
                                         << "Descripcion"
                                         << "Codigo"
                                         << "Descripcion";
    // The square brackets are part of the name as passed. Only MA_CA names are matched this way;
    // [MA_PRODUCTOS] in the next data set matches nothing.
    QTest::newRow("bracketed MA_CA name") << "[MA_CAMIONES]"
                                          << "nombre"
                                          << "Codigo"
                                          << "nombre";
    // The MV_PRO rule covers names like this one, while MV_STOCK in the next data set matches no
    // rule.
    QTest::newRow("MV_PRO name") << "MV_PROYECTOS"
                                 << "ASUNTO"
                                 << "ID"
                                 << "ASUNTO";
}

// The outputs start as placeholders, so each expected value, including an empty secundaria, proves
// DefinirConsulta wrote that output.
void TestLookupDefinitions::nameResolvesToItsColumns() {
    QFETCH(QString, tabla);
    QString descripcion = "caller's description";
    QString clave = "caller's key";
    QString secundaria = "caller's secondary";
    DefinirConsulta(tabla, descripcion, clave, secundaria);
    QTEST(descripcion, "descripcion");
    QTEST(clave, "clave");
    QTEST(secundaria, "secundaria");
}

// Names no rule matches. The suffixed row shows V_TA_Tecnicos is matched as a whole name rather
// than as a prefix, and the empty name matches nothing either.
void TestLookupDefinitions::nameNoRuleKnowsLeavesTheCallersColumns_data() {
    QTest::addColumn<QString>("tabla");
    QTest::newRow("unknown") << "XYZ";
    QTest::newRow("bracketed MA other than MA_CA") << "[MA_PRODUCTOS]";
    QTest::newRow("MV_ other than MV_PRO") << "MV_STOCK";
    QTest::newRow("a known name with a suffix") << "V_TA_TecnicosX";
    QTest::newRow("empty") << "";
}

// When no rule matches, all three outputs keep exactly what the caller passed in.
void TestLookupDefinitions::nameNoRuleKnowsLeavesTheCallersColumns() {
    QFETCH(QString, tabla);
    QString descripcion = "Desc";
    QString clave = "Key";
    QString secundaria = "Second";
    DefinirConsulta(tabla, descripcion, clave, secundaria);
    QCOMPARE(descripcion, QString("Desc"));
    QCOMPARE(clave, QString("Key"));
    QCOMPARE(secundaria, QString("Second"));
}

// QTEST_MAIN supplies main() and runs each private slot with its data rows; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestLookupDefinitions)
#include "TestLookupDefinitions.moc"
