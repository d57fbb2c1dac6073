// The save's statement builders and its error explanations, on the demo company's SQLite
// files (the column types come from a real recordset) and on the private PostgreSQL server
// of the test run: how each field's text becomes a literal by its column's type and size,
// the exact INSERT and UPDATE texts, and what the operator reads when a save fails.

#include "app/DemoSession.h"

#include "common/EngineOfRun.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "data/ScriptText.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/Recordset.h"
#include "technicians/ErrorGrabacion.h"
#include "technicians/TechnicianStatement.h"

#include <QtTest>

#include <memory>

using namespace vta;
using namespace vta::technicians;
using vta::test::RecordingUi;

namespace {

// The engine is chosen by the test run, so the same tests run on the SQLite files and on the
// PostgreSQL server.
const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();

// The login string that start() takes: the demo server and database with the operator's user.
const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=operador;");
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// Each slot works on a new demo session and an empty gCampos list. m_rs is the one recordset that
// fixture() or statementTexts opens, and cleanup closes it.
class TestSaveStatements : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valueByColumnType_data();
    void valueByColumnType();
    void lettersInANumberNameTheColumn_data();
    void lettersInANumberNameTheColumn();
    void photoPathColumnByProgram_data();
    void photoPathColumnByProgram();
    void statementTexts_data();
    void statementTexts();
    void keepFlagKeepsThePairs();
    void errorExplanations_data();
    void errorExplanations();

private:
    ado::Recordset &fixture();

    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    ado::Recordset m_rs;
};

// gCampos is the shared list of column/literal pairs that AgregarCampo and AgregarCampoSegunTipo
// fill and ArmarSentencia consumes. It is cleared here so no pairs left by another test end up in
// a statement.
void TestSaveStatements::init() {
    m_demo = std::make_unique<DemoSession>(kEngine);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(kLogin);
    QVERIFY(m_demo->exits.isEmpty());
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
    data::gCampos().clear();
}

// The recordset is closed before the session that owns its connection is released.
void TestSaveStatements::cleanup() {
    data::mainDb().CierraRecordset(m_rs);
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo.reset();
}

// A table with a column of each kind the save tells apart, opened as the window opens its
// working recordset.
ado::Recordset &TestSaveStatements::fixture() {
    // Corto (29 wide) and Largo (30 wide) sit on either side of the width at which text is
    // formatted differently, and there is one column of each other type the save tells apart. The
    // literal types come from this recordset's fields, not from the column names.
    m_demo->execute("CREATE TABLE TIPOS_FIJOS (Codigo varchar(4) NOT NULL, Corto varchar(29) NULL, "
                    "Largo varchar(30) NULL, Cantidad int NULL, Importe money NULL, Activo bit NULL, "
                    "Alta datetime NULL, Fotografia varchar(255) NULL)");
    QString sql = QStringLiteral("SELECT TOP 1 * FROM TIPOS_FIJOS");
    data::mainDb().AbrirRecordset(sql, m_rs, &data::mainDb().gCnn, 2, 3, -1, true);
    return m_rs;
}

void TestSaveStatements::valueByColumnType_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    // Surrounding blanks are dropped and the code is right-justified to the column's four
    // characters: " 31 " becomes "31", then "'  31'".
    QTest::newRow("code padded to its width") << "Codigo"
                                              << " 31 "
                                              << "'  31'";
    QTest::newRow("blank text is Null") << "Corto"
                                        << "   "
                                        << "Null";
    // Text in a column up to 29 wide is right-justified like a code: "7" becomes 28 blanks and a 7
    // inside the quotes.
    QTest::newRow("text up to 29 wide in the code form") << "Corto"
                                                         << "7"
                                                         << "'                            7'";
    QTest::newRow("text 30 wide and more only trimmed") << "Largo"
                                                        << "  7  "
                                                        << "'7'";
    // The apostrophe is removed instead of doubled, so it never closes the literal early.
    QTest::newRow("apostrophe dropped") << "Largo"
                                        << "O'Connor"
                                        << "'OConnor'";
    QTest::newRow("the word null is Null") << "Largo"
                                           << "null"
                                           << "Null";
    QTest::newRow("whole number") << "Cantidad"
                                  << "12"
                                  << "12";
    // The decimal comma becomes a point: "1234,5" becomes 1234.5, with no quotes because the
    // column holds money.
    QTest::newRow("money with a decimal comma") << "Importe"
                                                << "1234,5"
                                                << "1234.5";
    QTest::newRow("blank money is 0") << "Importe"
                                      << ""
                                      << "0";
    QTest::newRow("flag from text, true") << "Activo"
                                          << "Si"
                                          << "'1'";
    QTest::newRow("flag from text, false") << "Activo"
                                           << "no"
                                           << "'0'";
    QTest::newRow("a date") << "Alta"
                            << "25/12/2026"
                            << "'25/12/2026'";
    QTest::newRow("a non-date in a date column is Null") << "Alta"
                                                         << "mañana"
                                                         << "Null";
    // A date with the right shape but no such day is Null, not a shifted date.
    QTest::newRow("an impossible day is Null") << "Alta"
                                               << "31/02/2026"
                                               << "Null";
    // The column name loses its brackets before it is looked up in the recordset and stored in
    // gCampos.
    QTest::newRow("brackets dropped from the column") << "[Largo]"
                                                      << "x"
                                                      << "'x'";
}

