// The data layer's behaviour on a real engine: connections, statements, lookups, the
// schema utilities, the error treatment and the transactional scripts. The engine comes
// from the fixture linked into the executable, so the same source runs on every engine.

#include "DataEngineFixture.h"

#include "common/RecordingUi.h"

#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "data/ScriptRunner.h"
#include "data/SqlLiterals.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/FaultHook.h"
#include "platform/support/AppFolder.h"
#include "platform/support/SystemInfo.h"

#include "platform/sqldialect/TextLiteral.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::data;
using vta::test::RecordingUi;

// Qt Test class run against whichever engine the fixture supplies. QTest calls initTestCase once,
// then every private slot in declaration order. It wraps each call (and each data row) in init and
// cleanup. A slot ending in _data only fills the table of rows that its same-named test then reads
// with QFETCH.
class TestDataLayer : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole executable. It acquires the engine and points the application folder
    // at a temporary directory shared by all tests.
    void initTestCase();
    // Runs before every test and every data row. Each one gets a fresh database, a fresh session
    // object, a fresh recorder and a reset context, so nothing one test stores or hooks reaches
    // the next.
    void init();
    // Runs after every test, even one that failed or skipped. It undoes everything a test may have
    // armed, so the next test starts with a working engine.
    void cleanup();

    void builtStringOpensAndTellsTheAdministrator_data();
    void builtStringOpensAndTellsTheAdministrator();
    void providerAndGivenString();
    void failedOpenAsksToTryAgain();
    void failedOpenWithoutMessages();
    void openingAnOpenConnectionReopensIt();
    void cancelledPromptDoesNotOpen();
    void reconnectThatCannotReachTheServerIsQuiet();

    void lostConnectionReconnectsThreeTimesThenAsks_data();
    void lostConnectionReconnectsThreeTimesThenAsks();
    void lostConnectionRecoveredWithoutAsking_data();
    void lostConnectionRecoveredWithoutAsking();
    void transactionTextIsNeverRetried_data();
    void transactionTextIsNeverRetried();
    void recordsetReconnectsOnceThenAsks_data();
    void recordsetReconnectsOnceThenAsks();
    void truncatedInsertIsNotReportedAsDone();
    void adminMarkerIsRemovedBeforeExecution();
    void closingARecordsetWithAPendingEdit();

    void existenceTests();
    void datosTabla();
    void highestArticleCodeSkipsCodesStartingWithZero();
    void codeGeneratorsOnAnEmptyTable();
    void hostileInputs_data();
    void hostileInputs();

    void addFieldAddsAColumn();
    void errorLogDefaultsToTheProgramFolder();
    void errorTreatmentShowsAndLogs_data();
    void errorTreatmentShowsAndLogs();

    void scriptWithADuplicateKeyIsRolledBack();
    void scriptReportingDuplicatesShowsNothing();
    void emptyScriptSendsNothing();
    void scriptCommits();
    void scriptOnAClosedSessionIsAFailure();
    void commitThatLosesTheConnectionIsAFailure();
    void errorTextListsAllButTheLast();
    void registrarAccionWritesTheRow();

    void localDatabaseFileChosenInTheDialog();

private:
    // Fills the main session's server, database and credentials from the fixture and opens it with
    // a built string. It asserts the session is open.
    void openMain(bool validaAdmin = true);
    // Opens the main session so that it can be lost in the way the row names (false when
    // this engine cannot lose it so), and loses it.
    bool openMainToLose();
    // Makes the main session's next use fail as a lost connection, in the way named by the row's
    // loss column.
    bool loseMainConnection();
    // Adds the loss column shared by the tests that lose the connection.
    static void addLossColumn();
    // Runs a statement on a separate connection opened just for it.
    void execute(const QString &sql);
    // Reads every row of a query as text through a separate connection.
    QList<QStringList> rows(const QString &sql);
    // Counts rows of a table, optionally filtered, through a separate connection.
    int count(const QString &table, const QString &where = {});

    // Engine fixture returned by makeDataEngineFixture. It supplies connection strings,
    // credentials, fresh databases, failing connects and the connect counter.
    std::unique_ptr<DataEngineFixture> m_engine;
    // Recorder standing in for the user interface. Tests queue the answers it should give to
    // expected message boxes and file dialogs, and read back what was shown.
    std::unique_ptr<RecordingUi> m_ui;
    // Session under test, recreated in init and installed as the main database. The free functions
    // GActualizarDatoScript and RegistrarAccion are checked against its gCnn.
    std::unique_ptr<DB_Dll> m_db;
    // Temporary directory used as the application folder for the whole run, where the default
    // error log is written.
    QTemporaryDir m_appFolder;
    // Name of the fresh database created for the current test.
    QString m_database;
    // Number of times the layer asked to end the program through the context's endProgram hook.
    int m_endRequests = 0;
};

void TestDataLayer::initTestCase() {
    // The fixture is chosen by what is linked into the executable, so this source runs unchanged
    // on each engine.
    m_engine = makeDataEngineFixture();
    QString why;
    // an engine the run should have and cannot reach is a failure, never a pass
    if (!m_engine->setUp(&why))
        QFAIL(qPrintable(QStringLiteral("%1 not available: %2").arg(m_engine->engineName(), why)));
    // Set once so the default error log goes to a throwaway folder rather than the real program
    // folder.
    support::setApplicationFolder(m_appFolder.path());
}

void TestDataLayer::init() {
    // A new database per test keeps rows inserted by one test out of the next test's counts.
    m_database = m_engine->freshDatabase();
    m_ui = std::make_unique<RecordingUi>();
    m_db = std::make_unique<DB_Dll>();
    // Installed before any test code runs, so functions that take no session act on this one.
    installMainDb(m_db.get());
    m_endRequests = 0;
    DataContext &context = dataContext();
    // Assigning a default DataContext clears hooks such as promptLogin and reportaError that an
    // earlier test replaced.
    context = DataContext{};
    // These values are what the layer writes as the user in AUX_ERR and V_MV_CPTEACCIONES rows.
    // They are also what it offers in the login prompt, as failedOpenAsksToTryAgain checks.
    context.usuarioSistema = QStringLiteral("OPERADOR");
    context.claveSistema = QStringLiteral("clave");
    // Counts requests instead of ending the process, so the tests on lost connections can see that
    // the operator's No ends the program.
    context.endProgram = [this] { ++m_endRequests; };
    // Fixed server clock, so FECHAHORA in registrarAccionWritesTheRow compares against an exact
    // text.
    context.serverClock = [] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15)); };
}

