/*
 * Drives the program's start-up against a demo database. Login comes from a parameter line, from
 * the ini section or through the frmAcceso dialog. The tests then check the session, the main
 * connection, the loaded configuration and the Control_Acceso log. Each test queues the messages
 * and dialogs it expects on a RecordingUi before demo.start, and typeInDialog builds the handler
 * that fills in and accepts frmAcceso. demo.exits collects the exit codes the program asked for,
 * so an empty list means it kept running. RegistraIngreso, RegistraEgreso and FinAplicacion are
 * called directly to check the entry and exit rows.
 */
#include "DemoSession.h"

#include "app/AccessLog.h"
#include "app/Configuration.h"
#include "app/DatabaseScripts.h"
#include "app/Dll_Display.h"
#include "app/Executable.h"
#include "app/Session.h"
#include "app/StartUp.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "platform/support/Codec.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "app/login/frmAcceso.h"

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void lineLogsInConfiguresAndLogsTheEntry();
    void storedPasswordIsUsedWhenLineAsksForIt_data();
    void storedPasswordIsUsedWhenLineAsksForIt();
    void markerTypedInTheDialogIsOnlyAWrongPassword();
    void threeFailedAttemptsEndTheProgram();
    void injectedUserFailsAndIsAudited();
    void emptyLineAsksThroughTheDialog();
    void cancelledDialogEndsTheProgram();
    void dialogCanMoveToAnotherDatabase();
    void anotherUserInTheDialogGetsItsOwnRights_data();
    void anotherUserInTheDialogGetsItsOwnRights();
    void exitIsWrittenOnce();
    void failedEntryLeavesTheExitWithNothingToClose();
    void iniSectionGivesTheLineWhenAllowed();
    void userWithAQuoteLogsInWithItsTasksAndUnit();
    void entryNamesTheUsersTask_data();
    void entryNamesTheUsersTask();

private:
    static RecordingUi::ModalHandler typeInDialog(const QString &user, const QString &password,
                                                  const QString &database = {}, const QString &server = {});
};

// Returns a handler for the next modal window. Any window other than frmAcceso is rejected.
// Otherwise it sets the database and server only when given, types the user and password, then
// presses accept. It returns the dialog's result, so start-up sees accept or reject as if from a
// real click.
RecordingUi::ModalHandler TestStartUp::typeInDialog(const QString &user, const QString &password,
                                                    const QString &database, const QString &server) {
    // The arguments are captured by value because the handler runs later, when start-up opens the
    // dialog.
    return [=](QWidget *window) {
        auto *dialog = qobject_cast<frmAcceso *>(window);
        if (!dialog)
            return int(QDialog::Rejected);
        if (!database.isEmpty())
            dialog->TxtDbName->setText(database);
        if (!server.isEmpty())
            dialog->TxtServidor->setText(server);
        dialog->TxtUserId->setText(user);
        dialog->TxtUserPassword->setText(password);
        dialog->bcAceptar_Click();
        return dialog->result();
    };
}

