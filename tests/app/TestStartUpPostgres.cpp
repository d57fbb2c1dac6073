// The start-up on PostgreSQL: the demo company loaded into the private server of the test
// run through the program's script loader, a login from the parameter line and from the
// login dialog, the access log's entry and exit, and the point-of-sale check against a
// second server that is stopped during the test.

#include "DemoSession.h"

#include "platform/odbc/PgTestServer.h"

#include "app/AccessLog.h"
#include "app/Configuration.h"
#include "app/DatabaseScripts.h"
#include "app/Executable.h"
#include "app/ServerClock.h"
#include "app/Session.h"
#include "app/TerminalCheck.h"
#include "app/login/frmAcceso.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;

namespace {

const QString kLogin =
    QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");

// A second private server, started for one test and stopped by it (or at the end).
class SecondServer {
public:
    // the server's pointer folder goes with the test, also when the test fails
    SecondServer()
        : m_state(m_folder.filePath(QStringLiteral("terminal"))) {}
    ~SecondServer() { stop(); }

    bool start(QString *why) {
        QProcess tool;
        tool.start(kTool, {QStringLiteral("start"), m_state});
        if (!tool.waitForFinished(120000) || tool.exitCode() != 0) {
            *why = QString::fromUtf8(tool.readAllStandardError());
            return false;
        }
        return m_server.load(why, m_state + QStringLiteral("/server.env"));
    }
    void stop() {
        QProcess tool;
        tool.start(kTool, {QStringLiteral("stop"), m_state});
        tool.waitForFinished(60000);
    }
    const PgTestServer &server() const { return m_server; }

private:
    static inline const QString kTool = QStringLiteral(VTA_SOURCE_DIR "/tools/pg-test-server");
    QTemporaryDir m_folder;
    QString m_state;
    PgTestServer m_server;
};

RecordingUi::ModalHandler typeInDialog(const QString &user, const QString &password) {
    return [=](QWidget *window) {
        auto *dialog = qobject_cast<frmAcceso *>(window);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->TxtUserId->setText(user);
        dialog->TxtUserPassword->setText(password);
        dialog->bcAceptar_Click();
        return dialog->result();
    };
}

} // namespace

class TestStartUpPostgres : public QObject {
    Q_OBJECT

private slots:
    void lineLogsInConfiguresAndLogsTheEntry();
    void entryNamesTheUsersTask();
    void exitIsWrittenOnce();
    void injectedUserFailsAndIsAudited();
    void passwordThatNeedsQuotingLogsIn_data();
    void passwordThatNeedsQuotingLogsIn();
    void settingsWithHostileTextStayText_data();
    void settingsWithHostileTextStayText();
    void terminalIsMarkedReachableThenStopped();
};

void TestStartUpPostgres::lineLogsInConfiguresAndLogsTheEntry() {
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(kLogin + " @Caja=2;");
    VTA_VERIFY_UI(ui);
    QVERIFY(demo.exits.isEmpty());

    const data::DB_Dll &db = data::mainDb();
    QVERIFY(db.gOpenFlag);
    QCOMPARE(db.gCnn.DefaultDatabase(), QString("demo"));
    QCOMPARE(session().gUsuarioSistema, QString("supervisor"));
    QCOMPARE(session().gCaja, QString("2"));
    QCOMPARE(session().gTimeOutComandos, qint16(90)); // from the statistics database
    QCOMPARE(db.gCnn.CommandTimeout(), 90);
    const Configuracion &c = configuracion();
    QCOMPARE(c.PERIODO, qint16(2026));
    QCOMPARE(c.Top_Default, QString("1000"));
    QCOMPARE(c.UNegocio, QString("   1"));
    QCOMPARE(c.MaxDto, qint64(150000));

    QVERIFY(session().gIdAcceso > 0);
    const QString row = QString(" FROM Control_Acceso WHERE ID = %1").arg(session().gIdAcceso);
    QCOMPARE(demo.scalar("SELECT Maquina" + row).toString(), support::workstationName().toUpper());
    QCOMPARE(demo.scalar("SELECT Usuario" + row).toString(), QString("SUPERVISOR"));
    QCOMPARE(demo.scalar("SELECT Formulario" + row).toString(), executableName().toUpper());
    const QDateTime ingreso = demo.scalar("SELECT Ingreso" + row).toDateTime();
    QVERIFY(ingreso.isValid());
    QVERIFY2(qAbs(ingreso.secsTo(FechaServidor())) < 120, qPrintable(ingreso.toString()));
    QVERIFY(demo.scalar("SELECT EGRESO" + row).isNull());
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(), qint64(1));
}