void TestDataLayer::cleanup() {
    // Disarmed first: a test that stopped early may have left a fault or failing connects armed,
    // and they would break the next test's open.
    ado::FaultHook::disarm();
    m_engine->failNextConnects(0);
    // Uninstalled before the session is destroyed, so no free function can reach a deleted object.
    installMainDb(nullptr);
    m_db.reset();
    // Checked while the recorder still exists, against the answers the test queued.
    VTA_VERIFY_UI(*m_ui);
    m_ui.reset();
    // Cleared so the hooks captured by this test's lambdas, which point at its locals, do not
    // outlive it.
    dataContext() = DataContext{};
}

void TestDataLayer::openMain(bool validaAdmin) {
    m_db->gServidor = DataEngineFixture::serverName();
    m_db->gDBName = m_database;
    m_db->gUsuario = m_engine->user();
    m_db->gUserPassWord = m_engine->password();
    // The empty third argument makes the layer build the connection string itself from the four
    // fields above. builtStringOpensAndTellsTheAdministrator compares that string with the
    // fixture's.
    m_db->OpenServerADODB(false, 3, {}, validaAdmin, true);
    QVERIFY(m_db->gOpenFlag);
}

// How a connection is lost: the engine's fault hook, or the server ending the session's
// backend (only an engine with a server can do the latter).
static const QString kEndedBackend = QStringLiteral("ended backend");
// Application name put on the main session's connection so endServerSessions can find and end just
// that session.
static const QString kCutSessionName = QStringLiteral("vta-datos-corte");

void TestDataLayer::addLossColumn() {
    QTest::addColumn<QString>("loss");
}

bool TestDataLayer::openMainToLose() {
    // Reads the loss column of the current row, so only tests whose _data calls addLossColumn may
    // use this.
    QFETCH(QString, loss);
    if (loss == kEndedBackend) {
        // Ends leftover sessions with the name before opening. A negative result means the engine
        // has no server to end sessions on, and the caller skips.
        if (m_engine->endServerSessions(kCutSessionName) < 0)
            return false;
        // Tags the main session with the name, so that session is the one endServerSessions ends
        // later.
        m_db->gExtended = QStringLiteral("Application Name=%1;").arg(kCutSessionName);
    }
    openMain();
    return m_db->gOpenFlag;
}

bool TestDataLayer::loseMainConnection() {
    QFETCH(QString, loss);
    if (loss == kEndedBackend)
        return m_engine->endServerSessions(kCutSessionName) == 1;
    // Default Fault at the next Execute. transactionTextIsNeverRetried reads ConnectionLost from
    // the session afterwards, so this behaves as a dropped connection.
    ado::FaultHook::arm(ado::FaultPoint::Execute, 1, ado::Fault{});
    return true;
}

// Statements and reads of the tests go through a connection of their own, so that what
// they see does not depend on the layer under test.
void TestDataLayer::execute(const QString &sql) {
    // A fresh connection per call also sees rows the layer left uncommitted elsewhere only once
    // they are committed.
    ado::Connection probe;
    probe.Open(m_engine->connectionString(m_database));
    probe.Execute(sql);
}

QList<QStringList> TestDataLayer::rows(const QString &sql) {
    ado::Connection probe;
    probe.Open(m_engine->connectionString(m_database));
    ado::Recordset rs = probe.Execute(sql);
    QList<QStringList> result;
    // Walks the recordset to Eof, collecting each field as text.
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            row.append(rs.Fields()[i].Value().isNull() ? QStringLiteral("<null>")
                                                       : rs.Fields()[i].Value().toString());
        result.append(row);
    }
    return result;
}

int TestDataLayer::count(const QString &table, const QString &where) {
    const auto result =
        rows(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? "" : " WHERE " + where));
    // With no result row, value(0).value(0) is an empty string and toInt gives 0.
    return result.value(0).value(0).toInt();
}

// ---- Connection ---------------------------------------------------------------------------

void TestDataLayer::builtStringOpensAndTellsTheAdministrator_data() {
    // The text is spliced into the insert as a literal, so "NULL" stores a null and "-" skips the
    // insert.
    QTest::addColumn<QString>("administrador"); // "-" for no row of the user
    QTest::addColumn<bool>("validaAdmin");
    QTest::addColumn<bool>("expected");

    // Each row is the stored Administrador value, whether the open validates it, and the expected
    // gEsAdmin.
    QTest::newRow("1 is an administrator") << "1" << true << true;
    QTest::newRow("0 is not") << "0" << true << false;
    QTest::newRow("Null is not") << "NULL" << true << false;
    QTest::newRow("no row is not") << "-" << true << false;
    QTest::newRow("without validation everybody is") << "0" << false << true;
}

void TestDataLayer::builtStringOpensAndTellsTheAdministrator() {
    QFETCH(QString, administrador);
    QFETCH(bool, validaAdmin);
    QFETCH(bool, expected);
    if (administrador != "-")
        execute(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Administrador) VALUES ('OPERADOR', "
                               "'KD000PR', %1)")
                    .arg(administrador));
    // Set to the opposite of the expected value, so a pass proves the open wrote gEsAdmin rather
    // than leaving it.
    m_db->gEsAdmin = !expected;
    openMain(validaAdmin);
    QCOMPARE(m_db->gConnString, m_engine->connectionString(m_database));
    // With no provider given, the built string's provider is also what gProveedor reports.
    QCOMPARE(m_db->gProveedor, QString("SQLOLEDB"));
    QCOMPARE(m_db->gEsAdmin, expected);
}

// The session's provider is kept as it was given, but the string always names SQL
// Server's; a given string is used as it is.
void TestDataLayer::providerAndGivenString() {
    // A provider set beforehand survives the open, yet the built string still starts with
    // SQLOLEDB.
    m_db->gProveedor = QStringLiteral("OTRO");
    openMain();
    QCOMPARE(m_db->gProveedor, QString("OTRO"));
    QVERIFY(m_db->gConnString.startsWith("PROVIDER=SQLOLEDB;"));

    // A second session given a full string: gServidor and gExtended are not used, the string is
    // kept exactly, and without validation the user is an administrator.
    DB_Dll other;
    other.gExtended = QStringLiteral("App=Tecnicos;");
    other.gServidor = QStringLiteral("ignorado");
    const QString given = m_engine->connectionString(m_database);
    other.OpenServerADODB(false, 3, given, false, true);
    QVERIFY(other.gOpenFlag);
    QCOMPARE(other.gConnString, given);
    QVERIFY(other.gEsAdmin);
}