void TestStartUp::lineLogsInConfiguresAndLogsTheEntry() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    // The blanks before 7 in @ParametroAdicional are trimmed off.
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026; @Caja=2; "
               "@ParametroAdicional=   7;");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());

    const data::DB_Dll &db = data::mainDb();
    QVERIFY(db.gOpenFlag);
    QCOMPARE(db.gDBName, QString("DEMO"));
    // gUsuario holds DEMO here, while the typed user supervisor lands in gUsuarioSistema.
    QCOMPARE(db.gUsuario, QString("DEMO"));
    QCOMPARE(db.gServidor, QString("DEMO"));
    const Session &s = session();
    QCOMPARE(s.gUsuarioSistema, QString("supervisor"));
    QCOMPARE(s.gClaveSistema, QString("super2026"));
    QCOMPARE(s.gCaja, QString("2"));
    QCOMPARE(s.gParametroAdicional, QString("7"));
    QCOMPARE(s.gTimeOutComandos, qint16(90)); // from the statistics database
    QCOMPARE(db.gCnn.CommandTimeout(), 90);
    QCOMPARE(s.gSeccionIni, seccionIniEstacion());
    QCOMPARE(s.gFlatToolbars, 1);
    QCOMPARE(s.gColorFondo, quint32(0xFFFF00));
    QVERIFY(!sharedBanner().window()); // closed at the end

    const Configuracion &c = configuracion();
    // The settings table's name is held in lower case.
    QCOMPARE(c.TablaConfiguracion, QString("ta_configuracion"));
    QCOMPARE(c.PERIODO, qint16(2026));
    QCOMPARE(c.Top_Default, QString("1000"));
    QCOMPARE(c.UNegocio, QString("   1"));
    QVERIFY(c.USACCOSTO);
    QVERIFY(c.ModuloOrdenDeTrabajo);
    QVERIFY(c.PideClave_LimiteCredito);
    // 150000 is 15 at the same 10000 scale that turns 12,5 into 125000.
    QCOMPARE(c.MaxDto, qint64(150000));
    QCOMPARE(c.CONDIVAEMPRESA, qint16(1));
    // The tasks document path is built from the demo's folder.
    QCOMPARE(c.RutaDocumentoTareas, demo.folder() + "/QXDOCTareas.qdx");

    // A positive id means the entry row was written; the checks below read that row.
    QVERIFY(s.gIdAcceso > 0);
    const QString row = QString(" FROM Control_Acceso WHERE ID = %1").arg(s.gIdAcceso);
    // Machine, user and form are stored upper-cased, while NombreUsuario keeps the case typed.
    QCOMPARE(demo.scalar("SELECT Maquina" + row).toString(), support::workstationName().toUpper());
    QCOMPARE(demo.scalar("SELECT Usuario" + row).toString(), QString("SUPERVISOR"));
    QCOMPARE(demo.scalar("SELECT NombreUsuario" + row).toString(), QString("supervisor"));
    QCOMPARE(demo.scalar("SELECT Formulario" + row).toString(), executableName().toUpper());
    // Ingreso is set and EGRESO is still empty; the exit is written only by RegistraEgreso.
    QVERIFY(!demo.scalar("SELECT Ingreso" + row).isNull());
    QVERIFY(demo.scalar("SELECT EGRESO" + row).isNull());
}

// Row one: the line's password equals the database name, so the user's stored password is used,
// operador. Row two: the user equals the database name in another case, so no lookup happens and
// the typed password cualquiera is kept.
void TestStartUp::storedPasswordIsUsedWhenLineAsksForIt_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("password equal to the database name")
        << "@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=demo;"
        << "operador"
        << "operador";
    QTest::newRow("user equal to the database name: no query")
        << "@Server=DEMO; @DbName=DEMO; @Usuario=Demo; @Password=cualquiera;"
        << "Demo"
        << "cualquiera";
}

void TestStartUp::storedPasswordIsUsedWhenLineAsksForIt() {
    QFETCH(QString, line);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(line);
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    QTEST(session().gUsuarioSistema, "user");
    QTEST(session().gClaveSistema, "password");
    QVERIFY(session().gIdAcceso > 0);
}

// "~ ~" typed as a password must not open the stored password of the typed user.
void TestStartUp::markerTypedInTheDialogIsOnlyAWrongPassword() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    // The line's wrong password gives one message and then the dialog. Typing the marker there
    // gets the ordinary wrong-password message and a second dialog, where the real password
    // succeeds.
    ui.expectMessage(answer::Ok, "El usuario o clave en la base de datos es incorrecto!", "Atencion!")
        .expectModal(typeInDialog("supervisor", "~ ~"), "frmAcceso")
        .expectMessage(answer::Ok, "Usuario o Clave incorrecta", "Atencion")
        .expectModal(typeInDialog("supervisor", "super2026"), "frmAcceso");
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=mala;");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    // The session keeps the password actually typed, not one looked up for the marker.
    QCOMPARE(session().gClaveSistema, QString("super2026"));
}

void TestStartUp::threeFailedAttemptsEndTheProgram() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    // The queue is the line's failure, then three dialog attempts each followed by its
    // wrong-password message, then the too-many-attempts message.
    ui.expectMessage(answer::Ok,
                     "El usuario o clave en la base de datos es incorrecto!\nIntentelo nuevamente",
                     "Atencion!");
    for (int attempt = 1; attempt <= 3; ++attempt)
        ui.expectModal(typeInDialog("supervisor", QString("mala%1").arg(attempt)), "frmAcceso")
            .expectMessage(answer::Ok, "Usuario o Clave incorrecta", "Atencion");
    ui.expectMessage(answer::Ok,
                     "Demasiados intentos para iniciar sesión!\nComuniquese con el administrador de sistemas",
                     "Atencion!");
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=mala0;");
    VTA_VERIFY_UI(ui);
    // The program asks to exit with code 1 after the third failed attempt.
    QCOMPARE(demo.exits, QList<int>{1});
    QCOMPARE(ui.messages().last().icon(), int(ui::mb::Critical));
    // Three ER actions are logged under the kIntentoFallido system user.
    QCOMPARE(
        demo.scalar("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'ER' AND SYSTEMUSER = '" +
                    QString(kIntentoFallido) + "'")
            .toLongLong(),
        qint64(3));
    // No access entry is written when the program ends without a login.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(), qint64(0));
}

