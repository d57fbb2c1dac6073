// The lookup controller on the demo company's SQLite files: the statement it hands the
// list window, what else the window gets, the results it keeps, what a lookup resets, the
// messages of a mask that needs configuring and of a missing file, the choosers, and the
// start-up's preparation of the mask file.

#include "ListWindowOperator.h"
#include "StatementCases.h"

#include "app/Configuration.h"
#include "app/DemoSession.h"
#include "app/StartUp.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupStartUp.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ui/MessageFlags.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::lookup;
using vta::test::RecordingUi;

// Registers OperatorAnswer with Qt's meta-type system, which QTest needs before it can hold the
// type in a data column, as definitionRunsTheLookupAndReturnsTheKey_data does.
Q_DECLARE_METATYPE(OperatorAnswer)

class TestLookupController : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test function; the preparation it installs stays in place for
    // every test in this class until cleanupTestCase.
    void initTestCase();
    // Runs once after the last test function and resets the lookup preparation to an empty one.
    void cleanupTestCase();

    // The rows come from the shared statement cases, which the PostgreSQL test also runs with
    // DemoSession::Engine::Postgres; here the session uses its default engine.
    void statementReachesTheListWindow_data() { addStatementCases(); }
    void statementReachesTheListWindow() {
        DemoSession demo;
        checkStatementCase(demo);
    }
    // Same shared start-up cases as the PostgreSQL test, checked here against a session built with
    // its default engine.
    void startUpPreparesTheMaskFile_data() { addStartUpMaskFileCases(); }
    void startUpPreparesTheMaskFile() {
        DemoSession demo;
        checkStartUpMaskFileCase(demo);
    }

    void settingsAreReadAtCreation_data();
    void settingsAreReadAtCreation();
    void windowGetsTheLookupAndTheControllerTheChoice();
    void treeWindowGetsTheStatementAndGivesTheChoice();
    void singleColumnMaskAsksForConfiguration();
    void definitionRunsTheLookupAndReturnsTheKey_data();
    void definitionRunsTheLookupAndReturnsTheKey();
    void missingTextFileIsReported();
    void textFileLinesAreOffered();
    void checkListUsesTheListWindow();
    void menuReturnsTheChosenOption_data();
    void menuReturnsTheChosenOption();
};

void TestLookupController::initTestCase() {
    installLookupPreparation();
}

void TestLookupController::cleanupTestCase() {
    app::setLookupPreparation({});
}

// The expected values show how each setting is read. Untouched, the demo company gives "SI",
// "32768", "255" and like search on. A deleted or blank key gives an empty string, Variant(0) and
// false. The value 'si' still turns like search on, while 'NO' turns it off.
void TestLookupController::settingsAreReadAtCreation_data() {
    QTest::addColumn<QString>("change"); // run on the company database before the controller is made
    QTest::addColumn<QString>("muestraStock");
    QTest::addColumn<Variant>("stkNivel1");
    QTest::addColumn<Variant>("stkNivel4");
    QTest::addColumn<bool>("likeSearch");
    // The same IN list serves both the DELETE and the UPDATE rows, so those rows act on all four
    // keys together.
    const QString keys = "('MOSTRARSTOCKENCONSULTAS', 'STK_NIVEL1', 'STK_NIVEL4', 'USACONSULTALIKE')";
    QTest::newRow("demo company's settings") << ""
                                             << "SI" << Variant("32768") << Variant("255") << true;
    QTest::newRow("settings missing")
        << "DELETE FROM TA_CONFIGURACION WHERE Clave IN " + keys << "" << Variant(0) << Variant(0) << false;
    QTest::newRow("settings blank") << "UPDATE TA_CONFIGURACION SET Valor = '' WHERE Clave IN " + keys << ""
                                    << Variant(0) << Variant(0) << false;
    QTest::newRow("like search in lower case")
        << "UPDATE TA_CONFIGURACION SET Valor = 'si' WHERE Clave = 'USACONSULTALIKE'"
        << "SI" << Variant("32768") << Variant("255") << true;
    QTest::newRow("like search off")
        << "UPDATE TA_CONFIGURACION SET Valor = 'NO' WHERE Clave = 'USACONSULTALIKE'"
        << "SI" << Variant("32768") << Variant("255") << false;
}

