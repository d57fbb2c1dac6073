/*
 * Provides the data tables and checks for two table-driven tests on a logged-in demo company. In
 * the statement cases, a bare name or a full statement goes through the lookup controller's
 * ConsultaSearch, with masks on or off, a TopConsArt setting and an optional filter. The recording
 * UI answers the list window through operateList, which captures what the controller handed over.
 * The check compares the captured statement, search column, rewritten filter and sort flag with
 * the row, then opens the statement on the company database. The start-up cases write or omit the
 * mask file before the session starts, then check where the shared controller points and how large
 * the file is afterwards.
 */
#include "StatementCases.h"

#include "ListWindowOperator.h"

#include "app/Configuration.h"
#include "app/DemoSession.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ado/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace vta;
using vta::test::RecordingUi;

namespace {

// A table no mask describes: its columns make the lookup.
constexpr char kPricesTable[] = "TA_PRECIOS_CONSULTA";

// Creates and fills a table the mask file has no entry for, so the controller must build the
// lookup from the table's own columns. The single row lets the statement return data when it is
// opened.
void createPricesTable(DemoSession &demo) {
    demo.execute(QStringLiteral("CREATE TABLE %1 (ID int NOT NULL, CODIGO varchar(10) NOT NULL, "
                                "DESCRIPCION varchar(50) NULL, PRECIO decimal(12,2) NULL)")
                     .arg(QLatin1String(kPricesTable)));
    demo.execute(
        QStringLiteral("INSERT INTO %1 (ID, CODIGO, DESCRIPCION, PRECIO) VALUES (1, 'A1', 'Tornillo', 2.5)")
            .arg(QLatin1String(kPricesTable)));
}

} // namespace