void TestStartUp::injectedUserFailsAndIsAudited() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // This text, full of quotes, is used as both user and password; it must fail as a login and be
    // logged as plain text.
    const QString injected = "x' OR '1'='1";
    RecordingUi ui;
    ui.expectMessage(answer::Ok, "El usuario o clave")
        .expectModal(typeInDialog(injected, injected), "frmAcceso")
        .expectMessage(answer::Ok, "Usuario o Clave incorrecta")
        .expectModal(typeInDialog("supervisor", "super2026"), "frmAcceso");
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=nadie; @Password=x;");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    QCOMPARE(session().gUsuarioSistema, QString("supervisor"));
    // The audit row holds the text exactly as typed; the doubled quotes here are only SQL literal
    // quoting.
    QCOMPARE(
        demo.scalar("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'ER' AND IdComprobante = "
                    "'x'' OR ''1''=''1' AND Usuario = 'x'' OR ''1''=''1'")
            .toLongLong(),
        qint64(1));
    // The entry of the user who finally logged in, and nobody else's.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'SUPERVISOR'").toLongLong(),
             qint64(1));
    // The failed user left no entry.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(), qint64(1));
}

void TestStartUp::emptyLineAsksThroughTheDialog() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    // With an empty line, the dialog alone supplies database, server, user and password.
    ui.expectModal(typeInDialog("supervisor", "super2026", "DEMO", "DEMO"), "frmAcceso");
    demo.start(QString());
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    QVERIFY(data::mainDb().gOpenFlag);
    QCOMPARE(session().gUsuarioSistema, QString("supervisor"));
    QCOMPARE(session().gClaveSistema, QString("super2026"));
    QVERIFY(session().gIdAcceso > 0);
}

void TestStartUp::cancelledDialogEndsTheProgram() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    ui.expectModal(
        [](QWidget *window) {
            auto *dialog = qobject_cast<frmAcceso *>(window);
            // Presses cancel on the dialog instead of accepting.
            dialog->bcCancelar_Click();
            return dialog->result();
        },
        "frmAcceso");
    demo.start(QString());
    VTA_VERIFY_UI(ui);
    QVERIFY(!demo.exits.isEmpty());
    QCOMPARE(demo.exits.first(), 0); // the cancel itself ends the program
    // No connection stays open and the banner is gone.
    QVERIFY(!data::mainDb().gOpenFlag);
    QVERIFY(!sharedBanner().window());
}

void TestStartUp::dialogCanMoveToAnotherDatabase() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // A second company on the same server, with the same users.
    createDatabaseFromScripts("DEMO", "DEMO2",
                              {QString(VTA_DB_DIR "/schema.sql"), QString(VTA_DB_DIR "/demo.sql")});
    RecordingUi ui;
    ui.expectMessage(answer::Ok, "El usuario o clave")
        .expectModal(typeInDialog("supervisor", "super2026", "demo2", "DEMO"), "frmAcceso");
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=mala;");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    const data::DB_Dll &db = data::mainDb();
    // gDBName keeps the case typed, while the connection's default database compares as DEMO2.
    QCOMPARE(db.gDBName, QString("demo2"));
    QCOMPARE(db.gCnn.DefaultDatabase().toUpper(), QString("DEMO2"));
    // The entry is written in the database the operator moved to.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(), qint64(0));
    // demo.scalar reads DEMO, so the entry is read back through the main connection, which now
    // points at demo2.
    ado::Recordset rs;
    QString sql = QString("SELECT Usuario FROM Control_Acceso WHERE ID = %1").arg(session().gIdAcceso);
    data::mainDb().AbrirRecordset(sql, rs);
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Fields()[0].Value().toString(), QString("SUPERVISOR"));
    rs.Close();
}