// The settings must be read in the constructor, because the change runs before the controller is
// built and nothing reloads them later. StkNivel2 is not among the changed keys, so it stays
// "16711680" in every row.
void TestLookupController::settingsAreReadAtCreation() {
    QFETCH(QString, change);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));
    if (!change.isEmpty())
        demo.execute(change);
    Lib_ClsCons3 controller;
    QTEST(controller.MuestraStock, "muestraStock");
    QTEST(controller.StkNivel1, "stkNivel1");
    QCOMPARE(controller.StkNivel2, Variant("16711680"));
    QTEST(controller.StkNivel4, "stkNivel4");
    QTEST(controller.usesLikeSearch(), "likeSearch");

    // The window gets them as they were read.
    ShownList shown;
    // operateList fills shown with what the window receives. expectModal queues it as the answer
    // to the next modal window the controller opens.
    ui.expectModal(operateList(shown));
    QString campo, where;
    controller.ConsultaSearch("select Nombre from V_TA_TECNICOS", nullptr, {}, campo, where);
    QCOMPARE(shown.muestraStock, controller.MuestraStock);
    // stkNivel is zero-based: index 0 holds StkNivel1 and index 2 holds StkNivel3.
    QCOMPARE(shown.stkNivel[0], controller.StkNivel1);
    QCOMPARE(shown.stkNivel[2], controller.StkNivel3);
    QCOMPARE(shown.cfgUsaConsultaLike, controller.usesLikeSearch());
    VTA_VERIFY_UI(ui);
}

// Checks that every field set before a lookup reaches the window, that the window's answer comes
// back into the controller, and which fields the lookup then resets.
void TestLookupController::windowGetsTheLookupAndTheControllerTheChoice() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));

    Lib_ClsCons3 controller;
    // Uses the mask file path held by the shared lookupController(), so this controller reads the
    // same masks.
    controller.gRutaMascaraConsultas = lookupController().gRutaMascaraConsultas;
    controller.gUsarMascarasConsultas = true;
    controller.Checks = true;
    controller.UsaCantidades = true;
    controller.CampoDevuelto = "IDTECNICO";
    // A stale value is placed here; after the lookup Valores equals answer.valores exactly, which
    // shows the result replaces the list rather than adding to it.
    controller.Valores = {Variant("left from before")};
    QStringList returned{"NOMBRE", "IDTECNICO"};

    ShownList first;
    // The operator chooses "0002", ticks "0002" and "0004", and gives the quantities 1.5 and 2.0.
    const OperatorAnswer answer{
        Variant("0002"), {Variant("0002"), Variant("0004")}, {Variant(1.5), Variant(2.0)}};
    ui.expectModal(operateList(first, answer));
    QString campo, where;
    // "JU" arrives as filtroInicial and "0001" as valoresDefault. The false argument keeps the
    // list window; treeWindowGetsTheStatementAndGivesTheChoice passes true and gets the tree.
    controller.ConsultaSearch("V_TA_TECNICOS", &returned, "JU", campo, where, {}, false, "0001");

    QVERIFY(first.shown);
    QCOMPARE(first.filtroInicial, QString("JU"));
    QCOMPARE(first.campoBusqueda, QString("NOMBRE"));
    QCOMPARE(first.campoDevuelto, QString("IDTECNICO"));
    QVERIFY(first.checkBoxes);
    QVERIFY(first.usaCantidades);
    QCOMPARE(first.valoresDefault, QString("0001"));
    QCOMPARE(first.cmpsDevueltos, QStringList({"NOMBRE", "IDTECNICO"}));
    // An empty connection string is taken from the session at lookup time.
    QVERIFY(!data::mainDb().gConnString.isEmpty());
    QCOMPARE(first.gConnString, data::mainDb().gConnString);
    QCOMPARE(controller.gConnString, data::mainDb().gConnString);

    QCOMPARE(controller.ValorDevuelto, Variant("0002"));
    QCOMPARE(controller.Valores, answer.valores);
    QCOMPARE(controller.Cantidades, answer.cantidades);
    // Check boxes and the returned column do not survive the lookup; the caller's list of
    // returned columns is emptied.
    QVERIFY(!controller.Checks);
    QVERIFY(controller.CampoDevuelto.isEmpty());
    QVERIFY(returned.isEmpty());

    // The next lookup starts plain, from a fresh window; cancelled, it returns nothing.
    ShownList second;
    // A rejected window with an empty answer must leave ValorDevuelto, Valores and Cantidades all
    // empty.
    ui.expectModal(operateList(second, {Variant(), {}, {}, QDialog::Rejected}));
    // campo is also an input, since a filled campo changes the statement in
    // singleColumnMaskAsksForConfiguration. It is cleared so the second lookup gets no search
    // column.
    campo.clear();
    controller.ConsultaSearch("V_TA_TECNICOS", nullptr, {}, campo, where);
    QVERIFY(second.shown);
    QVERIFY(!second.checkBoxes);
    QVERIFY(second.campoDevuelto.isEmpty());
    QVERIFY(second.cmpsDevueltos.isEmpty());
    QVERIFY(second.filtroInicial.isEmpty());
    QVERIFY(controller.ValorDevuelto.toString().isEmpty());
    QVERIFY(controller.Valores.isEmpty());
    QVERIFY(controller.Cantidades.isEmpty());
    VTA_VERIFY_UI(ui);
}