void TestDataLayer::failedOpenAsksToTryAgain() {
    m_db->gServidor = DataEngineFixture::serverName();
    m_db->gDBName = QStringLiteral("NOEXISTE");
    // Real credentials are needed so the server gets past the login and reports the missing
    // database.
    m_db->gUsuario = m_engine->user();
    // A server checks the login before the database: only the right password reaches 4060.
    m_db->gUserPassWord = m_engine->password();
    LoginRequest asked;
    // Captures what the layer offers in the prompt and answers with the real database. The retry
    // after Yes then opens.
    dataContext().promptLogin = [&](const LoginRequest &request) -> std::optional<LoginAnswer> {
        asked = request;
        return LoginAnswer{m_database, request.servidor, m_engine->user(), m_engine->password(), false};
    };
    // Queued answer for the error box. Its text must contain the first string and its title the
    // second.
    m_ui->expectMessage(answer::Yes, "Desea Intentarlo Nuevamente", "Error de Conexion a Base de Datos");
    m_db->OpenServerADODB(false, 3, {}, false, true);

    QVERIFY(m_db->gOpenFlag);
    QCOMPARE(m_db->gCnn.State(), int(ado::objectstate::Open));
    // The prompt offers the failed database and the context's user and password, not the engine's.
    QCOMPARE(asked.dbName, QString("NOEXISTE"));
    QCOMPARE(asked.userId, QString("OPERADOR"));
    QCOMPARE(asked.password, QString("clave"));
    const QString text = m_ui->lastMessage().text;
    QVERIFY(text.startsWith(" Estado de Sql: "));
    QVERIFY2(text.contains("Codigo Nativo: 4060"), qPrintable(text));
    QVERIFY(text.contains("Nombre de Proceso: V_TA_Tecnicos"));
    QVERIFY(text.contains("por ejemplo : PRUEBAS\\QUORVAN"));
    QVERIFY(text.contains("inicio de sesion para el usuario " + m_engine->user() + " existe"));
    QCOMPARE(m_ui->lastMessage().flags, ui::mb::YesNo | ui::mb::Critical);

    // No gives up.
    DB_Dll other;
    other.gServidor = DataEngineFixture::serverName();
    other.gDBName = QStringLiteral("NOEXISTE");
    m_ui->expectMessage(answer::No, "Desea Intentarlo Nuevamente");
    other.OpenServerADODB(false, 3, {}, false, true);
    QVERIFY(!other.gOpenFlag);
}

void TestDataLayer::failedOpenWithoutMessages() {
    m_db->gServidor = DataEngineFixture::serverName();
    m_db->gDBName = QStringLiteral("NOEXISTE");
    m_db->gUsuario = m_engine->user();
    m_db->gUserPassWord = m_engine->password();
    // The last argument false shows nothing: no retry box is offered and the open simply fails.
    m_db->OpenServerADODB(false, 3, QStringLiteral("   "), true, false);
    QVERIFY(!m_db->gOpenFlag);
    // The built string names NOEXISTE, which shows the blank given string was ignored.
    QCOMPARE(m_db->gConnString, m_engine->connectionString("NOEXISTE")); // blanks count as no string
    QVERIFY(m_ui->calls().isEmpty());
}

void TestDataLayer::openingAnOpenConnectionReopensIt() {
    openMain();
    // Opening a session that is already open closes and reopens it, and it ends open.
    m_db->OpenServerADODB(false, 3, {}, true, false);
    QVERIFY(m_db->gOpenFlag);
    QCOMPARE(m_db->gCnn.State(), int(ado::objectstate::Open));
    QVERIFY(m_db->gEsAdmin); // without messages an existing users table makes an administrator
}

void TestDataLayer::cancelledPromptDoesNotOpen() {
    // A prompt returning no answer is a cancel. With the first argument true the prompt comes
    // before any open, so nothing is opened.
    dataContext().promptLogin = [](const LoginRequest &) { return std::optional<LoginAnswer>(); };
    m_db->OpenServerADODB(true, 3, {}, true, true);
    QVERIFY(!m_db->gOpenFlag);
    QCOMPARE(m_db->gCnn.State(), int(ado::objectstate::Closed));
}

void TestDataLayer::reconnectThatCannotReachTheServerIsQuiet() {
    openMain();
    // Makes only the next connect fail.
    m_engine->failNextConnects(1);
    // The failed reconnect shows no message and leaves the session closed.
    m_db->ReintentaConectar();
    QVERIFY(!m_db->gOpenFlag);
    m_db->ReintentaConectar(); // the connection is closed now: 3704 at the close is skipped
    QVERIFY(m_db->gOpenFlag);
    QVERIFY(m_ui->calls().isEmpty());
}

// ---- Statements ---------------------------------------------------------------------------

void TestDataLayer::lostConnectionReconnectsThreeTimesThenAsks_data() {
    // Each way of losing the connection is crossed with the operator's two answers.
    addLossColumn();
    QTest::addColumn<int>("operatorAnswer");
    QTest::newRow("yes reconnects and runs the statement") << "fault hook" << int(answer::Yes);
    QTest::newRow("no ends the program") << "fault hook" << int(answer::No);
    QTest::newRow("ended backend, yes") << kEndedBackend << int(answer::Yes);
    QTest::newRow("ended backend, no") << kEndedBackend << int(answer::No);
}

void TestDataLayer::lostConnectionReconnectsThreeTimesThenAsks() {
    QFETCH(int, operatorAnswer);
    // openMainToLose reports false only when the row needs an ended backend and the engine has
    // none.
    if (!openMainToLose())
        QSKIP("this engine has no server to end a session");
    QVERIFY(loseMainConnection());
    // All three automatic reconnects fail, so the layer has to ask the operator.
    m_engine->failNextConnects(3);
    m_ui->expectMessage(operatorAnswer, "Se perdio la conexion con la base de datos " + m_database,
                        "AVISO AL OPERADOR");
    QString sql = QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K1', 'V1')");
    // Connect count before the statement. After it, Yes gives 3 failed automatic attempts plus 1
    // successful retry = 4, and No gives just the 3.
    const int connectsBefore = m_engine->connects();
    m_db->EjecutaConsultaSQL(sql);

    const vta::test::UiCall box = m_ui->lastMessage();
    QVERIFY(box.text.contains(" Servidor PRUEBAS"));
    QVERIFY(box.text.contains("Elija SI para reintentar conectarse"));
    QVERIFY(box.text.contains("Elija NO para cerrar la aplicacion"));
    QCOMPARE(box.flags, ui::mb::YesNo | ui::mb::Critical);
    if (operatorAnswer == answer::Yes) {
        QCOMPARE(m_engine->connects() - connectsBefore, 4);
        // After Yes the statement was sent again and its row stored once.
        QCOMPARE(count("TA_CONFIGURACION", "Clave = 'K1'"), 1);
        QCOMPARE(m_endRequests, 0);
    } else {
        QCOMPARE(m_engine->connects() - connectsBefore, 3);
        QCOMPARE(count("TA_CONFIGURACION", "Clave = 'K1'"), 0);
        // No asks to end the program once and the statement is never sent.
        QCOMPARE(m_endRequests, 1);
    }
}

void TestDataLayer::lostConnectionRecoveredWithoutAsking_data() {
    // Same two loss ways without an operator answer, reused by the next two tests.
    addLossColumn();
    QTest::newRow("fault hook") << "fault hook";
    QTest::newRow("ended backend") << kEndedBackend;
}

