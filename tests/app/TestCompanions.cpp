/*
 * Tests what runs beside the main window: the server clock, the reachability mark of a terminal in
 * V_TA_TPV, starting a sibling program with the session handed over through an environment
 * variable, the lookup of that sibling's file, and connection registration in frmAcceso. Most
 * tests build a DemoSession, log in through login() with a fixed parameter line, and watch
 * messages and started programs with a RecordingUi, whose expected messages are queued before the
 * call that raises them. The probe program at VTA_PROBE_PATH writes a JSON report of what it
 * received, which probeReport reads back for the checks.
 */
#include "DemoSession.h"

#include "app/Configuration.h"
#include "app/DatabaseScripts.h"
#include "app/ParameterChannel.h"
#include "app/ParameterLine.h"
#include "app/ServerClock.h"
#include "app/Session.h"
#include "app/SiblingPrograms.h"
#include "app/TerminalCheck.h"
#include "app/login/frmAcceso.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "platform/ui/QtUiServices.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;
using vta::test::UiCall;

class TestCompanions : public QObject {
    Q_OBJECT

private slots:
    void serverClockWithAndWithoutServer();
    void terminalIsMarkedReachableOrNot();
    void siblingReceivesTheWholeSession();
    void lineTypedByHandStillStarts_data();
    void lineTypedByHandStillStarts();
    void siblingThatCannotStartIsReported();
    void siblingIsLookedForInTheApplicationFolderThenBesideTheProgram_data();
    void siblingIsLookedForInTheApplicationFolderThenBesideTheProgram();
    void registrationAddsTheConnectionOnce();
    void registrationThatCannotConnectAddsNothing();

private:
    // Every test that needs a session logs in with this line, which selects register 4.
    static void login(DemoSession &demo) {
        demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026; @Caja=4;");
    }
};

void TestCompanions::serverClockWithAndWithoutServer() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    // Before login FechaServidor gives the local clock's time, here within 5 seconds of it.
    const QDateTime offline = FechaServidor();
    QVERIFY(qAbs(offline.secsTo(QDateTime::currentDateTime())) < 5);

    login(demo);
    const QDateTime server = FechaServidor();
    QVERIFY(server.isValid());
    // The server's time comes without milliseconds and is only checked to lie within a day of the
    // local clock.
    QCOMPARE(server.time().msec(), 0);
    QVERIFY2(qAbs(server.secsTo(QDateTime::currentDateTime())) < 24 * 3600, qPrintable(server.toString()));
    VTA_VERIFY_UI(ui);
}

void TestCompanions::terminalIsMarkedReachableOrNot() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // Creates the DEMO_PV1 database from scripts so the first terminal has something to reach;
    // DEMO_PV2 is never created.
    createDatabaseFromScripts("DEMO", "DEMO_PV1", {});
    RecordingUi ui;
    login(demo);

    // The terminal code is passed padded with spaces, the same form the queries below use for the
    // Codigo column of V_TA_TPV.
    QVERIFY(VerificaTerminal("tcp/DEMO:1433", "DEMO_PV1", "DEMO_PV1", "x", "   1"));
    QVERIFY(demo.scalar("SELECT CONECTADO FROM V_TA_TPV WHERE Codigo = '   1'").toBool());

    // DEMO_PV2 does not exist on the server: both tries fail.
    QVERIFY(!VerificaTerminal("DEMO", "DEMO_PV2", "DEMO_PV2", "x", "   2"));
    QVERIFY(!demo.scalar("SELECT CONECTADO FROM V_TA_TPV WHERE Codigo = '   2'").toBool());
    // A failed check still writes a detection time while marking the terminal unreachable.
    QVERIFY(!demo.scalar("SELECT ULTIMA_DETECCION FROM V_TA_TPV WHERE Codigo = '   2'").isNull());

    // Without a code nothing is recorded.
    demo.execute("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE Codigo = '   2'");
    QVERIFY(!VerificaTerminal("DEMO", "DEMO_PV2", "DEMO_PV2", "x", ""));
    QVERIFY(demo.scalar("SELECT CONECTADO FROM V_TA_TPV WHERE Codigo = '   2'").toBool());
    VTA_VERIFY_UI(ui);
}