// Passing true as the last argument routes the lookup to the tree window, which receives the
// statement verbatim. It then gets the same reset of Checks, CampoDevuelto and the caller's column
// list as the list window.
void TestLookupController::treeWindowGetsTheStatementAndGivesTheChoice() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));

    Lib_ClsCons3 controller;
    controller.Checks = true;
    controller.CampoDevuelto = "IdFamilia";
    QStringList returned{"IdFamilia"};
    ShownList shown;
    ui.expectModal(
        operateTree(shown, {Variant("01"), {Variant("01"), Variant("0101")}, {}, QDialog::Accepted}));
    QString campo, where;
    controller.ConsultaSearch("select IdFamilia,Descripcion from V_TA_FAMILIAS", &returned, {}, campo, where,
                              {}, true);
    QVERIFY(shown.shown);
    QCOMPARE(shown.sql, QString("select IdFamilia,Descripcion from V_TA_FAMILIAS"));
    QCOMPARE(shown.campoDevuelto, QString("IdFamilia"));
    QVERIFY(shown.checkBoxes);
    QCOMPARE(controller.ValorDevuelto, Variant("01"));
    QCOMPARE(controller.Valores, QList<Variant>({Variant("01"), Variant("0101")}));
    QVERIFY(!controller.Checks);
    QVERIFY(controller.CampoDevuelto.isEmpty());
    QVERIFY(returned.isEmpty());
    VTA_VERIFY_UI(ui);
}

// A mask with only one column and no search column from the caller makes the controller ask for
// configuration instead of opening the window. ValorDevuelto keeps its earlier value and campo
// stays empty.
void TestLookupController::singleColumnMaskAsksForConfiguration() {
    // The list window runs the statement it is given: the demo company holds the table.
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));
    QTemporaryDir dir;
    const QString path = dir.filePath("consultas.qdx");
    // The single entry ties the table TA_ESTADOS to the one column DESCRIPCION.
    QVERIFY(appendMasks(path, {{"PROVINCIAS", "TA_ESTADOS", "|DESCRIPCION|", ""}}));
    Lib_ClsCons3 controller;
    controller.gRutaMascaraConsultas = path;
    controller.gUsarMascarasConsultas = true;
    controller.ValorDevuelto = Variant("earlier choice");
    controller.CampoDevuelto = "CODIGO";
    // The recorded reply is Ok. Both the message text and the title must match exactly.
    ui.expectMessage(answer::Ok, "Debe configurar la consulta para esta tabla", "Aviso al operador");
    QString campo, where;
    controller.ConsultaSearch("TA_ESTADOS", nullptr, {}, campo, where);
    VTA_VERIFY_UI(ui);
    QCOMPARE(ui.lastMessage().icon(), ui::mb::Information);
    QCOMPARE(ui.lastMessage().buttons(), ui::mb::OkOnly);
    // No modal window may open once the message has been shown.
    QVERIFY(ui.calls(test::UiCall::Kind::Modal).isEmpty());
    QCOMPARE(controller.ValorDevuelto, Variant("earlier choice"));
    QVERIFY(campo.isEmpty());

    // Given a search column, the single column is enough.
    ShownList shown;
    ui.expectModal(operateList(shown));
    campo = "DESCRIPCION";
    // With campo set to the mask's only column, the statement is built and the window opens.
    controller.ConsultaSearch("TA_ESTADOS", nullptr, {}, campo, where);
    // Compared as exact text, including the double spaces around with(nolock).
    QCOMPARE(shown.sql,
             QString("SELECT TOP 1000 DESCRIPCION FROM TA_ESTADOS  with(nolock)  ORDER BY DESCRIPCION"));
    VTA_VERIFY_UI(ui);
}