void TestDataLayer::lostConnectionRecoveredWithoutAsking() {
    if (!openMainToLose())
        QSKIP("this engine has no server to end a session");
    QVERIFY(loseMainConnection());
    // Two failing connects are fewer than the three automatic attempts, so the third one succeeds
    // without a message.
    m_engine->failNextConnects(2);
    QString sql = QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K1', 'V1')");
    m_db->EjecutaConsultaSQL(sql);
    QCOMPARE(count("TA_CONFIGURACION", "Clave = 'K1'"), 1);
    QVERIFY(m_ui->calls().isEmpty());
    QVERIFY(m_db->gOpenFlag);
}

void TestDataLayer::transactionTextIsNeverRetried_data() {
    lostConnectionRecoveredWithoutAsking_data();
}

void TestDataLayer::transactionTextIsNeverRetried() {
    if (!openMainToLose())
        QSKIP("this engine has no server to end a session");
    QVERIFY(loseMainConnection());
    QString sql =
        QStringLiteral("BEGIN TRANSACTION\rINSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K1', 'V1')"
                       "\rCOMMIT TRANSACTION");
    m_db->EjecutaConsultaSQL(sql);
    QCOMPARE(count("TA_CONFIGURACION", "Clave = 'K1'"), 0);
    QVERIFY(m_ui->calls().isEmpty());
    QCOMPARE(m_db->gCnn.Errors().Item(0).NativeError(), ado::native::ConnectionLost);
}

void TestDataLayer::recordsetReconnectsOnceThenAsks_data() {
    lostConnectionRecoveredWithoutAsking_data();
}

void TestDataLayer::recordsetReconnectsOnceThenAsks() {
    if (!openMainToLose())
        QSKIP("this engine has no server to end a session");
    execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K1', 'V1')");
    QVERIFY(loseMainConnection());
    // Only one automatic reconnect is made for a recordset, so one failing connect is enough to
    // reach the operator.
    m_engine->failNextConnects(1);
    m_ui->expectMessage(answer::Yes, "Se perdio la conexion", "AVISO AL OPERADOR");
    // Back on line, the failing open is the operator's choice.
    m_ui->expectMessage(answer::Retry, "Ha ocurrido el Siguiente Error", "AbrirRecordset - ");
    const int connectsBefore = m_engine->connects();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'K1'");
    m_db->AbrirRecordset(sql, rs);
    // Worked count: one failed automatic connect plus the reconnect after Yes makes 2.
    QCOMPARE(m_engine->connects() - connectsBefore, 2);
    QCOMPARE(rs.State(), int(ado::objectstate::Open));
    QCOMPARE(rs.Fields()[0].Value().toString(), QString("V1"));

    // No ends the program after the one automatic attempt.
    QVERIFY(loseMainConnection());
    m_engine->failNextConnects(1);
    m_ui->expectMessage(answer::No, "Se perdio la conexion");
    ado::Recordset other;
    m_db->AbrirRecordset(sql, other);
    QCOMPARE(m_endRequests, 1);
    // The recordset is left closed and the program is asked to end once.
    QCOMPARE(other.State(), int(ado::objectstate::Closed));
}

// A truncated value is not stored: the statement fails and its errors stay for the
// caller, instead of being cleared as if the row had been written.
void TestDataLayer::truncatedInsertIsNotReportedAsDone() {
    openMain();
    // 60 characters are more than Grupo holds on these engines, so the insert fails as a
    // truncation.
    QString sql = QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Grupo) VALUES ('K1', '%1')")
                      .arg(QString(60, 'x'));
    m_db->EjecutaConsultaSQL(sql);
    QCOMPARE(count("TA_CONFIGURACION"), 0);
    QVERIFY(m_db->gCnn.Errors().Count() > 0);
    QCOMPARE(m_db->gCnn.Errors().Item(0).NativeError(), ado::native::Truncation);

    // The other execution routine on the same text shows nothing either and keeps the truncation
    // error for the caller.
    m_db->EjecutaConsultaRSQL(sql);
    QVERIFY(m_ui->calls().isEmpty());
    QCOMPARE(m_db->gCnn.Errors().Item(0).NativeError(), ado::native::Truncation);
}

void TestDataLayer::adminMarkerIsRemovedBeforeExecution() {
    openMain();
    execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K1', 'V1')");
    QString sql = QStringLiteral("UPDATE @Admin_TA_CONFIGURACION SET Valor = 'V2' WHERE Clave = 'K1'");
    qint64 affected = 0;
    // The text is passed by reference: the marker is stripped in the caller's string, and the
    // affected-row count comes back through the pointer.
    m_db->EjecutaConsultaSQL(sql, &affected);
    QCOMPARE(sql, QString("UPDATE TA_CONFIGURACION SET Valor = 'V2' WHERE Clave = 'K1'"));
    QCOMPARE(affected, qint64(1));
    QCOMPARE(rows("SELECT Valor FROM TA_CONFIGURACION").value(0).value(0), QString("V2"));

    // A recordset asked for comes back with the rows.
    ado::Recordset rs;
    QString select = QStringLiteral("SELECT Valor FROM @Admin_TA_CONFIGURACION");
    // With a recordset pointer the result set is returned instead of discarded.
    m_db->EjecutaConsultaSQL(select, nullptr, &rs);
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Fields()[0].Value().toString(), QString("V2"));
}

void TestDataLayer::closingARecordsetWithAPendingEdit() {
    openMain();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION");
    // A dynamic, optimistic cursor makes the recordset updatable, so AddNew can start a pending
    // row.
    m_db->AbrirRecordset(sql, rs, nullptr, ado::cursortype::Dynamic, ado::locktype::Optimistic);
    rs.AddNew();
    rs.Fields()["Clave"].setValue(Variant("NUEVA"));
    // Closing with an edit pending discards the new row instead of saving it or raising a message.
    m_db->CierraRecordset(rs);
    QCOMPARE(rs.State(), int(ado::objectstate::Closed));
    QCOMPARE(count("TA_CONFIGURACION"), 0);
    m_db->CierraRecordset(rs); // already closed: nothing happens
    QVERIFY(m_ui->calls().isEmpty());
}

// ---- Lookups ------------------------------------------------------------------------------