// "Otra" is added first, and AgregarCampoSegunTipo is called with true. Only one pair remaining
// shows that true starts the list afresh, so the literal checked is the one for this column.
void TestSaveStatements::valueByColumnType() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, literal);
    ado::Recordset &rs = fixture();
    AgregarCampo("Otra", "1", kMarcaNumero, true);
    AgregarCampoSegunTipo(rs, column, text, true);
    QCOMPARE(data::gCampos().size(), 1);
    // The stored column name is compared without brackets, matching the last data row.
    QCOMPARE(data::gCampos().first().campo, QString(column).remove('[').remove(']'));
    QCOMPARE(data::gCampos().first().valor, literal);
}

void TestSaveStatements::lettersInANumberNameTheColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters in money") << "Importe"
                                      << "mil";
    QTest::newRow("a half-read number") << "Importe"
                                        << "12abc";
    QTest::newRow("letters in a whole number") << "Cantidad"
                                               << "doce";
}

// Letters in a number column must throw kErrorTipoDeDato before anything is added. ErrorGrabacion
// then names the column in its message and returns 0.
void TestSaveStatements::lettersInANumberNameTheColumn() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    ado::Recordset &rs = fixture();
    try {
        AgregarCampoSegunTipo(rs, column, text, true);
        QFAIL("letters in a number were taken");
    } catch (const RuntimeError &error) {
        QCOMPARE(error.number(), kErrorTipoDeDato);
        // The message is queued before ErrorGrabacion because it is that call that shows it.
        m_ui->expectMessage(answer::Ok, "En el campo: " + column, "Error en conversion de datos");
        QCOMPARE(ErrorGrabacion(error, column), qint16(0));
    }
    QVERIFY(data::gCampos().isEmpty());
}

void TestSaveStatements::photoPathColumnByProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("column");
    QTest::newRow("the technicians program") << "V_TA_Tecnicos"
                                             << "Fotografia";
    QTest::newRow("its name in another case") << "v_ta_tecnicos"
                                              << "Fotografia";
    QTest::newRow("another program of the suite") << "V_TA_Clientes"
                                                  << "RutaImagen";
}

// The bracketed "[RutaImagen]" becomes Fotografia for the technicians program in any letter case,
// and otherwise stays RutaImagen without its brackets.
void TestSaveStatements::photoPathColumnByProgram() {
    QFETCH(QString, program);
    QFETCH(QString, column);
    QCOMPARE(columnaGuardada("[RutaImagen]", program), column);
}

void TestSaveStatements::statementTexts_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("statement");
    QTest::newRow("insert")
        << false << ""
        << "INSERT INTO V_TA_Tecnicos (IdTecnico,Nombre,CostoHora,Baja) VALUES ('  31','Ana "
           "Paz',1500.25,0)";
    // The condition is appended after two blanks and a WHERE. In the next row the condition
    // already has its own where, so it is used as given, in its own case, after the same two
    // blanks.
    QTest::newRow("update, WHERE added with two blanks before it")
        << true << "IDTECNICO = '  31'"
        << "UPDATE V_TA_Tecnicos SET IdTecnico = '  31',Nombre = 'Ana Paz',CostoHora = 1500.25,Baja = 0  "
           "WHERE IDTECNICO = '  31'";
    QTest::newRow("update whose condition holds its WHERE")
        << true << " where IDTECNICO = '  31'"
        << "UPDATE V_TA_Tecnicos SET IdTecnico = '  31',Nombre = 'Ana Paz',CostoHora = 1500.25,Baja = 0  "
           "where IDTECNICO = '  31'";
}