// The expected statement is "select " + description + "," + key + " from " + table + " " +
// condition. With an empty condition, the trailing blank after V_TA_Tecnicos remains. clave
// receives the chosen key when the window is accepted, and "" when it is cancelled, overwriting
// the "0001" set beforehand.
void TestLookupController::definitionRunsTheLookupAndReturnsTheKey_data() {
    QTest::addColumn<QString>("condicion");
    QTest::addColumn<OperatorAnswer>("answer");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("clave");
    QTest::newRow("accepted") << "where Baja = 0"
                              << OperatorAnswer{Variant("0002"), {}, {}, QDialog::Accepted}
                              << "select NOMBRE,IDTecnico from V_TA_Tecnicos where Baja = 0"
                              << "0002";
    QTest::newRow("no condition keeps its blank")
        << "" << OperatorAnswer{Variant("0003"), {}, {}, QDialog::Accepted}
        << "select NOMBRE,IDTecnico from V_TA_Tecnicos "
        << "0003";
    QTest::newRow("cancelled") << "" << OperatorAnswer{Variant(), {}, {}, QDialog::Rejected}
                               << "select NOMBRE,IDTecnico from V_TA_Tecnicos "
                               << "";
}

// With true, DefinirConsulta also runs the lookup through the shared lookupController().
// descripcion is set to NOMBRE and secundaria is emptied even though it started as "unchanged".
// The shared controller's CampoDevuelto is empty afterwards.
void TestLookupController::definitionRunsTheLookupAndReturnsTheKey() {
    QFETCH(QString, condicion);
    QFETCH(OperatorAnswer, answer);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QLatin1String(kDemoLine));
    ShownList shown;
    ui.expectModal(operateList(shown, answer));
    QString descripcion, clave = "0001", secundaria = "unchanged";
    DefinirConsulta("V_TA_Tecnicos", descripcion, clave, secundaria, true, condicion);
    VTA_VERIFY_UI(ui);
    QTEST(shown.sql, "sql");
    QCOMPARE(shown.campoDevuelto, QString("IDTecnico"));
    QCOMPARE(descripcion, QString("NOMBRE"));
    QCOMPARE(secundaria, QString());
    QTEST(clave, "clave");
    QVERIFY(lookupController().CampoDevuelto.isEmpty());
}

// A missing file yields a message built from the path, an empty result and no window. The text
// ends in "consulta " and is compared exactly.
void TestLookupController::missingTextFileIsReported() {
    RecordingUi ui;
    Lib_ClsCons3 controller;
    const QString missing = QDir::temp().filePath("no-such-folder/lineas.txt");
    ui.expectMessage(answer::Ok, "No existe el archivo " + missing + " que desea consultar consulta ");
    QCOMPARE(controller.ConsultaDesdeArchivo("LINEAS", missing), QString());
    QCOMPARE(ui.lastMessage().buttons(), ui::mb::OkOnly);
    QVERIFY(ui.calls(test::UiCall::Kind::Modal).isEmpty());
    VTA_VERIFY_UI(ui);
}

