// Another database of the same PostgreSQL server read as [db].dbo.table, on the private
// server of the test run: what the session sets up for it touches nothing of the
// database's own, and the program's ordinary login (no superuser) can do it.

#include "PgTestServer.h"
#include "common/AdoTestHelpers.h"

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/core/RuntimeError.h"

#include <QtTest>

using namespace vta;
using namespace vta::ado;

namespace {

using testing::scalar;

QString connectionString(const QString &database, const QString &user, const QString &password) {
    return QStringLiteral("Server=PG;Database=%1;UId=%2;Pwd=%3;").arg(database, user, password);
}

} // namespace

class TestOdbcOtherDatabases : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void schemaNamedLikeTheOtherDatabaseKeepsItsTables();
    void ordinaryLoginReadsAnotherDatabase();

private:
    // A new empty database made through the engine, as the program makes them.
    void fresh(const QString &name);
    // psql as the server's superuser; fails the test on an error.
    QStringList admin(const QString &sql, const QString &database = QStringLiteral("postgres"));

    PgTestServer m_server;
    OdbcSettings m_settings;
};

void TestOdbcOtherDatabases::initTestCase() {
    QString why;
    QVERIFY2(m_server.load(&why), qPrintable(why));
    QVERIFY2(m_server.serveProgramAs(QStringLiteral("PG"), m_settings, &why), qPrintable(why));
}

void TestOdbcOtherDatabases::fresh(const QString &name) {
    if (m_server.databaseExists(name))
        admin(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name));
    createDatabase(QStringLiteral("PG"), name);
}

QStringList TestOdbcOtherDatabases::admin(const QString &sql, const QString &database) {
    QString error;
    const QStringList rows = m_server.query(sql, database, &error);
    if (!error.isEmpty())
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return rows;
}

// The company database has a schema of its own that bears the other database's name.
void TestOdbcOtherDatabases::schemaNamedLikeTheOtherDatabaseKeepsItsTables() {
    fresh(QStringLiteral("xdbgrupo"));
    fresh(QStringLiteral("xdbempresa"));
    admin(QStringLiteral("CREATE SCHEMA xdbgrupo; CREATE TABLE xdbgrupo.historico (n int); "
                         "INSERT INTO xdbgrupo.historico VALUES (1), (2)"),
          QStringLiteral("xdbempresa"));
    Connection grupo;
    grupo.Open(connectionString(QStringLiteral("xdbgrupo"), QStringLiteral("sa"), QStringLiteral("clave")));
    grupo.Execute(QStringLiteral("CREATE TABLE Articulos (Id int PRIMARY KEY, Nombre varchar(20))\r\n"
                                 "INSERT INTO Articulos VALUES (5, 'Tornillo')"));

    Connection empresa;
    empresa.Open(
        connectionString(QStringLiteral("XDBEMPRESA"), QStringLiteral("sa"), QStringLiteral("clave")));
    QCOMPARE(scalar(empresa, QStringLiteral("SELECT Nombre FROM [XdbGrupo].dbo.Articulos WHERE Id = 5")),
             Variant("Tornillo"));
    // read again in a new session: what the first one set up is replaced, nothing else
    Connection again;
    again.Open(connectionString(QStringLiteral("xdbempresa"), QStringLiteral("sa"), QStringLiteral("clave")));
    QCOMPARE(scalar(again, QStringLiteral("SELECT COUNT(*) FROM xdbgrupo..Articulos")), Variant(1));

    QCOMPARE(admin(QStringLiteral("SELECT sum(n) FROM xdbgrupo.historico"), QStringLiteral("xdbempresa")),
             QStringList{QStringLiteral("3")});
}

// A login that owns its databases and nothing more, as the suite's logins are.
void TestOdbcOtherDatabases::ordinaryLoginReadsAnotherDatabase() {
    const QString login = QStringLiteral("xdblector");
    fresh(QStringLiteral("xdbcentral"));
    fresh(QStringLiteral("xdbtienda"));
    admin(QStringLiteral("DROP ROLE IF EXISTS %1; CREATE ROLE %1 LOGIN NOSUPERUSER PASSWORD '%1'; "
                         "ALTER DATABASE xdbcentral OWNER TO %1; ALTER DATABASE xdbtienda OWNER TO %1")
              .arg(login));
    QCOMPARE(admin(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = '%1'").arg(login)),
             QStringList{QStringLiteral("f")});

    Connection central;
    central.Open(connectionString(QStringLiteral("xdbcentral"), login, login));
    central.Execute(
        QStringLiteral("CREATE TABLE Precios (Id int PRIMARY KEY, Importe money NOT NULL)\r\n"
                       "INSERT INTO Precios VALUES (1, 12.5)\r\nINSERT INTO Precios VALUES (2, 3)"));

    Connection tienda;
    tienda.Open(connectionString(QStringLiteral("xdbtienda"), login, login));
    tienda.Execute(QStringLiteral("CREATE TABLE Copia (Id int PRIMARY KEY, Importe money NOT NULL)"));
    try {
        tienda.Execute(QStringLiteral(
            "INSERT INTO Copia (Id, Importe) SELECT Id, Importe FROM [xdbcentral].dbo.Precios"));
    } catch (const RuntimeError &error) {
        QFAIL(qPrintable(error.description()));
    }
    QCOMPARE(scalar(tienda, QStringLiteral("SELECT COUNT(*) FROM Copia")), Variant(2));
    QCOMPARE(scalar(tienda, QStringLiteral("SELECT Importe FROM Copia WHERE Id = 1")),
             Variant::fromCurrency(125000));
}

QTEST_GUILESS_MAIN(TestOdbcOtherDatabases)
#include "TestOdbcOtherDatabases.moc"