namespace {

// What the probe program wrote about itself.
QJsonObject probeReport(const QString &path) {
    // A missing or unreadable report gives an empty object, whose fields then read as empty text
    // and false.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The exact line a sibling receives after login() and MenuExes with the extra parameter Codigo
// 12: from that parameter only the text after the first word and one space goes in, so 12 keeps
// two leading spaces; the odd spacing, lower-case keys and stray token must all arrive unchanged.
const QString kSessionLine = " ; @server=DEMO; @dbname=DEMO; @usuario=supervisor; @Password=super2026; "
                             "@ParametroAdicional=  12; zqvt@ ; @UsuarioLogeado = supervisor; @Caja=4;";

} // namespace

void TestCompanions::siblingReceivesTheWholeSession() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    {
        RecordingUi ui;
        login(demo);
        VTA_VERIFY_UI(ui);
    }
    const QString sibling = demo.folder() + "/rp_tecnicos";
    // The probe is installed under the sibling's name in the demo folder and made executable, so
    // shell:rp_tecnicos resolves to it.
    QVERIFY(QFile::copy(VTA_PROBE_PATH, sibling));
    QVERIFY(QFile::setPermissions(sibling, QFile::permissions(sibling) | QFileDevice::ExeOwner));
    const QString out = demo.folder() + "/recibido.json";
    // Set in this process so the started probe inherits where to write its report.
    qputenv("VTA_PROBE_OUT", out.toUtf8());

    // The real UI services are put in place for this scope, so MenuExes actually starts a process
    // rather than only being recorded.
    ui::QtUiServices real;
    ui::ScopedServices useReal(&real);
    qint64 pid = 0;
    MenuExes("shell:rp_tecnicos", "Codigo   12", pid);
    QVERIFY(pid > 0);
    // The line goes to that program only: this one never holds it in its own environment.
    QVERIFY(!qEnvironmentVariableIsSet(kSessionLineVariable));
    QTRY_VERIFY_WITH_TIMEOUT(QFile(out).size() > 0, 10000);

    const QJsonObject report = probeReport(out);
    const QString received = report["startLine"].toString();
    QCOMPARE(received, kSessionLine);
    // Its command line, which every user of the workstation can read, carries the session
    // without the password.
    QCOMPARE(report["commandLine"].toString(),
             QString(" ; @server=DEMO; @dbname=DEMO; @usuario=supervisor; @ParametroAdicional=  12; zqvt@ ; "
                     "@UsuarioLogeado = supervisor; @Caja=4;"));
    // The process's own command line as /proc shows it must not contain the password either.
    QVERIFY2(!report["procCmdline"].toString().contains("super2026"),
             qPrintable(report["procCmdline"].toString()));
    // Once read, the line is gone from its environment: a program it starts in turn does not
    // inherit it, and /proc/<pid>/environ no longer shows it.
    QCOMPARE(report["variableLeft"].toBool(), false);
    // A non-empty environment is required first, so the absence check below cannot pass on an
    // empty read.
    QVERIFY(!report["procEnviron"].toString().isEmpty());
    QVERIFY2(!report["procEnviron"].toString().contains("super2026"),
             qPrintable(report["procEnviron"].toString()));

    Session parsed;
    // Parsing the received line back gives the same connection and session values that login()
    // used.
    const StartConnection connection = parseParameterLine(received, parsed);
    QCOMPARE(connection.server, QString("DEMO"));
    QCOMPARE(connection.dbName, QString("DEMO"));
    QCOMPARE(connection.usuario, QString("supervisor"));
    QCOMPARE(connection.password, QString("super2026"));
    QCOMPARE(parsed.gUsuarioSistema, QString("supervisor"));
    QCOMPARE(parsed.gParametroAdicional, QString("12")); // the second word of the extra parameter
    QCOMPARE(parsed.gCaja, QString("4"));
}