// Row one: the line names soporte and the dialog lets in mgarcia, who is not an administrator, has
// unit '   2' and no proformas. Row two is the reverse, with demo as administrator of unit '   1'
// with proformas.
void TestStartUp::anotherUserInTheDialogGetsItsOwnRights_data() {
    QTest::addColumn<QString>("lineUser");
    QTest::addColumn<QString>("dialogUser");
    QTest::addColumn<QString>("dialogPassword");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("proforma");
    QTest::newRow("administrator, then a technician of unit 2") << "soporte"
                                                                << "mgarcia"
                                                                << "taller" << false << "   2" << false;
    QTest::newRow("technician, then the administrator with proformas") << "mgarcia"
                                                                       << "demo"
                                                                       << "demo" << true << "   1" << true;
}

// The session is opened for the user of the parameter line; when the dialog lets another
// user in, the rights are that user's.
void TestStartUp::anotherUserInTheDialogGetsItsOwnRights() {
    QFETCH(QString, lineUser);
    QFETCH(QString, dialogUser);
    QFETCH(QString, dialogPassword);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // With proformas turned on in the table, the flag follows the logged-in user's row.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'USAFACTURAPROFORMA'");
    RecordingUi ui;
    ui.expectMessage(answer::Ok, "El usuario o clave")
        .expectModal(typeInDialog(dialogUser, dialogPassword), "frmAcceso");
    demo.start(QString("@Server=DEMO; @DbName=DEMO; @Usuario=%1; @Password=mala;").arg(lineUser));
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    QCOMPARE(session().gUsuarioSistema, dialogUser);
    QTEST(data::mainDb().gEsAdmin, "administrator");
    QTEST(configuracion().UNegocio, "unit");
    QTEST(configuracion().UsaFacturaProforma, "proforma");
}

void TestStartUp::exitIsWrittenOnce() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");
    const qint32 id = session().gIdAcceso;
    QVERIFY(id > 0);
    // The first call writes EGRESO for the session's entry.
    RegistraEgreso();
    const QString egreso = QString("SELECT EGRESO FROM Control_Acceso WHERE ID = %1").arg(id);
    QVERIFY(!demo.scalar(egreso).isNull());
    // A known EGRESO is put in place, so any later write would change it.
    demo.execute(QString("UPDATE Control_Acceso SET EGRESO = '01/01/2000 00:00' WHERE ID = %1").arg(id));
    const Variant before = demo.scalar(egreso);
    // Called again, RegistraEgreso must leave the exit already stored.
    RegistraEgreso();
    QCOMPARE(demo.scalar(egreso), before);
    VTA_VERIFY_UI(ui);

    FinAplicacion(); // closing the window writes nothing more and lets the session go
    QCOMPARE(demo.scalar(egreso), before);
    QVERIFY(!data::mainDb().gOpenFlag);
}

// An entry whose insert fails is no entry of this run: the identity the session holds then
// is the error row's, which as an access-log id names another run's entry.
void TestStartUp::failedEntryLeavesTheExitWithNothingToClose() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // Entries from other machines exist before login, so a wrong id could name one of them; the
    // last check shows none gets an EGRESO.
    for (const char *maquina : {"CAJA1", "CAJA2", "CAJA3"})
        demo.execute(QString("INSERT INTO Control_Acceso (Maquina, Usuario, Formulario, Ingreso) VALUES "
                             "('%1', 'OPERADOR', 'V_TA_TECNICOS', '01/03/2026 08:00')")
                         .arg(maquina));
    RecordingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");
    QVERIFY(session().gIdAcceso > 0);

    // A process name longer than the column: the insert fails and leaves its error row.
    RegistraIngreso(QString(120, QLatin1Char('P')));
    // The failed insert leaves one row in AUX_ERR, and gIdAcceso drops to 0 instead of keeping
    // that row's id.
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM AUX_ERR").toLongLong(), qint64(1));
    QCOMPARE(session().gIdAcceso, 0);

    // With id 0, no entry gets an EGRESO, neither the earlier ones nor this session's own entry.
    RegistraEgreso();
    VTA_VERIFY_UI(ui);
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso WHERE EGRESO IS NOT NULL").toLongLong(),
             qint64(0));
}