void TestDataLayer::existenceTests() {
    openMain();
    // The stored key has leading and trailing blanks.
    execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('  A1 ', 'x')");
    // ExisteEnTabla trims both the given and the stored value, so ' A1  ' matches '  A1 '.
    QVERIFY(m_db->ExisteEnTabla("TA_CONFIGURACION", " A1  ", "Clave"));
    // ExisteEnTablaST compares as given, so only the exact '  A1 ' matches.
    QVERIFY(!m_db->ExisteEnTablaST("TA_CONFIGURACION", "A1", "Clave"));
    QVERIFY(m_db->ExisteEnTablaST("TA_CONFIGURACION", "  A1 ", "Clave"));
    // An extra condition is accepted with or without its own WHERE.
    QVERIFY(m_db->ExisteEnTabla("TA_CONFIGURACION", "", "", nullptr, Variant(8), "Valor = 'x'"));
    QVERIFY(m_db->ExisteEnTabla("TA_CONFIGURACION", "", "", nullptr, Variant(8), " WHERE Valor = 'x'"));

    // A lost connection is re-established and the lookup runs again.
    ado::FaultHook::arm(ado::FaultPoint::Execute, 1, ado::Fault{});
    // One failing connect: the first reconnect fails, a later automatic one succeeds, and the
    // lookup runs again.
    m_engine->failNextConnects(1);
    QVERIFY(m_db->ExisteEnTabla("TA_CONFIGURACION", "A1", "Clave"));
    QVERIFY(m_db->gOpenFlag);

    // Given a recordset, it is left on the row found.
    ado::Recordset rs;
    QVERIFY(m_db->ExisteEnTabla("TA_CONFIGURACION", "A1", "Clave", &rs));
    QCOMPARE(rs.Fields()["Valor"].Value().toString(), QString("x"));

    // An error is the operator's choice; Abort answers False.
    m_ui->expectMessage(answer::Abort, {}, "Aviso al Operador");
    QVERIFY(!m_db->ExisteEnTabla("NO_EXISTE", "A1", "Clave"));
    QCOMPARE(m_ui->lastMessage().flags, ui::mb::AbortRetryIgnore | ui::mb::Critical);
}

void TestDataLayer::datosTabla() {
    openMain();
    execute("INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES ('K1', 'uno', NULL)");
    // The key is trimmed as in ExisteEnTabla, and the named field of the matching row is returned.
    QCOMPARE(m_db->DatosTabla("TA_CONFIGURACION", " K1 ", "Valor", "Clave").toString(), QString("uno"));
    // A NULL value reads as an empty string.
    QCOMPARE(m_db->DatosTabla("TA_CONFIGURACION", "K1", "ValorAux", "Clave").toString(), QString(""));
    const Variant missing = m_db->DatosTabla("TA_CONFIGURACION", "K2", "Valor", "Clave");
    // A key with no row gives a non-empty Variant holding "", unlike the closed session below,
    // which gives an Empty Variant.
    QVERIFY(!missing.isEmpty());
    QCOMPARE(missing.toString(), QString(""));
    // The extra condition excludes the row, so the result is the same as a missing key.
    QCOMPARE(m_db->DatosTabla("TA_CONFIGURACION", "K1", "Valor", "Clave", Variant("'"), "Valor = 'otro'")
                 .toString(),
             QString(""));

    // Not open: Empty.
    DB_Dll closed;
    QVERIFY(closed.DatosTabla("TA_CONFIGURACION", "K1", "Valor", "Clave").isEmpty());
}

void TestDataLayer::highestArticleCodeSkipsCodesStartingWithZero() {
    openMain();
    execute("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('0999', 'a')");
    execute("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (' 500', 'b')");
    execute("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (' 120', 'c')");
    QString condition;
    // '0999' is skipped because its trimmed code starts with 0, leaving ' 500' and ' 120', so the
    // maximum is 500. The filter used is written back through the pointer.
    QCOMPARE(m_db->BuscaMaximo("V_MA_ARTICULOS", "IDARTICULO", Variant(8), &condition).toLongLong(), 500);
    QCOMPARE(condition, QString(" substring(ltrim(idarticulo),1,1)<>'0'"));

    QString given = QStringLiteral("DESCRIPCION <> 'b'");
    // A given condition is joined to the zero filter with " and ". Excluding 'b' leaves only '
    // 120', so the result is 120.
    QCOMPARE(m_db->BuscaMaximo("V_MA_ARTICULOS", "IDARTICULO", Variant(8), &given).toLongLong(), 120);
    QCOMPARE(given, QString("DESCRIPCION <> 'b' and substring(ltrim(idarticulo),1,1)<>'0'"));

    QCOMPARE(m_db->BuscaMinimo("V_MA_ARTICULOS", "IDARTICULO").toLongLong(), 120);
}

void TestDataLayer::codeGeneratorsOnAnEmptyTable() {
    openMain();
    // Each generator returns an Empty Variant on an empty table.
    QVERIFY(m_db->BuscaUltimoCodigo("V_TA_TECNICOS", "IDTECNICO", Variant(8), "").isEmpty());
    QVERIFY(m_db->BuscaMaximo("V_TA_TECNICOS", "IDTECNICO").isEmpty());
    QVERIFY(m_db->BuscaMinimo("V_TA_TECNICOS", "IDTECNICO").isEmpty());
    execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  12', 'A')");
    execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   7', 'B')");
    // The blank-padded codes '  12' and '   7' yield 12 as the last code, and 7 once the condition
    // keeps only 'B'.
    QCOMPARE(m_db->BuscaUltimoCodigo("V_TA_TECNICOS", "IDTECNICO", Variant(8), "").toLongLong(), 12);
    QCOMPARE(m_db->BuscaUltimoCodigo("V_TA_TECNICOS", "IDTECNICO", Variant(8), "Nombre = 'B'").toLongLong(),
             7);
    // Errors reach the caller.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, m_db->BuscaUltimoCodigo("NO_EXISTE", "IDTECNICO", Variant(8), ""));
}

// Text that tries to end a literal, comment the rest out or match everything must find
// nothing, change nothing and, stored through a script, come back exactly as typed.
void TestDataLayer::hostileInputs_data() {
    // Each input either tries to close a literal, comment out the rest, match every row, or hits
    // size or encoding limits.
    QTest::addColumn<QString>("input");
    QTest::newRow("quote") << "O'Brien";
    QTest::newRow("two quotes") << "''";
    QTest::newRow("drop table") << "'; DROP TABLE TA_CONFIGURACION --";
    QTest::newRow("delete the users") << "'; DELETE FROM TA_USUARIOS --";
    QTest::newRow("tautology") << "' OR '1'='1";
    QTest::newRow("tautology with comment") << "x' OR 1=1 --";
    QTest::newRow("block comment") << "/* ' */ OR 1=1";
    // A value containing the admin marker must be stored as text, not stripped as the statement
    // routines strip it.
    QTest::newRow("admin marker and synonym") << "@Admin_ MA_CUENTAS ";
    QTest::newRow("NUL") << QString("a") + QChar(0) + "' OR '1'='1";
    QTest::newRow("unicode") << QString::fromUtf8("Peña ñandú – 東京 😀'");
    QTest::newRow("10 000 characters") << QString(10000, QChar('\''));
}