void TestLookupController::textFileLinesAreOffered() {
    QTemporaryDir dir;
    const QString path = dir.filePath("lineas.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is opened without QIODevice::Text, so the CRLF endings are written unchanged.
    file.write("primera\r\nsegunda\r\n");
    file.close();
    RecordingUi ui;
    Lib_ClsCons3 controller;
    ShownList shown;
    ui.expectModal(operateList(shown, {Variant("segunda"), {}, {}, QDialog::Accepted}));
    // Quotes around the path are no part of the file's name.
    QCOMPARE(controller.ConsultaDesdeArchivo("LINEAS", '"' + path + '"'), QString("segunda"));
    // The first argument serves as both the window title and the returned column. The window gets
    // no statement and no connection string.
    QCOMPARE(shown.title, QString("LINEAS"));
    QCOMPARE(shown.campoDevuelto, QString("LINEAS"));
    QVERIFY(shown.ordenarPorLwv);
    QVERIFY(shown.sql.isEmpty());
    QVERIFY(shown.gConnString.isEmpty());
    QVERIFY(!shown.checkBoxes);
    VTA_VERIFY_UI(ui);
}

// Each option carries a leading digit before its text. The checked values of the answer, here only
// "Alta", are copied into Valores, and the window opens with check boxes.
void TestLookupController::checkListUsesTheListWindow() {
    RecordingUi ui;
    Lib_ClsCons3 controller;
    ShownList shown;
    ui.expectModal(operateList(shown, {Variant("Baja"), {Variant("Alta")}, {}, QDialog::Accepted}));
    controller.CheckOpciones("OPCIONES", nullptr, {"1Alta", "0Baja"});
    QCOMPARE(controller.Valores, QList<Variant>({Variant("Alta")}));
    QCOMPARE(shown.title, QString("OPCIONES"));
    QVERIFY(shown.checkBoxes);
    // No statement: the window loads no data of its own.
    QVERIFY(shown.sql.isEmpty());
    VTA_VERIFY_UI(ui);
}

// Rows with the options Alta, Baja and Modificacion. Typing "baj" then Enter picks Baja. "mod",
// Down, Enter picks Modificacion. Down then Enter with nothing typed picks the second option,
// Baja. Escape returns "".
void TestLookupController::menuReturnsTheChosenOption_data() {
    // The operator's keys, each sent where the focus is: "Down", "Enter", "Escape", or text typed.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("typed, Enter in the search box") << QStringList{"baj", "Enter"} << "Baja";
    QTest::newRow("typed, Down to the list, Enter") << QStringList{"mod", "Down", "Enter"} << "Modificacion";
    QTest::newRow("down, enter: the second option") << QStringList{"Down", "Enter"} << "Baja";
    QTest::newRow("escape gives nothing") << QStringList{"baj", "Escape"} << "";
}

// Drives the real Lib_FrmCons3 window with key presses instead of a scripted answer. It returns
// the dialog's own result, so MenuOpciones sees whatever the keys produced. played shows the hook
// actually ran.
void TestLookupController::menuReturnsTheChosenOption() {
    QFETCH(QStringList, keys);
    QFETCH(QString, chosen);
    RecordingUi ui;
    Lib_ClsCons3 controller;
    bool played = false;
    QString title;
    ui.expectModal([&](QWidget *window) {
        auto *list = qobject_cast<Lib_FrmCons3 *>(window);
        if (!list) {
            // qFail records the failure from inside the hook; returning Rejected still gives
            // MenuOpciones a result to finish with.
            QTest::qFail("the menu opened another window than the list", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        // Shown as the operator sees it, so that every key goes where the focus is.
        list->show();
        // Keys go to QApplication::focusWidget(), which only points into this window once it is
        // active, so the keys are not sent before then.
        if (!QTest::qWaitForWindowActive(list)) {
            QTest::qFail("the menu's window never became active", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        title = list->windowTitle();
        for (const QString &key : keys) {
            // The focus is read again for each key because Down can move it from the search box to
            // the list.
            QWidget *focus = QApplication::focusWidget();
            if (key == "Down")
                QTest::keyClick(focus, Qt::Key_Down);
            else if (key == "Enter")
                QTest::keyClick(focus, Qt::Key_Return);
            else if (key == "Escape")
                QTest::keyClick(focus, Qt::Key_Escape);
            else
                QTest::keyClicks(focus, key);
        }
        played = true;
        return list->result();
    });
    QCOMPARE(controller.MenuOpciones("OPCIONES", {"Alta", "Baja", "Modificacion"}), chosen);
    QVERIFY(played);
    QCOMPARE(title, QString("OPCIONES"));
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestLookupController)
#include "TestLookupController.moc"