// The task query writes a blank after the user name, which SQL Server ignores.
void TestStartUpPostgres::entryNamesTheUsersTask() {
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(kLogin);
    RegistraIngreso(QStringLiteral("V_TA_Tecnicos"));
    VTA_VERIFY_UI(ui);
    const QString row = QString(" FROM Control_Acceso WHERE ID = %1").arg(session().gIdAcceso);
    QCOMPARE(demo.scalar("SELECT Tarea" + row).toString(), QString("TÉCNICOS"));
}

void TestStartUpPostgres::exitIsWrittenOnce() {
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(kLogin);
    const qint32 id = session().gIdAcceso;
    QVERIFY(id > 0);
    RegistraEgreso();
    const QString egreso = QString("SELECT EGRESO FROM Control_Acceso WHERE ID = %1").arg(id);
    QVERIFY(!demo.scalar(egreso).isNull());
    demo.execute(QString("UPDATE Control_Acceso SET EGRESO = '01/01/2000 00:00' WHERE ID = %1").arg(id));
    const Variant before = demo.scalar(egreso);
    QCOMPARE(before.toDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    RegistraEgreso();
    QCOMPARE(demo.scalar(egreso), before);
    VTA_VERIFY_UI(ui);

    FinAplicacion(); // closing the window writes nothing more and lets the session go
    QCOMPARE(demo.scalar(egreso), before);
    QVERIFY(!data::mainDb().gOpenFlag);
}

// The typed user name and password are text to the server: the injection fails, leaves
// its failed-login row, and the real user logs in after it.
void TestStartUpPostgres::injectedUserFailsAndIsAudited() {
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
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
    QCOMPARE(
        demo.scalar("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'ER' AND IdComprobante = "
                    "'x'' OR ''1''=''1' AND Usuario = 'x'' OR ''1''=''1'")
            .toLongLong(),
        qint64(1));
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong(), qint64(1));
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM TA_USUARIOS").toLongLong() > 0, true);
}

void TestStartUpPostgres::passwordThatNeedsQuotingLogsIn_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::newRow("semicolon, equals sign and braces") << "vta_clave_rara"
                                                       << "a;b={c}}d;=";
    QTest::newRow("equals sign alone") << "vta_clave_igual"
                                       << "clave=valor";
    QTest::newRow("brace at the start") << "vta_clave_llave"
                                        << "{clave";
}

// A database login whose password holds the connection string's own marks opens the session
// as any other; a wrong password still does not.
void TestStartUpPostgres::passwordThatNeedsQuotingLogsIn() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    PgTestServer server;
    QString why;
    QVERIFY2(server.load(&why), qPrintable(why));
    QVERIFY2(server.ensureLogin(login, password, &why), qPrintable(why));
    RecordingUi ui;

    for (const auto &[typed, opens] : {std::pair{password, true}, std::pair{password + "x", false}}) {
        data::DB_Dll db;
        db.gServidor = QLatin1String(kServidorDemo);
        db.gDBName = QLatin1String(kBaseDemo);
        db.gUsuario = login;
        db.gUserPassWord = typed;
        db.OpenServerADODB(false, 3, QString(), false, false);
        QCOMPARE(db.gOpenFlag, opens);
        if (opens) {
            ado::Recordset rs;
            rs.Open("SELECT COUNT(*) FROM TA_USUARIOS", db.gCnn);
            QVERIFY(rs.Fields()[0].Value().toLongLong() > 0);
            rs.Close();
            db.gCnn.Close();
        }
    }
    VTA_VERIFY_UI(ui);
}