void TestDataLayer::hostileInputs() {
    QFETCH(QString, input);
    openMain();
    execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K1', 'uno')");
    execute("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('1', 'dos')");
    execute("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Administrador) VALUES ('OPERADOR', 'KD000PR', 0)");
    // Snapshots of both tables, compared after the lookups to show nothing was changed or removed.
    const auto before = rows("SELECT Clave, Valor FROM TA_CONFIGURACION ORDER BY Clave");
    const QString usersQuery = QStringLiteral("SELECT NOMBRE, SISTEMA, Administrador FROM TA_USUARIOS");
    const auto usersBefore = rows(usersQuery);
    // An engine that refuses a NUL in a statement refuses the whole statement: nothing is
    // stored and nothing changes. No stored text can hold one, so the lookups find nothing
    // without sending the engine a statement it would refuse in a programmer's words.
    const bool refused = input.contains(QChar(0)) && !m_engine->acceptsNulInText();

    // Every lookup must find nothing. Neither stored key matches any input, so a match would mean
    // the input changed the query.
    QVERIFY(!m_db->ExisteEnTabla("TA_CONFIGURACION", input, "Clave"));
    QVERIFY(!m_db->ExisteEnTablaST("TA_CONFIGURACION", input, "Clave"));
    QCOMPARE(m_db->DatosTabla("TA_CONFIGURACION", input, "Valor", "Clave").toString(), QString(""));
    QCOMPARE(
        m_db->DatosTabla("TA_CONFIGURACION", input, "Valor", "Clave", Variant("'"), {}, false).toString(),
        QString(""));
    QCOMPARE(rows("SELECT Clave, Valor FROM TA_CONFIGURACION ORDER BY Clave"), before);
    QCOMPARE(rows(usersQuery), usersBefore);

    // Through the script runner: stored as typed when it fits the column, nothing at all
    // when it does not.
    const ScriptResult result =
        GActualizarDatoScript({QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('K2', %1)")
                                   .arg(SQLValue(Variant(input), "'").toString())},
                              false, false, false);
    if (refused) {
        QVERIFY(result.failed);
        QCOMPARE(count("TA_CONFIGURACION", "Clave = 'K2'"), 0);
    } else if (input.size() <= 1000) {
        QVERIFY2(!result.failed, qPrintable(result.errorText));
        // Read back exactly as typed, then found again by an exact comparison with a literal from
        // textLiteral.
        QCOMPARE(
            m_db->DatosTabla("TA_CONFIGURACION", "K2", "Valor", "Clave", Variant(8), {}, false).toString(),
            input);
        QVERIFY(m_db->ExisteEnTablaST("TA_CONFIGURACION", "K2", "Clave", nullptr, Variant(8),
                                      "Valor = " + vta::sql::textLiteral(input)));
    } else {
        // A value too long for the column fails the whole script as a truncation and stores
        // nothing.
        QVERIFY(result.failed);
        QCOMPARE(result.nativeError, ado::native::Truncation);
        QCOMPARE(count("TA_CONFIGURACION", "Clave = 'K2'"), 0);
    }
    // The two rows inserted at the start survive in every case.
    QCOMPARE(count("TA_CONFIGURACION", "Clave <> 'K2'"), 2);
}

// ---- Schema and errors ----------------------------------------------------------------------

void TestDataLayer::addFieldAddsAColumn() {
    openMain();
    QVERIFY(m_db->ExisteTablaDB("TA_CONFIGURACION"));
    // Table names are matched regardless of case.
    QVERIFY(m_db->ExisteTablaDB("ta_configuracion"));
    QVERIFY(!m_db->ExisteTablaDB("NO_EXISTE"));
    QVERIFY(!m_db->ExisteCampoDB("V_TA_TECNICOS", "EMAIL"));
    // With the third argument true the missing column is added. It then exists, even when asked
    // with surrounding blanks.
    QVERIFY(m_db->VerCampoDB("V_TA_TECNICOS", "EMAIL", true, "varchar(60)", true));
    QVERIFY(m_db->ExisteCampoDB("V_TA_TECNICOS", " EMAIL "));
    // The default "3" is what a later insert that omits NIVEL receives, while the new EMAIL column
    // stays NULL.
    m_db->AddField("V_TA_TECNICOS", "NIVEL", "int", false, QStringLiteral("3"));
    QVERIFY(m_db->ExisteCampoDB("V_TA_TECNICOS", "NIVEL"));
    execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'A')");
    QCOMPARE(rows("SELECT NIVEL, EMAIL FROM V_TA_TECNICOS"), (QList<QStringList>{{"3", "<null>"}}));
    // Without Agregar nothing is added; on Oracle a column is taken as there.
    QVERIFY(m_db->VerCampoDB("V_TA_TECNICOS", "OTRO", false, "int", true));
    QVERIFY(!m_db->ExisteCampoDB("V_TA_TECNICOS", "OTRO"));
    m_db->gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    QVERIFY(m_db->ExisteCampoDB("V_TA_TECNICOS", "OTRO"));
}

void TestDataLayer::errorLogDefaultsToTheProgramFolder() {
    // The default log is QXERR.LOG in the application folder set in initTestCase. It is removed so
    // the line read below comes from this call.
    const QString path = support::applicationFolder() + "QXERR.LOG";
    QFile::remove(path);
    QCOMPARE(m_db->ArchivoErrores().toString(), path);
    m_ui->expectMessage(answer::Ignore, "(3219)");
    // The routine returns the operator's answer and appends that answer's wording to the log line.
    QCOMPARE(
        m_db->TratamientoErrores(RuntimeError(3219, "Pendiente", "X"), {}, QStringLiteral("CierraRecordset")),
        int(answer::Ignore));
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).endsWith(" Respondió : Ignorar\n"));
}

void TestDataLayer::errorTreatmentShowsAndLogs_data() {
    QTest::addColumn<int>("number");
    // Pseudo-values map to std::nullopt in the test: "-" for the routine, and -1 for the buttons
    // so the default box is used.
    QTest::addColumn<QString>("routine"); // "-" for none
    QTest::addColumn<int>("buttons");     // -1 for the default
    QTest::addColumn<int>("operatorAnswer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lineEnd"); // "-" for no line

    // The title joins the error's source, the routine, " - ", the fixed warning and the number
    // shown.
    QTest::newRow("retry")
        << 3704 << "AbrirRecordset" << -1 << int(answer::Retry)
        << "ADODBAbrirRecordset -  Aviso al operador!!! - 5 "
        << " Rutina: AbrirRecordset - Mensaje Ha ocurrido el Siguiente Error (3704) Cerrado "
           "Respondió : Reintentar";
    QTest::newRow("no routine")
        << 13 << "-" << -1 << int(answer::Abort) << "ADODB Aviso al operador!!! - 5 "
        << " Rutina:  Mensaje Ha ocurrido el Siguiente Error (13) Cerrado Respondió : Abortar";
    // Buttons 0 are passed through as the box flags. An Ok answer is logged with nothing after
    // "Respondió : ".
    QTest::newRow("ok only") << 5 << "Cfg" << 0 << int(answer::Ok) << "ADODBCfg -  Aviso al operador!!! - 5 "
                             << " Respondió : ";
    // Number 0 shows nothing, writes no log and returns 0.
    QTest::newRow("number 0 is no error") << 0 << "Cfg" << -1 << 0 << ""
                                          << "-";
}