// The literals come from the real technicians table: IdTecnico is padded to '  31' and "1500,25"
// becomes 1500.25. The script starts with one empty entry. ArmarSentencia appends the statement
// followed by an empty entry and, with its last argument false, empties gCampos.
void TestSaveStatements::statementTexts() {
    QFETCH(bool, update);
    QFETCH(QString, condition);
    QFETCH(QString, statement);
    QString sql = QStringLiteral("SELECT TOP 1 * FROM V_TA_Tecnicos");
    data::mainDb().AbrirRecordset(sql, m_rs, &data::mainDb().gCnn, 2, 3, -1, true);
    AgregarCampoSegunTipo(m_rs, "IdTecnico", "31", true);
    AgregarCampoSegunTipo(m_rs, "Nombre", "Ana Paz", false);
    AgregarCampoSegunTipo(m_rs, "CostoHora", "1500,25", false);
    AgregarCampo("Baja", "0", kMarcaNumero, false);
    QStringList script{QString()};
    ArmarSentencia(data::gCampos(), script, "V_TA_Tecnicos", update, condition, false);
    QCOMPARE(script, (QStringList{QString(), statement, QString()}));
    QVERIFY(data::gCampos().isEmpty());
}

// With its last argument true, the first call writes the INSERT but keeps the pair, so the second
// call can build the UPDATE from the same pair and then empty the list. Each statement is followed
// by an empty script entry.
void TestSaveStatements::keepFlagKeepsThePairs() {
    AgregarCampo("Nombre", "Ana", kMarcaTexto, true);
    QStringList script;
    ArmarSentencia(data::gCampos(), script, "T", false, QString(), true);
    ArmarSentencia(data::gCampos(), script, "T", true, "Id = 1", false);
    QCOMPARE(script, (QStringList{"INSERT INTO T (Nombre) VALUES ('Ana')", QString(),
                                  "UPDATE T SET Nombre = 'Ana'  WHERE Id = 1", QString()}));
    QVERIFY(data::gCampos().isEmpty());
}

// A row with a statement runs it so the server leaves the error on the connection. A row without
// one appends by hand the entry given in native.
void TestSaveStatements::errorExplanations_data() {
    QTest::addColumn<QString>("statement"); // run on the main session to make the server's error
    QTest::addColumn<int>("native");        // an error list entry no engine here produces
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The title ends with a blank, and the comparison is exact, so that trailing blank is part of
    // what is checked.
    QTest::newRow("conversion by the server (1010)") << "" << 1010 << "Error en conversion de datos "
                                                     << "En el campo: CostoHora";
    QTest::newRow("NULL not allowed (515)")
        << "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  77', NULL)" << 0
        << "Error en conversion de datos - NULOS NO PERMITIDO"
        << "Descripcion del Error: 515 - ";
    QTest::newRow("duplicate key (2627)")
        << "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('   1', 'Otro')" << 0 << "Clave Duplicada"
        << "La grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente";
}

// ErrorGrabacion chooses its title and text from the errors left on the connection, not from the
// RuntimeError's own text. It shows a critical message, returns 0, and empties the connection's
// error list, so a later failure is not explained by this one.
void TestSaveStatements::errorExplanations() {
    QFETCH(QString, statement);
    QFETCH(int, native);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ado::Connection &connection = data::mainDb().gCnn;
    if (!statement.isEmpty())
        data::mainDb().EjecutaConsultaSQL(statement);
    else
        connection.Errors().append(ado::Error(errnum::CommandText, native, "22018", "conversión", "prueba"));
    // There must be an error on the connection before the call, or an empty list afterwards would
    // prove nothing.
    QVERIFY(connection.Errors().Count() > 0);
    m_ui->expectMessage(answer::Ok, text, title);
    QCOMPARE(ErrorGrabacion(RuntimeError(errnum::CommandText, "falló la grabación"), "CostoHora"), qint16(0));
    QCOMPARE(m_ui->lastMessage().title, title);
    QCOMPARE(m_ui->lastMessage().icon(), ui::mb::Critical);
    QCOMPARE(connection.Errors().Count(), 0);
}

QTEST_MAIN(TestSaveStatements)
#include "TestSaveStatements.moc"