void TestCompanions::lineTypedByHandStillStarts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<QString>("expectedStartLine");
    const QString typed = "@Server=DEMO; @DbName=DEMO; @Usuario=ana; @Password=secreto;";
    QTest::newRow("typed line, nothing handed over") << QStringList{typed} << QString() << typed;
    // Separate words from a desktop shortcut are joined with one space into a single line.
    QTest::newRow("a desktop shortcut's words")
        << QStringList{"@Server=DEMO;", "@DbName=DEMO;"} << QString() << "@Server=DEMO; @DbName=DEMO;";
    QTest::newRow("handed over wins over the command line")
        << QStringList{"@Server=OTRO;"} << kSessionLine << kSessionLine;
    // A hand-over of only blanks is ignored and the command line is used.
    QTest::newRow("a blank hand-over leaves the command line") << QStringList{typed} << "   " << typed;
}

void TestCompanions::lineTypedByHandStillStarts() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, handedOver);
    QFETCH(QString, expectedStartLine);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath("recibido.json");
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VTA_PROBE_OUT", out);
    // Any inherited variable is removed first; a null hand-over then means none at all, while a
    // blank one is still inserted.
    environment.remove(kSessionLineVariable);
    if (!handedOver.isNull())
        environment.insert(kSessionLineVariable, handedOver);
    probe.setProcessEnvironment(environment);
    probe.start(VTA_PROBE_PATH, arguments);
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(probe.exitCode(), 0);
    const QJsonObject report = probeReport(out);
    QCOMPARE(report["startLine"].toString(), expectedStartLine);
    QCOMPARE(report["variableLeft"].toBool(), false);
}

void TestCompanions::siblingThatCannotStartIsReported() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    // Reporting process id 0 makes the start count as failed; pid is preset to 99 so its reset to
    // 0 is visible.
    ui.setStartedProcessId(0);
    ui.expectMessage(answer::Ok, "Opcion no Implementada!\nComuniquese con su proveedor de sistemas",
                     "Atención");
    qint64 pid = 99;
    MenuExes("V_TA_Nada", "", pid);
    QCOMPARE(pid, qint64(0));
    const auto started = ui.calls(UiCall::Kind::StartProgram);
    QCOMPARE(started.size(), 1);
    // The program is looked for in the demo folder and started with a single argument.
    QCOMPARE(started.first().text, demo.folder() + "/V_TA_Nada");
    QCOMPARE(started.first().arguments.size(), 1);
    QCOMPARE(ui.lastMessage().icon(), int(ui::mb::Critical));
    VTA_VERIFY_UI(ui);
}

void TestCompanions::siblingIsLookedForInTheApplicationFolderThenBesideTheProgram_data() {
    QTest::addColumn<bool>("inApplicationFolder");
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<bool>("besideIsExecutable");
    QTest::addColumn<QString>("expectedFolder");
    QTest::newRow("only in the application folder") << true << false << false << "application";
    QTest::newRow("in both: the application folder wins") << true << true << true << "application";
    QTest::newRow("only beside the program (installed)") << false << true << true << "program";
    QTest::newRow("beside the program but not executable") << false << true << false << "application";
    QTest::newRow("nowhere: the application folder, told as missing")
        << false << false << false << "application";
}