void TestDataLayer::errorTreatmentShowsAndLogs() {
    QFETCH(int, number);
    QFETCH(QString, routine);
    QFETCH(int, buttons);
    QFETCH(int, operatorAnswer);
    QFETCH(QString, title);
    QFETCH(QString, lineEnd);

    QTemporaryDir folder;
    // Redirects the log to a temporary file, which ArchivoErrores then reports.
    m_db->setArchivoErrores(Variant(folder.filePath("errores.log")));
    QCOMPARE(m_db->ArchivoErrores().toString(), folder.filePath("errores.log"));
    // A box is expected only for a real error number.
    if (number != 0)
        m_ui->expectMessage(operatorAnswer,
                            "Ha ocurrido el Siguiente Error (" + QString::number(number) + ") Cerrado");
    const RuntimeError error(number, QStringLiteral("  Cerrado "), QStringLiteral("ADODB"));
    const int result =
        m_db->TratamientoErrores(error, buttons < 0 ? std::nullopt : std::optional<int>(buttons),
                                 routine == "-" ? std::nullopt : std::optional<QString>(routine));
    QCOMPARE(result, operatorAnswer);

    QFile log(folder.filePath("errores.log"));
    if (lineEnd == "-") {
        QVERIFY(m_ui->calls().isEmpty());
        QVERIFY(!log.exists());
        return;
    }
    QCOMPARE(m_ui->lastMessage().title, title);
    // With no buttons given, the box is Abort/Retry/Ignore with the critical icon.
    QCOMPARE(m_ui->lastMessage().flags, buttons < 0 ? ui::mb::AbortRetryIgnore | ui::mb::Critical : buttons);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(log.readAll());
    QVERIFY2(line.endsWith(lineEnd + "\n"), qPrintable(line));
    // Each call writes exactly one line.
    QCOMPARE(line.count('\n'), 1);
}

// ---- Scripts and audit --------------------------------------------------------------------

void TestDataLayer::scriptWithADuplicateKeyIsRolledBack() {
    openMain();
    execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'A')");
    // The failing script shows one box whose text starts with the native number.
    m_ui->expectMessage(answer::Ok, "2627 : ", "Aviso al Operador!");
    bool failed = false;
    int native = 0;
    QString batch;
    QString errorText;
    // Blank entries are sent as nothing. The batch is wrapped in BEGIN TRANSACTION, and the
    // outcome comes back through the out-parameters failed, native, batch and errorText.
    GActualizarDatoScript({"", "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   2', 'B')", "",
                           "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'C')", ""},
                          failed, native, false, false, batch, errorText, true);
    QVERIFY(failed);
    QCOMPARE(native, 2627);
    QVERIFY(batch.startsWith("BEGIN TRANSACTION \r\r\rINSERT INTO V_TA_TECNICOS"));
    QVERIFY(errorText.startsWith("2627 : "));
    // Only the row inserted outside the script remains: the duplicate rolled back the earlier
    // insert too.
    QCOMPARE(count("V_TA_TECNICOS"), 1); // the first insert went with the rollback
    QCOMPARE(m_ui->lastMessage().flags, int(ui::mb::Critical));
    QCOMPARE(m_ui->lastMessage().text, errorText);
    // One AUX_ERR row records the process, number, user, workstation, the whole batch and the
    // error text.
    const auto logged = rows("SELECT Proceso, Error, Usuario, PC, SQL, Descripcion, fecha FROM AUX_ERR");
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged[0][0], QString("V_TA_Tecnicos"));
    QCOMPARE(logged[0][1], QString("2627"));
    QCOMPARE(logged[0][2], QString("OPERADOR"));
    QCOMPARE(logged[0][3], support::workstationName());
    QCOMPARE(logged[0][4], batch);
    QCOMPARE(logged[0][5], errorText);
    QVERIFY2(logged[0][6].endsWith(":00"), qPrintable(logged[0][6])); // to the minute
    // The session's errors are cleared once logged, and the next script on the same session
    // commits.
    QCOMPARE(m_db->gCnn.Errors().Count(), 0);
    // The session goes on: the next script commits.
    QVERIFY(!GActualizarDatoScript({"INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   3', 'D')"})
                 .failed);
    QCOMPARE(count("V_TA_TECNICOS"), 2);
}

void TestDataLayer::scriptReportingDuplicatesShowsNothing() {
    openMain();
    execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'A')");
    const ScriptResult result =
        GActualizarDatoScript({"INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'C')"}, true);
    QVERIFY(result.failed);
    QCOMPARE(result.nativeError, 2627);
    QVERIFY(!result.errorText.startsWith("2627"));
    QVERIFY(!result.errorText.isEmpty());
    QVERIFY(m_ui->calls().isEmpty());
    QCOMPARE(count("AUX_ERR", "Error = 2627"), 1);
}

void TestDataLayer::emptyScriptSendsNothing() {
    openMain();
    // Out-parameters are preset to values a call would overwrite, to show a blank-only script
    // leaves them alone.
    bool failed = true;
    int native = 99;
    QString batch = "antes";
    QString errorText;
    // Every entry is blank or whitespace, so nothing is sent and nothing is logged.
    GActualizarDatoScript({"", "   ", ""}, failed, native, false, false, batch, errorText, true);
    QVERIFY(!failed);
    QCOMPARE(native, 99);
    QCOMPARE(batch, QString("antes"));
    QCOMPARE(count("AUX_ERR"), 0);
}

void TestDataLayer::scriptCommits() {
    openMain();
    int native = 99;
    bool failed = true;
    QString batch;
    QString errorText;
    // Both statements run in one transaction. Success sets native to 0 and leaves the update
    // visible to another connection.
    GActualizarDatoScript({"INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'A')",
                           "UPDATE V_TA_TECNICOS SET Nombre = 'B' WHERE IdTecnico = '   1'"},
                          failed, native, false, false, batch, errorText, true);
    QVERIFY(!failed);
    QCOMPARE(native, 0);
    QCOMPARE(rows("SELECT Nombre FROM V_TA_TECNICOS"), (QList<QStringList>{{"B"}}));
    // Nothing is left open: a rollback now would find no transaction to undo.
    ado::Connection &connection = m_db->gCnn;
    // RollbackTrans throws because the commit left no open transaction.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, connection.RollbackTrans());
}