// The columns are, in order: the lookup input; whether masks are used; the TopConsArt value to set
// ("(missing)" deletes the key); the caller's filter and optional statement. The expected results
// follow: the statement, the search column, the filter as the call leaves it, and the
// OrdenarPorLwv flag.
void addStatementCases() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("useMasks");
    QTest::addColumn<QString>("topConsArt"); // null: as the demo company has it (1000)
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("sentenciaOpcional");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("campoBusqueda");
    QTest::addColumn<QString>("whereAfter");
    QTest::addColumn<bool>("ordenarPorLwv");

    const QString tecnicos =
        "SELECT TOP %1 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE";
    QTest::newRow("technicians through the default mask") << "V_TA_TECNICOS" << true << QString() << ""
                                                          << "" << tecnicos.arg(1000) << "NOMBRE"
                                                          << "" << false;
    // A missing, empty, zero or non-numeric TopConsArt each fall back to the limit of 1000; only a
    // positive number, as 50, replaces it.
    QTest::newRow("limit setting missing") << "V_TA_TECNICOS" << true << "(missing)"
                                           << ""
                                           << "" << tecnicos.arg(1000) << "NOMBRE"
                                           << "" << false;
    QTest::newRow("limit setting empty") << "V_TA_TECNICOS" << true << ""
                                         << ""
                                         << "" << tecnicos.arg(1000) << "NOMBRE"
                                         << "" << false;
    QTest::newRow("limit of fifty") << "V_TA_TECNICOS" << true << "50"
                                    << ""
                                    << "" << tecnicos.arg(50) << "NOMBRE"
                                    << "" << false;
    QTest::newRow("limit of zero") << "V_TA_TECNICOS" << true << "0"
                                   << ""
                                   << "" << tecnicos.arg(1000) << "NOMBRE"
                                   << "" << false;
    QTest::newRow("limit that is no number") << "V_TA_TECNICOS" << true << "todas"
                                             << ""
                                             << "" << tecnicos.arg(1000) << "NOMBRE"
                                             << "" << false;
    // A mask can carry its own WHERE clause, which the statement keeps before ORDER BY.
    QTest::newRow("customers that were not taken off") << "VT_CLIENTES" << true << QString() << ""
                                                       << ""
                                                       << "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM "
                                                          "VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 "
                                                          "ORDER BY RAZON_SOCIAL"
                                                       << "RAZON_SOCIAL"
                                                       << "" << false;
    // The name V_MA_ARTICULOS is answered from VT_MA_ARTICULOS, and its mask adds the SUSPENDIDO
    // filter.
    QTest::newRow("articles from the stock view")
        << "V_MA_ARTICULOS" << true << QString() << ""
        << ""
        << "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
           "ORDER BY DESCRIPCION"
        << "DESCRIPCION"
        << "" << false;
    // The lower-case name still finds its mask. The caller's filter is wrapped in blanks and
    // parentheses, and the statement gains a WHERE, so `where` comes back as " (Baja = 0) ".
    QTest::newRow("mask with the caller's filter") << "v_ta_tecnicos" << true << QString() << "Baja = 0"
                                                   << ""
                                                   << "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  "
                                                      "with(nolock)  WHERE  (Baja = 0)  ORDER BY NOMBRE"
                                                   << "NOMBRE"
                                                   << " (Baja = 0) " << false;
    // A full statement without ORDER BY gets the filter appended with its own WHERE, and the
    // window is asked to sort it (OrdenarPorLwv true). No search column is named, and `where`
    // comes back with the WHERE keyword included.
    QTest::newRow("statement with a filter")
        << "select Nombre,IdTecnico from V_TA_TECNICOS" << true << QString() << "Baja = 0"
        << ""
        << "select Nombre,IdTecnico from V_TA_TECNICOS WHERE  (Baja = 0) "
        << ""
        << " WHERE  (Baja = 0) " << true;
    // A statement that orders itself passes unchanged, and the window is not asked to sort.
    QTest::newRow("statement that orders itself")
        << "select Nombre,IdTecnico from V_TA_TECNICOS order by Nombre" << true << QString() << ""
        << ""
        << "select Nombre,IdTecnico from V_TA_TECNICOS order by Nombre"
        << ""
        << "" << false;
    // Even inside the caller's statement, v_ma_articulos is rewritten to VT_MA_ARTICULOS.
    QTest::newRow("articles statement reads the stock view")
        << "select DESCRIPCION from v_ma_articulos" << true << QString() << ""
        << ""
        << "select DESCRIPCION from VT_MA_ARTICULOS"
        << ""
        << "" << true;
    // Without a mask, the expected statement lists PRECIO, DESCRIPCION, CODIGO (the declared
    // columns in reverse, with ID left out). It is ordered and searched by DESCRIPCION and has no
    // with(nolock) hint.
    QTest::newRow("table without a mask")
        << kPricesTable << true << QString() << ""
        << ""
        << QString("SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM %1  ORDER BY DESCRIPCION")
               .arg(kPricesTable)
        << "DESCRIPCION"
        << "" << false;
    // Here three blanks separate WHERE from the wrapped filter, against two in the mask case; the
    // comparison is exact, so a blank too many or too few fails the row.
    QTest::newRow("table without a mask, filtered")
        << kPricesTable << true << QString() << "PRECIO > 0"
        << ""
        << QString(
               "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM %1 WHERE   (PRECIO > 0)  ORDER BY DESCRIPCION")
               .arg(kPricesTable)
        << "DESCRIPCION"
        << " (PRECIO > 0) " << false;
    // With masks off, a bare name reads the columns of V_TA_TECNICOS as listed here, ordered and
    // searched by Nombre in the spelling used here.
    QTest::newRow("masks off read the table")
        << "V_TA_TECNICOS" << false << QString() << ""
        << ""
        << "SELECT TOP 1000 "
           "Baja,OcultarCliente,SistemaAsociado,UsuarioAsociado,Fotografia,CostoHora,Telefono,"
           "IdProvincia,Localidad,Domicilio,Cargo,Nombre,IdTecnico FROM V_TA_TECNICOS  ORDER BY Nombre"
        << "Nombre"
        << "" << false;
    // V_TA_DEPOSITO keeps three fixed columns even with masks off, and is ordered and searched by
    // IDDEPOSITO.
    QTest::newRow("warehouses have fixed columns")
        << "V_TA_DEPOSITO" << false << QString() << ""
        << ""
        << "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO"
        << "IDDEPOSITO"
        << "" << false;
    // An optional statement is used as given in place of the one built for the table, and the
    // window is asked to sort it.
    QTest::newRow("optional statement replaces the table's")
        << "V_TA_TECNICOS" << false << QString() << ""
        << "select Nombre from V_TA_TECNICOS where Baja = 0"
        << "select Nombre from V_TA_TECNICOS where Baja = 0"
        << ""
        << "" << true;
}