void TestCompanions::siblingIsLookedForInTheApplicationFolderThenBesideTheProgram() {
    QFETCH(bool, inApplicationFolder);
    QFETCH(bool, besideProgram);
    QFETCH(bool, besideIsExecutable);
    QFETCH(QString, expectedFolder);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The application folder is given with a trailing slash and the program folder without one,
    // and the expected paths below are built the same way.
    const QString application = root.filePath("application") + '/';
    const QString program = root.filePath("program");
    QVERIFY(QDir().mkpath(application) && QDir().mkpath(program));
    // Writes a small shell script readable and writable by its owner, executable only when asked.
    const auto place = [](const QString &path, bool executable) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            permissions |= QFileDevice::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
    };
    if (inApplicationFolder)
        place(application + "rp_tecnicos", true);
    if (besideProgram)
        place(program + "/rp_tecnicos", besideIsExecutable);
    const QString expected =
        expectedFolder == "program" ? program + "/rp_tecnicos" : application + "rp_tecnicos";
    QCOMPARE(siblingProgramPath("shell:rp_tecnicos", application, program), expected);
    // A path names its file wherever it is.
    QCOMPARE(siblingProgramPath("shell:/opt/x/rp_tecnicos", application, program),
             QString("/opt/x/rp_tecnicos"));
}

void TestCompanions::registrationAddsTheConnectionOnce() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // The suite's connection tool, when installed, is started with the new connection.
    QFile tool(demo.folder() + "/ODBC");
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();
    RecordingUi ui;
    login(demo);
    frmAcceso dialog;
    QCOMPARE(dialog.lstBases->count(), 0);
    // The spaces are trimmed from the database name; the list then shows server and database in
    // upper case, while the text box and the tool's argument keep demo in lower case.
    dialog.TxtDbName->setText(" demo ");
    dialog.TxtServidor->setText("DEMO");
    dialog.CmdRegistrar_Click();
    QCOMPARE(dialog.lstBases->count(), 1);
    QCOMPARE(dialog.lstBases->item(0)->text(), QString("DEMO / DEMO"));
    QCOMPARE(dialog.TxtDbName->text(), QString("demo"));
    const auto started = ui.calls(UiCall::Kind::StartProgram);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().text, demo.folder() + "/ODBC");
    QCOMPARE(started.first().arguments, QStringList{"Server=DEMO;DB=demo;"});
    // The session the start-up opened is still there.
    QVERIFY(data::mainDb().gOpenFlag);
    QCOMPARE(data::mainDb().gDBName, QString("DEMO"));
    QCOMPARE(Cfg("PERIODO"), QString("2026"));

    // Once more, in other letter case and with a port: refused, nothing added.
    ui.expectMessage(answer::Ok, "La conexion que intenta registrar ya existe ", "Atencion");
    dialog.TxtDbName->setText("Demo");
    dialog.TxtServidor->setText("demo:1433");
    dialog.CmdRegistrar_Click();
    QCOMPARE(dialog.lstBases->count(), 1);
    QFile bases(demo.folder() + "/BASES.TXT");
    QVERIFY(bases.open(QIODevice::ReadOnly));
    QCOMPARE(bases.readAll().count('\n'), 1);
    VTA_VERIFY_UI(ui);
}

void TestCompanions::registrationThatCannotConnectAddsNothing() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    login(demo);
    frmAcceso dialog;
    dialog.TxtDbName->setText("NOEXISTE");
    dialog.TxtServidor->setText("DEMO");
    // Expected messages are queued in the order they appear: No to the retry question, then OK on
    // the failure notice.
    ui.expectMessage(answer::No, "Desea Intentarlo Nuevamente")
        .expectMessage(
            answer::Ok,
            "NO SE PUDO CONECTAR AL SERVIDOR DEMO VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO",
            "AVISO AL OPERADOR");
    dialog.CmdRegistrar_Click();
    QVERIFY(!QFile::exists(demo.folder() + "/BASES.TXT"));
    QVERIFY(data::mainDb().gOpenFlag);
    QCOMPARE(data::mainDb().gDBName, QString("DEMO"));
    QCOMPARE(Cfg("PERIODO"), QString("2026"));

    // A name with a comma is refused with a message, and BASES.TXT is still not created.
    ui.expectMessage(answer::Ok, "no pueden contener comas", "Atencion");
    dialog.TxtDbName->setText("A,B");
    dialog.CmdRegistrar_Click();
    QVERIFY(!QFile::exists(demo.folder() + "/BASES.TXT"));
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestCompanions)
#include "TestCompanions.moc"