// Nothing can be sent on a closed session: the operator is told through the error report
// and the caller learns that nothing was saved.
void TestDataLayer::scriptOnAClosedSessionIsAFailure() {
    openMain();
    m_db->gCnn.Close();
    QStringList reported;
    // Replaces the error report, recording the number, buttons and routine of each call and
    // answering Abort.
    dataContext().reportaError = [&](const RuntimeError &error, int buttons, const QString &routine) {
        reported << QString::number(error.number()) + " " + QString::number(buttons) + " " + routine;
        return int(answer::Abort);
    };
    const ScriptResult result =
        GActualizarDatoScript({"INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'A')"});
    QVERIFY(result.failed);
    // Exactly one report: 3709 from GActualizarDatoScript with buttons 18, and nothing stored.
    QCOMPARE(reported, QStringList{"3709 18 GActualizarDatoScript"});
    QCOMPARE(count("V_TA_TECNICOS"), 0);
}

// The connection breaks at the COMMIT: the server undid the batch, so the caller must not
// take it as saved.
void TestDataLayer::commitThatLosesTheConnectionIsAFailure() {
    openMain();
    // The connection breaks when COMMIT is executed.
    ado::FaultHook::arm(ado::FaultPoint::Commit, 1, ado::Fault{});
    // The error row is written once the session is back: the reconnect succeeds and the
    // operator retries the opening of the error table.
    m_ui->expectMessage(answer::Retry, "Ha ocurrido el Siguiente Error", "AbrirRecordset");
    m_ui->expectMessage(answer::Ok, "11 : ", "Aviso al Operador!");
    const ScriptResult result =
        GActualizarDatoScript({"INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'A')"});
    QVERIFY(result.failed);
    QCOMPARE(result.nativeError, ado::native::ConnectionLost);
    QCOMPARE(count("V_TA_TECNICOS"), 0);
    // The batch is absent, and its error row is logged under number 11 once the session is back.
    QCOMPARE(count("AUX_ERR", "Error = 11"), 1);
}

void TestDataLayer::errorTextListsAllButTheLast() {
    ado::Errors errors;
    errors.append(ado::Error(1, 2627, "23000", "uno", "s"));
    // A single error is listed as "native : description" followed by CR LF.
    QCOMPARE(scriptErrorText(errors), QString("2627 : uno\r\n"));
    errors.append(ado::Error(1, 547, "23000", "dos", "s"));
    errors.append(ado::Error(1, 3621, "01000", "tres", "s"));
    // Worked case: with 2627, 547 and 3621, only the last (3621) is left out, giving two lines.
    QCOMPARE(scriptErrorText(errors), QString("2627 : uno\r\n547 : dos\r\n"));
}

void TestDataLayer::registrarAccionWritesTheRow() {
    openMain();
    // The additional parameter is appended to the process name, giving "V_TA_Tecnicos   12" in
    // Proceso.
    dataContext().parametroAdicional = QStringLiteral("  12");
    // The description keeps its apostrophe, the account is trimmed, and an empty complement is
    // stored as "0". The clock hook supplies FECHAHORA.
    RegistrarAccion("TEC", "  12", "", false, true, {}, "Modificó el técnico O'Brien", "  CUENTA ", false);
    // A numeric TC "1" is stored right-aligned as "   1", while "TEC" is kept as given. The
    // 300-character description is cut to 255.
    RegistrarAccion("1", "X", "3", true, false, {}, QString(300, 'd'), "", false);
    RegistrarAccion("1", "Y", "", false, false, {}, "", "", true);
    RegistrarAccion("1", "Z", "", false, false, {}, "", "", false);
    const auto logged = rows("SELECT TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, "
                             "SYSTEMUSER, Proceso, ProcesoLote, Cuenta FROM V_MV_CPTEACCIONES ORDER BY ID");
    QCOMPARE(logged.size(), 4);
    // The seventh argument ends up in SYSTEMUSER. The four calls give the action types M, A, ER
    // and B in order.
    QCOMPARE(logged[0], (QStringList{"TEC", "  12", "0", "M", "05/03/2024 10:30:15", "OPERADOR",
                                     support::workstationName(), "Modificó el técnico O'Brien",
                                     "V_TA_Tecnicos   12", "", "CUENTA"}));
    QCOMPARE(logged[1][0], QString("   1"));
    QCOMPARE(logged[1][2], QString("3"));
    QCOMPARE(logged[1][3], QString("A"));
    QCOMPARE(logged[1][7], QString(255, 'd'));
    QCOMPARE(logged[2][3], QString("ER"));
    QCOMPARE(logged[3][3], QString("B"));
    QVERIFY(m_ui->calls().isEmpty());

    // An audit row that cannot be written stops nobody and leaves no error behind.
    execute("DROP TABLE V_MV_CPTEACCIONES");
    RegistrarAccion("1", "X", "", true, false, {}, "", "", false);
    QCOMPARE(m_db->gCnn.Errors().Count(), 0);
}

// ---- Local database file ------------------------------------------------------------------

void TestDataLayer::localDatabaseFileChosenInTheDialog() {
    // Only the SQLite fixture opens a local database file.
    if (m_engine->engineName() != "sqlite")
        QSKIP("a database file is a SQLite file");
    QTemporaryDir folder;
    const QString path = folder.filePath("local.sqlite");
    {
        QFile copy(path);
        // The file is created empty and closed before the layer opens it.
        QVERIFY(copy.open(QIODevice::WriteOnly)); // an empty file is an empty SQLite database
    }
    // The first dialog answer names a missing file, so the dialog is shown again. The second
    // answer is the real file.
    m_ui->expectOpenFile(folder.filePath("falta.sqlite"), "Buscar Base de Datos");
    m_ui->expectOpenFile(path, "Buscar Base de Datos");
    m_db->OpenLocalADODB({}, "User ID", "Password");
    QVERIFY(m_db->gOpenFlag);
    QCOMPARE(m_db->gDBName, path);
    // The connection string names the folder of the chosen file, and the dialog's filter lists
    // *.MDB.
    QVERIFY(m_db->gConnString.contains("Data Source =sqlite:" + folder.path()));
    QVERIFY(m_ui->calls()[0].text.contains("*.MDB"));

    DB_Dll other;
    // An empty dialog answer is a cancel, and the session stays closed.
    m_ui->expectOpenFile({}, "Buscar Base de Datos");
    other.OpenLocalADODB({}, "User ID", "Password");
    QVERIFY(!other.gOpenFlag);
    QCOMPARE(other.gCnn.State(), int(ado::objectstate::Closed));
}

// Generates main for this test class. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestDataLayer)
#include "TestDataLayer.moc"