// Sets TopConsArt as the row asks, then runs ConsultaSearch on a fresh controller. The UI double
// answers the list window with the value "1" and Accepted. The check covers both what the window
// was handed and what came back to the caller.
void checkStatementCase(DemoSession &demo) {
    QFETCH(QString, sql);
    QFETCH(bool, useMasks);
    QFETCH(QString, topConsArt);
    QFETCH(QString, where);
    QFETCH(QString, sentenciaOpcional);
    QFETCH(QString, statement);

    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));
    QVERIFY(data::mainDb().gOpenFlag);
    // The prices table is created on every case, since only the rows for kPricesTable need it and
    // the session is started anew here.
    createPricesTable(demo);
    // "(missing)" deletes the key from the configuration table. A null string leaves the demo
    // company's own value. Any other text, the empty one included, is written through GrabaCfg.
    if (topConsArt == QLatin1String("(missing)"))
        demo.execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'TOPCONSART'"));
    else if (!topConsArt.isNull())
        app::GrabaCfg(QStringLiteral("TopConsArt"), Variant(topConsArt));

    lookup::Lib_ClsCons3 controller;
    controller.gUsarMascarasConsultas = useMasks;
    // The new controller takes the mask file path that start-up gave the shared controller, so the
    // masks come from the same file.
    controller.gRutaMascaraConsultas = lookup::lookupController().gRutaMascaraConsultas;
    ShownList shown;
    ui.expectModal(operateList(shown, {Variant(QStringLiteral("1")), {}, {}, QDialog::Accepted}));
    QString campoBusqueda;
    // campoBusqueda and where are passed so the controller can write back the search column and
    // the rewritten filter; both are compared below.
    controller.ConsultaSearch(sql, nullptr, QString(), campoBusqueda, where, sentenciaOpcional);
    VTA_VERIFY_UI(ui);

    QVERIFY(shown.shown);
    QCOMPARE(shown.sql, statement);
    QTEST(campoBusqueda, "campoBusqueda");
    QTEST(shown.campoBusqueda, "campoBusqueda");
    QTEST(where, "whereAfter");
    QTEST(shown.ordenarPorLwv, "ordenarPorLwv");
    // The value the operator's answer accepted reaches the controller.
    QCOMPARE(controller.ValorDevuelto, Variant(QStringLiteral("1")));

    // The statement runs on the company database as the window will run it.
    ado::Recordset rs;
    QString text = shown.sql;
    // Opening the captured statement shows that this engine accepts it; any message it raises on
    // the UI double fails the VTA_VERIFY_UI that follows.
    data::mainDb().AbrirRecordset(text, rs);
    VTA_VERIFY_UI(ui);
    QCOMPARE(rs.State(), ado::objectstate::Open);
    data::mainDb().CierraRecordset(rs);
}

// The sizes are those of the file after start-up. A missing file is written with the default masks
// (13222 bytes). A file holding one record built by maskRecordBytes is kept as is (1202 bytes). An
// empty file is also kept (zero bytes).
void addStartUpMaskFileCases() {
    QTest::addColumn<QByteArray>("existing"); // the file before the start; null: none
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("missing file is written") << QByteArray() << qsizetype(13222);
    QTest::newRow("existing file is left alone")
        << lookup::maskRecordBytes({"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|", ""}) << qsizetype(1202);
    // An empty but non-null QByteArray is still written before the start, unlike the null array of
    // the first row.
    QTest::newRow("empty file is left alone") << QByteArray("") << qsizetype(0);
}

void checkStartUpMaskFileCase(DemoSession &demo) {
    QFETCH(QByteArray, existing);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    const QString path = QDir(demo.folder()).filePath(QStringLiteral("consultas.qdx"));
    // A null array means no file. A non-null one, even if empty, is written to the path that
    // start-up looks at.
    if (!existing.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(existing), existing.size());
    }
    // Clearing the shared controller's state first proves that start-up itself sets the connection
    // string and switches the masks on.
    lookup::lookupController().gConnString.clear();
    lookup::lookupController().gUsarMascarasConsultas = false;
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());

    const lookup::Lib_ClsCons3 &controller = lookup::lookupController();
    // Both paths are cleaned, so separators and doubled slashes don't decide the comparison.
    QCOMPARE(QDir::cleanPath(controller.gRutaMascaraConsultas), QDir::cleanPath(path));
    QVERIFY(controller.gUsarMascarasConsultas);
    QVERIFY(!controller.gConnString.isEmpty());
    QCOMPARE(controller.gConnString, data::mainDb().gConnString);
    QTEST(QFileInfo(path).size(), "size");
}