void TestStartUpPostgres::settingsWithHostileTextStayText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << "O'Brien";
    QTest::newRow("drop table") << "'; DROP TABLE TA_CONFIGURACION --";
    QTest::newRow("tautology") << "' OR '1'='1";
    QTest::newRow("block comment") << "/* ' */ OR 1=1";
    QTest::newRow("unicode") << QString::fromUtf8("Peña ñandú – 東京 😀'");
}

// A setting's key and value are text: an unknown key finds no row (a tautology would find
// the first one), and what is written reads back as typed, nothing else changed.
void TestStartUpPostgres::settingsWithHostileTextStayText() {
    QFETCH(QString, text);
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(kLogin);
    QVERIFY(demo.exits.isEmpty());
    const qint64 settings = demo.scalar("SELECT COUNT(*) FROM TA_CONFIGURACION").toLongLong();
    const qint64 users = demo.scalar("SELECT COUNT(*) FROM TA_USUARIOS").toLongLong();

    QCOMPARE(Cfg(text), QString(" "));
    GrabaCfg("PRUEBA_HOSTIL", Variant(text));
    QCOMPARE(Cfg("PRUEBA_HOSTIL"), text);
    GrabaCfg(text, Variant("valor"), text);
    QString valorAux;
    QCOMPARE(Cfg(text, &valorAux), QString("valor"));
    QCOMPARE(valorAux, text);
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM TA_CONFIGURACION").toLongLong(), settings + 2);
    QCOMPARE(demo.scalar("SELECT COUNT(*) FROM TA_USUARIOS").toLongLong(), users);
    QCOMPARE(Cfg("PERIODO"), QString("2026"));
    VTA_VERIFY_UI(ui);
}

// A terminal on a second server: marked reachable while it runs; once the server is
// stopped, marked unreachable with the time of the detection from the main server's clock.
void TestStartUpPostgres::terminalIsMarkedReachableThenStopped() {
    DemoSession demo(DemoSession::Engine::Postgres);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    SecondServer second;
    QString why;
    QVERIFY2(second.start(&why), qPrintable(why));
    QVERIFY2(second.server().ensureLogin("DEMO_PV1", "clave_pv1", &why), qPrintable(why));
    QVERIFY(support::writeIni(support::kIniFileName, ado::kServerAliasSection, "SUCURSAL",
                              second.server().alias()));
    try {
        ado::createDatabase("SUCURSAL", "DEMO_PV1");
    } catch (const RuntimeError &error) {
        QFAIL(qPrintable(error.description()));
    }
    RecordingUi ui;
    demo.start(kLogin);
    QVERIFY(demo.exits.isEmpty());
    const QString tpv = "SELECT %1 FROM V_TA_TPV WHERE Codigo = '   1'";

    QVERIFY(VerificaTerminal("tcp/SUCURSAL", "DEMO_PV1", "DEMO_PV1", "clave_pv1", "   1"));
    QVERIFY(demo.scalar(tpv.arg("CONECTADO")).toBool());
    QVERIFY(demo.scalar(tpv.arg("ULTIMA_DETECCION")).isNull());

    // A wrong password on a running server is no connection either.
    QVERIFY(!VerificaTerminal("SUCURSAL", "DEMO_PV1", "DEMO_PV1", "otra", ""));

    second.stop();
    const QDateTime before = FechaServidor();
    QVERIFY(!VerificaTerminal("SUCURSAL", "DEMO_PV1", "DEMO_PV1", "clave_pv1", "   1"));
    QVERIFY(!demo.scalar(tpv.arg("CONECTADO")).toBool());
    const QDateTime detected = demo.scalar(tpv.arg("ULTIMA_DETECCION")).toDateTime();
    QVERIFY2(detected >= before && detected.secsTo(FechaServidor()) <= 1,
             qPrintable(before.toString(Qt::ISODate) + " / " + detected.toString(Qt::ISODate)));
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestStartUpPostgres)
#include "TestStartUpPostgres.moc"