void TestStartUp::iniSectionGivesTheLineWhenAllowed() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // Without the keys: the suite's default user and password.
    QCOMPARE(lineaDesdeIni(), QString("@server=; @dbname= ; @usuario= Quadrix; @Password= tervonk; "
                                      "@ParametroAdicional=; @Caja=1;zqvt@"));

    // The database section name ends in BaseDeDatos, and the station's section name is at most 50
    // characters long.
    const QString section = seccionBaseDeDatosEstacion();
    QVERIFY(section.endsWith("BaseDeDatos"));
    QVERIFY(seccionIniEstacion().size() <= 50);
    // Servidor is written as DE|MO and comes back in the line as DEMO, so the line drops the bar.
    QVERIFY(support::writeIni(support::kIniFileName, section, "Servidor", "DE|MO"));
    QVERIFY(support::writeIni(support::kIniFileName, section, "DbName", "DEMO"));
    // User and password are stored encoded and come back decoded in the line.
    QVERIFY(support::writeIni(support::kIniFileName, section, "Usuario", support::encode("supervisor")));
    QVERIFY(support::writeIni(support::kIniFileName, section, "UserPassWord", support::encode("super2026")));
    QCOMPARE(lineaDesdeIni(),
             QString("@server=DEMO; @dbname= DEMO; @usuario= supervisor; @Password= super2026; "
                     "@ParametroAdicional=; @Caja=1;zqvt@"));

    RecordingUi ui;
    bool conDatosIni = true;
    QString connString;
    int tipoCursor = 3;
    // Start-up runs with conDatosIni set and a blank line, and logs in as the ini's supervisor.
    InicioAplicacion(conDatosIni, QString(" "), connString, tipoCursor);
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    QCOMPARE(session().gUsuarioSistema, QString("supervisor"));
    QVERIFY(session().gIdAcceso > 0);
}

// A quote in a user name is text, in the user check, the settings' user row, the stored
// password and the access log alike.
void TestStartUp::userWithAQuoteLogsInWithItsTasksAndUnit() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // The stored name is o'neil, and its password is stored encoded like the others.
    demo.execute(
        "INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, Administrador, Unegocio, verproforma, Baja) "
        "VALUES ('o''neil', 'KD000PR', '" +
        support::encode("trebol") + "', 0, '   7', 0, 0)");
    RecordingUi ui;
    // A password equal to the database name asks for the stored one.
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=o'neil; @Password=Demo;");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());
    // The quote survives into the session's user.
    QCOMPARE(session().gUsuarioSistema, QString("o'neil"));
    QCOMPARE(session().gClaveSistema, QString("trebol"));
    QCOMPARE(configuracion().UNegocio, QString("   7"));
    // NombreUsuario in the access log keeps the quote.
    QCOMPARE(
        demo.scalar(
                QString("SELECT NombreUsuario FROM Control_Acceso WHERE ID = %1").arg(session().gIdAcceso))
            .toString(),
        QString("o'neil"));
}

// For supervisor, process V_TA_Tecnicos names the task TÉCNICOS. For operador, the menu process
// KD000PR names MENU PRINCIPAL.
void TestStartUp::entryNamesTheUsersTask_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("proceso");
    QTest::addColumn<QString>("tarea");
    QTest::newRow("task of this program") << "supervisor"
                                          << "super2026"
                                          << "V_TA_Tecnicos"
                                          << "TÉCNICOS";
    QTest::newRow("menu process") << "operador"
                                  << "operador"
                                  << "KD000PR"
                                  << "MENU PRINCIPAL";
    // Without a task: the session's login is the database's, so the program names itself.
    QTest::newRow("no task") << "mgarcia"
                             << "taller"
                             << "V_TA_Tecnicos" << executableName().toUpper();
}

void TestStartUp::entryNamesTheUsersTask() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, proceso);
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(QString("@Server=DEMO; @DbName=DEMO; @Usuario=%1; @Password=%2;").arg(user, password));
    // RegistraIngreso is called again with the row's process, and the checks read the row whose id
    // it leaves in the session.
    RegistraIngreso(proceso);
    VTA_VERIFY_UI(ui);
    const QString row = QString(" FROM Control_Acceso WHERE ID = %1").arg(session().gIdAcceso);
    QTEST(demo.scalar("SELECT Tarea" + row).toString(), "tarea");
    // Formulario and Usuario are stored upper-cased.
    QCOMPARE(demo.scalar("SELECT Formulario" + row).toString(), proceso.toUpper());
    QCOMPARE(demo.scalar("SELECT Usuario" + row).toString(), user.toUpper());
}

QTEST_MAIN(TestStartUp)
#include "TestStartUp.moc"
