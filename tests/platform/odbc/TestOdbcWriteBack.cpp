// Recordsets written back on the private PostgreSQL server of the test run. The table a
// recordset writes to comes from the statement that opened it, never from the driver (SQL
// Server's driver does not say which table a column comes from), and a new row reads back
// as the table holds it after its triggers ran.

#include "PgTestServer.h"
#include "common/AdoTestHelpers.h"

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/odbc/OdbcSettings.h"

#include <QtTest>

using namespace vta;
using namespace vta::ado;

namespace {

using testing::raised;
using testing::scalar;

} // namespace

class TestOdbcWriteBack : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsOfJoinsAndExpressionsAreReadOnly_data();
    void rowsOfJoinsAndExpressionsAreReadOnly();
    void newRowReadsBackAfterTheTriggersRan();

private:
    PgTestServer m_server;
    OdbcSettings m_settings;
    QString m_database;
    std::unique_ptr<Connection> m_connection;
};

void TestOdbcWriteBack::initTestCase() {
    QString why;
    QVERIFY2(m_server.load(&why), qPrintable(why));
    QVERIFY2(m_server.serveProgramAs(QStringLiteral("PG"), m_settings, &why), qPrintable(why));
}

void TestOdbcWriteBack::init() {
    m_database = QStringLiteral("odbcescritura");
    if (m_server.databaseExists(m_database))
        m_server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(m_database));
    createDatabase(QStringLiteral("PG"), m_database);
    m_connection = std::make_unique<Connection>();
    m_connection->setCursorLocation(cursorlocation::Client);
    m_connection->Open(QStringLiteral("Server=PG;Database=%1;UId=sa;Pwd=clave;").arg(m_database));
}

void TestOdbcWriteBack::cleanup() {
    m_connection.reset();
}

void TestOdbcWriteBack::rowsOfJoinsAndExpressionsAreReadOnly_data() {
    QTest::addColumn<QString>("source");

    QTest::newRow("join") << "SELECT t.IdTecnico, t.Nombre FROM Tecnicos t JOIN Tareas a ON a.IdTecnico = "
                             "t.IdTecnico WHERE t.IdTecnico = '0001'";
    QTest::newRow("tables separated by a comma")
        << "SELECT Tecnicos.Nombre FROM Tecnicos, Tareas WHERE Tareas.IdTecnico = Tecnicos.IdTecnico";
    QTest::newRow("union")
        << "SELECT IdTecnico, Nombre FROM Tecnicos UNION SELECT IdTecnico, Tarea FROM Tareas";
    QTest::newRow("derived table") << "SELECT * FROM (SELECT IdTecnico, Nombre FROM Tecnicos) AS d";
    QTest::newRow("expression named like a column")
        << "SELECT IdTecnico, UPPER(Nombre) AS Nombre FROM Tecnicos WHERE IdTecnico = '0001'";
}

// Each of these would change rows other than the one shown, or none; the field refuses.
void TestOdbcWriteBack::rowsOfJoinsAndExpressionsAreReadOnly() {
    QFETCH(QString, source);
    m_connection->Execute(QStringLiteral(
        "CREATE TABLE Tecnicos (IdTecnico varchar(4) NOT NULL PRIMARY KEY, Nombre varchar(30))\r\n"
        "CREATE TABLE Tareas (IdTecnico varchar(4) NOT NULL, Tarea varchar(30) NOT NULL)\r\n"
        "INSERT INTO Tecnicos VALUES ('0001', 'Ana')\r\n"
        "INSERT INTO Tareas VALUES ('0001', 'Montaje')"));
    Recordset rs;
    rs.Open(source, *m_connection, cursortype::Dynamic, locktype::Optimistic);
    QVERIFY(!rs.Eof());
    QCOMPARE(raised([&] { rs.Fields().Item(QStringLiteral("Nombre")).setValue("Cambiado"); }).number(),
             adoerr::NotSupported);
    rs.Close();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Nombre FROM Tecnicos")), Variant("Ana"));
}

// A trigger that completes the row after the insert (the reason SQL Server refuses an
// OUTPUT clause there): the recordset shows the identity and what the trigger wrote.
void TestOdbcWriteBack::newRowReadsBackAfterTheTriggersRan() {
    m_connection->Execute(QStringLiteral("CREATE TABLE Registro (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, "
                                         "Texto varchar(20) NULL, Marca varchar(20) NULL)"));
    QString error;
    m_server.query(
        QStringLiteral("CREATE FUNCTION marcar() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "UPDATE registro SET marca = 'por disparador' WHERE id = NEW.id; RETURN NULL; "
                       "END $$; CREATE TRIGGER registro_marca AFTER INSERT ON registro FOR EACH ROW "
                       "EXECUTE FUNCTION marcar()"),
        m_database, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    Recordset rs;
    rs.Open(QStringLiteral("select  top 1 * from Registro  with(nolock) "), *m_connection,
            cursortype::Dynamic, locktype::Optimistic);
    for (const char *texto : {"uno", "dos"}) {
        rs.AddNew();
        rs.Fields().Item(QStringLiteral("Texto")).setValue(texto);
        rs.Update();
    }
    QCOMPARE(rs.Fields().Item(QStringLiteral("ID")).Value(), Variant(2));
    QCOMPARE(rs.Fields().Item(QStringLiteral("Texto")).Value(), Variant("dos"));
    QCOMPARE(rs.Fields().Item(QStringLiteral("Marca")).Value(), Variant("por disparador"));
    rs.Fields().Item(QStringLiteral("Texto")).setValue("dos bis");
    rs.Update();
    rs.Close();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Texto FROM Registro WHERE ID = 2")),
             Variant("dos bis"));
    QCOMPARE(
        scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Registro WHERE Marca = 'por disparador'")),
        Variant(2));
}

QTEST_GUILESS_MAIN(TestOdbcWriteBack)
#include "TestOdbcWriteBack.moc"
