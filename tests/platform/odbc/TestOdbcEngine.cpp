// The ODBC engine's own behaviour: what the drivers report, turned into SQL Server's
// entries; connection strings for FreeTDS and psqlodbc; and, on the private PostgreSQL
// server of the test run, real sockets: a backend ended by the server, a server stopped,
// two databases at once, logins and addresses that cannot work, the demo scripts.

#include "PgTestServer.h"
#include "common/AdoTestHelpers.h"
#include "common/SilentServer.h"

#include "app/DatabaseScripts.h"
#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SessionHandover.h"
#include "platform/ado/odbc/OdbcServer.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace vta;
using namespace vta::ado;

namespace {

using testing::nativeErrors;
using testing::raised;
using testing::scalar;

// Builds the connection string the program itself would use, naming the server by alias;
// initTestCase installs the lookup that resolves the alias. With only a server and database,
// connectionString("PG", "OdbcCorte") gives
// "PROVIDER=SQLOLEDB;Server=PG;Database=OdbcCorte;UId=sa;Pwd=clave;", which logs in as the test
// login that initTestCase makes sure exists.
QString connectionString(const QString &server, const QString &database,
                         const QString &user = QStringLiteral("sa"),
                         const QString &password = QStringLiteral("clave"), const QString &application = {}) {
    QString text = QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=%2;UId=%3;Pwd=%4;")
                       .arg(server, database, user, password);
    // The application name is added only when one is given. Tests that must find their own backend
    // in pg_stat_activity pass one and then filter on application_name.
    if (!application.isEmpty())
        text += QStringLiteral("Application Name=%1;").arg(application);
    return text;
}

} // namespace

// QtTest runs the private slots in the order they are declared. initTestCase runs once before them
// all, and cleanup runs after each test function. Tests share the server, the settings and the
// alias table that initTestCase prepares.
class TestOdbcEngine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Puts back the PostgreSQL driver name that the "unknown driver" row of
    // badLoginsAndAddressesFailWithTheServerNamed changes, so the bad name cannot reach later
    // tests.
    void cleanup();

    void driverDiagnosticsBecomeServerEntries_data();
    void driverDiagnosticsBecomeServerEntries();
    void serverLocationsAndConnectionStrings_data();
    void serverLocationsAndConnectionStrings();

    void backendEndedByTheServerIsALostConnection();
    void catalogOfATableBeingAlteredIsReadAtOnce();
    void catalogKeptForTheNextSessionFollowsChangesByOthers_data();
    void catalogKeptForTheNextSessionFollowsChangesByOthers();
    void tablesAskedByNameAreThoseTheListHolds_data();
    void tablesAskedByNameAreThoseTheListHolds();
    void keptDescriptionSendsTheServerNothingMore_data();
    void keptDescriptionSendsTheServerNothingMore();
    void closedSessionServesTheNextOpenOnlyWhenHandedOver_data();
    void closedSessionServesTheNextOpenOnlyWhenHandedOver();
    void statementLongerThanTheCommandTimeoutIsCutOff_data();
    void statementLongerThanTheCommandTimeoutIsCutOff();
    void stoppedServerFailsFastAndClearly();
    void twoDatabasesOfOneServerAtOnce();
    void badLoginsAndAddressesFailWithTheServerNamed_data();
    void badLoginsAndAddressesFailWithTheServerNamed();
    void sqlServerOnAClosedPortFailsWithTheServerNamed();
    void demoScriptsLoad();

private:
    // Returns `name` after dropping any database of that name and creating it again, so every row
    // starts from an empty database.
    QString fresh(const QString &name);

    PgTestServer m_server;
    // Handed to setOdbcSettingsOverride by address, so it has to live as long as the test object.
    // Tests change it in place to steer the engine.
    OdbcSettings m_settings;
    // Keyed by upper-case alias and read by the lookup lambda, which captures `this`. An alias
    // inserted during a test, such as SEGUNDO, is therefore resolved from then on.
    QHash<QString, QString> m_aliases;
    // Both silent servers are kept for the whole run, so their ports stay bound while the MUDO and
    // SATURADO rows connect to them.
    std::unique_ptr<SilentServer> m_neverAnswers;
    std::unique_ptr<SilentServer> m_neverAccepts;
};

void TestOdbcEngine::initTestCase() {
    QString why;
    QVERIFY2(m_server.load(&why), qPrintable(why));
    // Creates the login "sa" / "clave" that connectionString uses by default.
    QVERIFY2(m_server.ensureTestLogin(&why), qPrintable(why));
    // The superuser becomes the administrator login, which the database creation in fresh goes
    // through.
    m_settings.adminUser = m_server.superuser();
    m_settings.adminPassword = m_server.password();
    // badLoginsAndAddressesFailWithTheServerNamed measures every failed open against this value,
    // and a silent row waits about this long: 3 s, that is 3000 ms.
    m_settings.loginTimeoutSeconds = 3;
    // badLoginsAndAddressesFailWithTheServerNamed changes m_settings.postgresDriver after this
    // call and expects the next open to use the new name.
    setOdbcSettingsOverride(&m_settings);
    m_aliases.insert(QStringLiteral("PG"), m_server.alias());
    // Port 1 on this machine has no server behind it, so the "closed port" row gets a refused
    // connection at once.
    m_aliases.insert(QStringLiteral("CERRADO"), QStringLiteral("postgresql:127.0.0.1:1"));
    // servers that do not answer, on this machine
    m_neverAnswers = std::make_unique<SilentServer>(SilentServer::Kind::NeverAnswers);
    m_neverAccepts = std::make_unique<SilentServer>(SilentServer::Kind::NeverAccepts);
    // Both silent servers must be listening before their aliases are used; otherwise the rows
    // would test a closed port instead.
    for (const SilentServer *silent : {m_neverAnswers.get(), m_neverAccepts.get()})
        QVERIFY2(silent->isReady(), qPrintable(silent->errorString()));
    m_aliases.insert(
        QStringLiteral("MUDO"),
        QStringLiteral("postgresql:%1:%2").arg(SilentServer::host()).arg(m_neverAnswers->port()));
    m_aliases.insert(
        QStringLiteral("SATURADO"),
        QStringLiteral("postgresql:%1:%2").arg(SilentServer::host()).arg(m_neverAccepts->port()));
    m_aliases.insert(QStringLiteral("SRVCERRADO"), QStringLiteral("sqlserver:127.0.0.1:1"));
    // The asked name is upper-cased before the lookup, so "pg" and "PG" both resolve. A name with
    // no entry yields an empty QString.
    setServerAliasLookup([this](const QString &server) { return m_aliases.value(server.toUpper()); });
}

void TestOdbcEngine::cleanup() {
    // A default-constructed OdbcSettings supplies the driver name to return to.
    m_settings.postgresDriver = OdbcSettings().postgresDriver;
}

QString TestOdbcEngine::fresh(const QString &name) {
    // The drop quotes the lower-cased name because the database is stored in lower case
    // (twoDatabasesOfOneServerAtOnce expects DefaultDatabase() to be first.toLower()). Quoting
    // "OdbcCorte" as written would name a different database than odbccorte.
    if (m_server.databaseExists(name))
        m_server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(name.toLower()));
    // Goes through the PG alias and the administrator login set in initTestCase, so it needs
    // initTestCase to have run.
    createDatabase(QStringLiteral("PG"), name);
    return name;
}

// Each row gives one driver diagnostic: which driver reports it, its SQLSTATE and its native
// number. It also gives the list of native numbers of the entries expected from it, in order.
void TestOdbcEngine::driverDiagnosticsBecomeServerEntries_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<int>("driverNative");
    QTest::addColumn<QList<int>>("natives");

    // psqlodbc's native number is always 1: the SQLSTATE tells
    QTest::newRow("pg duplicate key") << true << "23505" << 1 << QList<int>{2627, 3621};
    // Constraint and length failures on PostgreSQL are expected to produce two entries, with 3621
    // as the second one.
    QTest::newRow("pg reference") << true << "23503" << 1 << QList<int>{547, 3621};
    QTest::newRow("pg null") << true << "23502" << 1 << QList<int>{515, 3621};
    QTest::newRow("pg too long") << true << "22001" << 1 << QList<int>{8152, 3621};
    QTest::newRow("pg syntax") << true << "42601" << 1 << QList<int>{102};
    QTest::newRow("pg unknown table") << true << "42P01" << 1 << QList<int>{208};
    QTest::newRow("pg missing database") << true << "3D000" << 1 << QList<int>{4060};
    QTest::newRow("pg bad password") << true << "28P01" << 1 << QList<int>{18456};
    QTest::newRow("pg link broken") << true << "08006" << 1 << QList<int>{11};
    QTest::newRow("pg backend ended") << true << "57P01" << 1 << QList<int>{11};
    // A state with no translation still gives one entry, with native number 0, and its description
    // is kept.
    QTest::newRow("pg unknown state keeps its text") << true << "XX000" << 1 << QList<int>{0};
    // FreeTDS passes SQL Server's own numbers
    QTest::newRow("mssql duplicate key") << false << "23000" << 2627 << QList<int>{2627};
    QTest::newRow("mssql truncation named") << false << "22001" << 2628 << QList<int>{8152};
    QTest::newRow("mssql link lost") << false << "08S01" << 20004 << QList<int>{11};
    QTest::newRow("mssql unexpected end") << false << "HY000" << 20017 << QList<int>{11};
    // A warning state gives no entry at all, so the expected list is empty.
    QTest::newRow("mssql warning left out") << false << "01000" << 5701 << QList<int>{};
}

void TestOdbcEngine::driverDiagnosticsBecomeServerEntries() {
    QFETCH(bool, postgres);
    QFETCH(QString, sqlState);
    QFETCH(int, driverNative);
    QFETCH(QList<int>, natives);
    // Chooses the translation for psqlodbc or for FreeTDS according to the row.
    const OdbcServer &server = odbcServer(postgres ? OdbcServerKind::Postgres : OdbcServerKind::SqlServer);
    // The message ends with the driver's sentence "Error while executing the query", which the
    // loop below checks is removed from every description.
    const QList<OdbcDiagnostic> diagnostics{
        {sqlState, driverNative,
         QStringLiteral("ERROR: relation \"noexiste\" failed;\nError while executing the query")}};
    // Turns the driver's diagnostics into the list of Error entries that a caller would see.
    const QList<Error> errors = server.statementErrors(diagnostics);
    QList<int> got;
    for (const Error &error : errors) {
        got.append(error.NativeError());
        QVERIFY(!error.Description().isEmpty());
        QVERIFY(!error.Description().contains(QLatin1String("Error while executing")));
    }
    QCOMPARE(got, natives);
    // The connection counts as lost exactly when the first expected number is 11. For the warning
    // row, value(0) on the empty list is 0, so the diagnostic is expected not to mean a lost
    // connection.
    QCOMPARE(server.isConnectionLost(diagnostics), natives.value(0) == 11);
}

// Each row gives a server location as a user writes it and the complete FreeTDS connection string
// expected for database EMPRESA with password "cla;ve".
void TestOdbcEngine::serverLocationsAndConnectionStrings_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("sqlServer");

    // The semicolon in the password forces braces around it: PWD={cla;ve}.
    QTest::newRow("host")
        << "srv01"
        << "Driver=FreeTDS;Server=srv01;Database=EMPRESA;UID=sa;PWD={cla;ve};TDS_Version=7.4;"
           "ClientCharset=UTF-8;";
    // Both "host:port" and "host,port" are split into separate Server and Port keys.
    QTest::newRow("host:port") << "127.0.0.5:1533"
                               << "Driver=FreeTDS;Server=127.0.0.5;Port=1533;Database=EMPRESA;UID=sa;"
                                  "PWD={cla;ve};TDS_Version=7.4;ClientCharset=UTF-8;";
    QTest::newRow("host,port")
        << "srv01,1433"
        << "Driver=FreeTDS;Server=srv01;Port=1433;Database=EMPRESA;UID=sa;PWD={cla;ve};"
           "TDS_Version=7.4;ClientCharset=UTF-8;";
    // A named instance keeps its backslash part inside Server and gets no Port key.
    QTest::newRow("named instance") << "srv01\\SQLEXPRESS"
                                    << "Driver=FreeTDS;Server=srv01\\SQLEXPRESS;Database=EMPRESA;UID=sa;"
                                       "PWD={cla;ve};TDS_Version=7.4;ClientCharset=UTF-8;";
}

void TestOdbcEngine::serverLocationsAndConnectionStrings() {
    QFETCH(QString, location);
    QFETCH(QString, sqlServer);
    // The fourth field is the application name; here it is empty, and in the PostgreSQL string
    // below it carries "O'Brien".
    const OdbcLogin login{QStringLiteral("EMPRESA"), QStringLiteral("sa"), QStringLiteral("cla;ve"), {}};
    // With default settings, the expected strings end in TDS_Version=7.4 and ClientCharset=UTF-8.
    QCOMPARE(sqlServerConnectionString(parseServerLocation(location), login, OdbcSettings()), sqlServer);

    // a brace in a value is doubled inside the braces that hold it
    QCOMPARE(odbcValue(QStringLiteral("a}b")), QStringLiteral("{a}}b}"));
    // In the password "p{" only the closing brace would be doubled, so the expected value is {p{}.
    const QString pg = postgresConnectionString(
        parseServerLocation(QStringLiteral("127.0.0.1:5433")),
        {QStringLiteral("demo"), QStringLiteral("u"), QStringLiteral("p{"), QStringLiteral("O'Brien")},
        OdbcSettings());
    QVERIFY(
        pg.startsWith(QLatin1String("Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=5433;Database=demo;")));
    QVERIFY(pg.contains(QLatin1String("PWD={p{};")));
    // Inside the single-quoted application_name, the apostrophe is escaped with a backslash:
    // 'O\'Brien'.
    QVERIFY(pg.contains(QLatin1String("application_name='O\\'Brien'")));
}

void TestOdbcEngine::backendEndedByTheServerIsALostConnection() {
    const QString database = fresh(QStringLiteral("OdbcCorte"));
    Connection connection;
    // The application name lets the superuser's query find this one backend.
    connection.Open(connectionString(QStringLiteral("PG"), database, QStringLiteral("sa"),
                                     QStringLiteral("clave"), QStringLiteral("vta-prueba-corte")));
    // The table is created before the transaction starts, so it outlives the cut; only the insert
    // belongs to the transaction.
    connection.Execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY)"));
    connection.BeginTrans();
    connection.Execute(QStringLiteral("INSERT INTO Marcas VALUES (1)"));

    // Exactly one backend carries that application name, so the result is one row reading "t".
    const QStringList ended =
        m_server.query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                      "application_name = 'vta-prueba-corte'"));
    QCOMPARE(ended, QStringList{QStringLiteral("t")});

    const RuntimeError lost =
        raised([&] { connection.Execute(QStringLiteral("INSERT INTO Marcas VALUES (2)")); });
    // The raised error is errnum::Unspecified, while the connection's Errors collection holds the
    // single entry 11.
    QCOMPARE(lost.number(), errnum::Unspecified);
    QCOMPARE(nativeErrors(connection), QList<int>{11});
    // it stays lost, and the program reconnects by closing and opening again
    raised([&] { connection.Execute(QStringLiteral("SELECT 1")); });
    QCOMPARE(nativeErrors(connection), QList<int>{11});
    connection.Close();
    // Open() with no argument reopens with the connection string used before.
    connection.Open();
    // The count is 0 because the ended backend took the uncommitted insert of 1 with it.
    QCOMPARE(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM Marcas")), Variant(0));
}

// Catalog reads run without a time limit on PostgreSQL: they must not wait for another
// session that is changing the table, and they show the table as it was committed.
void TestOdbcEngine::catalogOfATableBeingAlteredIsReadAtOnce() {
    const QString database = fresh(QStringLiteral("OdbcCatalogo"));
    Connection reader;
    // A 2 s limit on the reader. If its catalog read waited on the changer's lock, it would take
    // at least as long as that limit.
    reader.setCommandTimeout(2);
    reader.Open(connectionString(QStringLiteral("PG"), database));
    reader.Execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY)"));
    Connection changer;
    changer.Open(connectionString(QStringLiteral("PG"), database));
    // Until the rollback at the end, the changer's uncommitted ALTER holds a lock on Marcas.
    changer.BeginTrans();
    changer.Execute(QStringLiteral("ALTER TABLE Marcas ADD Nombre varchar(20) NULL"));

    QElapsedTimer timer;
    timer.start();
    // The restrictions are catalog, schema and table, with any schema; the catalog is the database
    // name as given.
    Recordset columns = reader.OpenSchema(schema::Columns, {Variant(database), Variant(), Variant("Marcas")});
    QStringList names;
    for (; !columns.Eof(); columns.MoveNext())
        names << columns.Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString().toUpper();
    // Must finish in under 2000 ms, the reader's own command timeout.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    // Only N is listed: the column added by the uncommitted ALTER does not show.
    QCOMPARE(names, QStringList{QStringLiteral("N")});
    // Releases the lock, so that the connections close cleanly.
    changer.RollbackTrans();
}

// What a session reads of the catalog, as text: a field of a column of Marcas as OpenSchema
// describes it ("none" when there is no such column), or, for no column, whether the
// table named by `field` is in the list of tables (the whole list, or the list asked for
// that name alone when `byName`), under the spelling it is listed by.
QString describedInCatalog(Connection &connection, const QString &database, const QString &column,
                           const QString &field, bool byName = false) {
    // With no column, `field` is taken as a table name and the table list is searched for it.
    if (column.isEmpty()) {
        // When `byName`, the third restriction, the table name, narrows the list to that name
        // alone.
        Recordset tables = byName
                               ? connection.OpenSchema(schema::Tables, {Variant(), Variant(), Variant(field)})
                               : connection.OpenSchema(schema::Tables);
        for (; !tables.Eof(); tables.MoveNext()) {
            const QString name = tables.Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString();
            // The comparison ignores case, but the spelling the list holds is what is returned.
            // That is how "listed as otra" is told apart from "listed as Otra".
            if (name.compare(field, Qt::CaseInsensitive) == 0)
                return QStringLiteral("listed as ") + name;
        }
        return QStringLiteral("not listed");
    }
    Recordset columns =
        connection.OpenSchema(schema::Columns, {Variant(database), Variant(), Variant("Marcas")});
    for (; !columns.Eof(); columns.MoveNext())
        if (columns.Fields()
                .Item(QStringLiteral("COLUMN_NAME"))
                .Value()
                .toString()
                .compare(column, Qt::CaseInsensitive) == 0)
            return columns.Fields().Item(field).Value().toString();
    // Reached when no column matches, which is what the "column dropped" row expects.
    return QStringLiteral("none");
}

// Each row gives a change run by the superuser, and the describedInCatalog arguments whose answer
// must become `expected` only after that change.
void TestOdbcEngine::catalogKeptForTheNextSessionFollowsChangesByOthers_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("byName");

    QTest::newRow("column widened") << "ALTER TABLE marcas ALTER COLUMN nombre TYPE varchar(40)"
                                    << "Nombre"
                                    << "CHARACTER_MAXIMUM_LENGTH"
                                    << "40" << false;
    QTest::newRow("default given") << "ALTER TABLE marcas ALTER COLUMN nombre SET DEFAULT 'sin nombre'"
                                   << "Nombre"
                                   << "COLUMN_HASDEFAULT"
                                   << "True" << false;
    QTest::newRow("made not null") << "ALTER TABLE marcas ALTER COLUMN nombre SET NOT NULL"
                                   << "Nombre"
                                   << "IS_NULLABLE"
                                   << "False" << false;
    // The note reads "NomBre", a tab, then "varchar(20)", and the row expects COLUMN_NAME to
    // become "NomBre" instead of the folded "nombre".
    QTest::newRow("column note changed") << "COMMENT ON COLUMN marcas.nombre IS E'NomBre\\tvarchar(20)'"
                                         << "Nombre"
                                         << "COLUMN_NAME"
                                         << "NomBre" << false;
    QTest::newRow("column dropped") << "ALTER TABLE marcas DROP COLUMN nombre"
                                    << "Nombre"
                                    << "COLUMN_NAME"
                                    << "none" << false;
    QTest::newRow("table created") << "CREATE TABLE otra (n int)"
                                   << ""
                                   << "Otra"
                                   << "listed as otra" << false;
    // the administrator check asks for one table by name in every session
    QTest::newRow("table created, asked by name") << "CREATE TABLE otra (n int)"
                                                  << ""
                                                  << "Otra"
                                                  << "listed as otra" << true;
    // Quoting the name keeps its capital letter, so the list shows "Otra" and not "otra".
    QTest::newRow("table created under the spelling asked, asked by name") << "CREATE TABLE \"Otra\" (n int)"
                                                                           << ""
                                                                           << "Otra"
                                                                           << "listed as Otra" << true;
    QTest::newRow("table dropped, asked by name") << "DROP TABLE marcas"
                                                  << ""
                                                  << "Marcas"
                                                  << "not listed" << true;
    QTest::newRow("table renamed, asked by name") << "ALTER TABLE marcas RENAME TO marcas_viejas"
                                                  << ""
                                                  << "Marcas"
                                                  << "not listed" << true;
    // The row expects the table to be listed as MARCAS once its note says MARCAS.
    QTest::newRow("table's note changed, asked by name") << "COMMENT ON TABLE marcas IS 'MARCAS'"
                                                         << ""
                                                         << "Marcas"
                                                         << "listed as MARCAS" << true;
}

// Someone else changes a table between sessions of the program: the next session sees the
// table as it is now, though two earlier sessions read it and kept what they read.
void TestOdbcEngine::catalogKeptForTheNextSessionFollowsChangesByOthers() {
    QFETCH(QString, change);
    QFETCH(QString, column);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QFETCH(bool, byName);
    // Each row starts from a newly created database, so whatever earlier rows kept cannot apply.
    const QString database = fresh(QStringLiteral("OdbcCatalogoGuardado"));
    {
        Connection creator;
        creator.Open(connectionString(QStringLiteral("PG"), database));
        // The creating connection is closed at the end of the block, before any reader opens.
        creator.Execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY, Nombre varchar(20) NULL)"));
    }
    // the first session keeps what it read, the second one reads it again under the
    // version of what the first one kept, and from then on sessions share it
    for (int session = 0; session < 2; ++session) {
        Connection reader;
        reader.Open(connectionString(QStringLiteral("PG"), database));
        if (!byName)
            QCOMPARE(describedInCatalog(reader, database, QString(), QStringLiteral("Otra")),
                     QStringLiteral("not listed"));
        // Before the change, every reader must see something other than `expected`, so only the
        // change can make the final comparison pass.
        QVERIFY(describedInCatalog(reader, database, column, field, byName) != expected);
    }
    QString error;
    // The change runs through psql as the superuser, outside any session of the program, on the
    // lower-cased database name. An error text fails the row.
    m_server.query(change, database.toLower(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    Connection reader;
    reader.Open(connectionString(QStringLiteral("PG"), database));
    // The third session is opened after the change and must already see it.
    QCOMPARE(describedInCatalog(reader, database, column, field, byName), expected);
}

// The list of tables asked for one name holds what the whole list holds under that name,
// compared as the server compares names: not a table the name matches as a pattern, and
// both spellings of a name created quoted.
void TestOdbcEngine::tablesAskedByNameAreThoseTheListHolds_data() {
    // Each row gives SQL that creates objects, the name asked for, and the names expected back
    // without their types.
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("folded name") << "CREATE TABLE ta_usuarios (n int)"
                                 << "TA_USUARIOS" << QStringList{"ta_usuarios"};
    // In a LIKE pattern "_" matches any character, so "taxusuarios" would match TA_USUARIOS read
    // as a pattern. The row expects neither it nor "ta_usuarios2" to come back.
    QTest::newRow("the name read as a pattern")
        << "CREATE TABLE taxusuarios (n int); CREATE TABLE ta_usuarios2 (n int)"
        << "TA_USUARIOS" << QStringList{};
    QTest::newRow("created quoted as asked") << "CREATE TABLE \"TA_USUARIOS\" (n int)"
                                             << "TA_USUARIOS" << QStringList{"TA_USUARIOS"};
    // The expected order follows the sort in `names`, which compares code points: "TA_USUARIOS"
    // comes first because 'T' is 84 and 't' is 116.
    QTest::newRow("both spellings")
        << "CREATE TABLE ta_usuarios (n int); CREATE TABLE \"TA_USUARIOS\" (n int)"
        << "TA_USUARIOS" << QStringList{"TA_USUARIOS", "ta_usuarios"};
    // A view counts as well, and asking in mixed case still finds the folded name.
    QTest::newRow("a view") << "CREATE VIEW ta_usuarios AS SELECT 1 AS n"
                            << "Ta_Usuarios" << QStringList{"ta_usuarios"};
    QTest::newRow("none") << "CREATE TABLE otra (n int)"
                          << "TA_USUARIOS" << QStringList{};
}

void TestOdbcEngine::tablesAskedByNameAreThoseTheListHolds() {
    QFETCH(QString, tables);
    QFETCH(QString, asked);
    QFETCH(QStringList, expected);
    const QString database = fresh(QStringLiteral("OdbcTablaPorNombre"));
    QString error;
    m_server.query(tables, database.toLower(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Turns each entry into "NAME/TYPE" and sorts the result, so that the two lists can be
    // compared however the server ordered them.
    const auto names = [](Recordset &rs) {
        QStringList found;
        for (; !rs.Eof(); rs.MoveNext())
            found << rs.Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString() + QLatin1Char('/') +
                         rs.Fields().Item(QStringLiteral("TABLE_TYPE")).Value().toString();
        found.sort();
        return found;
    };
    Connection byName;
    byName.Open(connectionString(QStringLiteral("PG"), database));
    Recordset named = byName.OpenSchema(schema::Tables, {Variant(), Variant(), Variant(asked)});
    Connection whole;
    whole.Open(connectionString(QStringLiteral("PG"), database));
    // Four empty restrictions ask for the whole list.
    Recordset all = whole.OpenSchema(schema::Tables, {Variant(), Variant(), Variant(), Variant()});
    QStringList listed;
    // Keeps the entries of the whole list whose name part equals the asked name when case is
    // ignored.
    for (const QString &entry : names(all))
        if (entry.section(QLatin1Char('/'), 0, 0).compare(asked, Qt::CaseInsensitive) == 0)
            listed << entry;
    // The list asked by name must hold exactly those entries, types included.
    QCOMPARE(names(named), listed);
    QStringList bare = listed;
    // Strips the types so the names can be compared with the row's expectation.
    for (QString &entry : bare)
        entry = entry.section(QLatin1Char('/'), 0, 0);
    QCOMPARE(bare, expected);
}

void TestOdbcEngine::keptDescriptionSendsTheServerNothingMore_data() {
    QTest::addColumn<bool>("nextSession");
    QTest::newRow("the same statement again") << false;
    QTest::newRow("the same statement in the next session") << true;
}

// A result whose description is kept (per session, or per database for the next sessions)
// costs the statement alone: the driver is asked only for what the result carries, and
// does not look the table up in the server's catalog after it.
void TestOdbcEngine::keptDescriptionSendsTheServerNothingMore() {
    QFETCH(bool, nextSession);
    const QString database = fresh(QStringLiteral("OdbcDescrita"));
    const QString application = QStringLiteral("vta-prueba-descrita");
    const QString read = QStringLiteral("SELECT * FROM Marcas WHERE N = 7");
    // For a backend that is idle, the query column of pg_stat_activity holds the last statement it
    // ran.
    const auto lastStatement = [&] {
        return m_server
            .query(QStringLiteral("SELECT query FROM pg_stat_activity WHERE application_name = '%1'")
                       .arg(application))
            .value(0);
    };
    // Held by pointer so that it can be replaced by a new connection in the next-session row.
    auto connection = std::make_unique<Connection>();
    connection->Open(connectionString(QStringLiteral("PG"), database, QStringLiteral("sa"),
                                      QStringLiteral("clave"), application));
    connection->Execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY, Nombre varchar(20) NULL)"));
    connection->Execute(QStringLiteral("INSERT INTO Marcas VALUES (7, 'Siete')"));
    // This first read of the statement is the one whose result description gets kept.
    QCOMPARE(scalar(*connection, read).toLongLong(), 7);
    // In the next-session row, only a description kept for the database can serve, because the new
    // connection has read nothing yet.
    if (nextSession) {
        connection->Close();
        connection = std::make_unique<Connection>();
        connection->Open(connectionString(QStringLiteral("PG"), database, QStringLiteral("sa"),
                                          QStringLiteral("clave"), application));
    }

    Recordset rs = connection->Execute(read);
    QCOMPARE(rs.Fields().Count(), 2);
    QCOMPARE(rs.Fields().Item(1).Value().toString(), QStringLiteral("Siete"));
    rs.Close();
    // Read after the recordset is closed. Any catalog lookup that followed the statement would
    // have become the last query, and the check below would fail.
    const QString last = lastStatement();
    QVERIFY2(last.contains(QLatin1String("FROM Marcas"), Qt::CaseInsensitive), qPrintable(last));
    connection->Close();
}

void TestOdbcEngine::closedSessionServesTheNextOpenOnlyWhenHandedOver_data() {
    QTest::addColumn<bool>("handover");
    QTest::addColumn<bool>("transactionLeftOpen");
    QTest::addColumn<bool>("otherDatabase");
    QTest::addColumn<bool>("sameBackend");

    // Only the handover row with no open transaction and the same database expects the second
    // connection to get the first one's backend.
    QTest::newRow("handed over to the same login") << true << false << false << true;
    QTest::newRow("no handover") << false << false << false << false;
    QTest::newRow("closed with a transaction open") << true << true << false << false;
    QTest::newRow("next open to another database") << true << false << true << false;
}

// A session is handed over only inside a handover, only when left as it was opened and
// only to the same login; its open transaction is undone all the same, and what nobody
// took logs out when the handover ends.
void TestOdbcEngine::closedSessionServesTheNextOpenOnlyWhenHandedOver() {
    QFETCH(bool, handover);
    QFETCH(bool, transactionLeftOpen);
    QFETCH(bool, otherDatabase);
    QFETCH(bool, sameBackend);
    const QString first = fresh(QStringLiteral("OdbcRelevo"));
    // When `otherDatabase`, a second new database is made, and the second connection opens on it.
    const QString second = otherDatabase ? fresh(QStringLiteral("OdbcRelevoOtra")) : first;
    const QString application = QStringLiteral("vta-prueba-relevo");
    // Counts the server's sessions that carry this test's application name.
    const auto backends = [&] {
        return m_server
            .query(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = '%1'")
                       .arg(application))
            .value(0);
    };
    {
        // Optional, so that a handover exists only in the rows that ask for one. It ends when the
        // block closes, after both connections have closed.
        std::optional<SessionHandover> scope;
        if (handover)
            scope.emplace();
        Connection check;
        check.Open(connectionString(QStringLiteral("PG"), first, QStringLiteral("sa"),
                                    QStringLiteral("clave"), application));
        check.Execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY)"));
        const Variant checkedBackend = scalar(check, QStringLiteral("SELECT pg_backend_pid()"));
        if (transactionLeftOpen) {
            // The transaction is still open when check.Close() runs.
            check.BeginTrans();
            check.Execute(QStringLiteral("INSERT INTO Marcas VALUES (1)"));
        }
        check.Close();

        Connection copy;
        copy.Open(connectionString(QStringLiteral("PG"), second, QStringLiteral("sa"),
                                   QStringLiteral("clave"), application));
        // Compares backend process ids: equal exactly when the row expects the session to be
        // handed over.
        QCOMPARE(scalar(copy, QStringLiteral("SELECT pg_backend_pid()")) == checkedBackend, sameBackend);
        if (!otherDatabase)
            QCOMPARE(scalar(copy, QStringLiteral("SELECT COUNT(*) FROM Marcas")).toLongLong(), 0);
        copy.Close();
    }
    // Every session logged out once the connections closed and the handover ended.
    QElapsedTimer waited;
    waited.start();
    // Logouts can happen after the handover ends, so this polls every 50 ms for up to 5000 ms
    // before the final check.
    while (backends() != QLatin1String("0") && waited.elapsed() < 5000)
        QTest::qWait(50);
    QCOMPARE(backends(), QStringLiteral("0"));
}

void TestOdbcEngine::statementLongerThanTheCommandTimeoutIsCutOff_data() {
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<bool>("limitBeforeOpen"); // otherwise after, inside the transaction when one
    QTest::addColumn<bool>("rolledBack");

    QTest::newRow("limit given before the open") << false << true << false;
    QTest::newRow("limit changed on the open connection") << false << false << false;
    QTest::newRow("limit given before the open, a transaction rolled back") << false << true << true;
    QTest::newRow("limit changed inside a transaction rolled back") << false << false << true;
    // Only this row opens and closes an earlier connection inside a handover, so the connection
    // under test may get a session that had no limit set.
    QTest::newRow("session handed over from a connection without the limit") << true << true << false;
}

// The command timeout holds for every statement of the connection, whenever it was given
// and whatever transactions were undone meanwhile.
void TestOdbcEngine::statementLongerThanTheCommandTimeoutIsCutOff() {
    QFETCH(bool, handedOver);
    QFETCH(bool, limitBeforeOpen);
    QFETCH(bool, rolledBack);
    const QString database = fresh(QStringLiteral("OdbcLimite"));
    const QString login = connectionString(QStringLiteral("PG"), database);
    // Declared outside the if, so that the handover lasts while `connection` opens below.
    std::optional<SessionHandover> scope;
    if (handedOver) {
        scope.emplace();
        Connection first;
        first.Open(login);
        first.Close();
    }
    Connection connection;
    if (limitBeforeOpen)
        connection.setCommandTimeout(1);
    connection.Open(login);
    connection.Execute(QStringLiteral("CREATE TABLE Marcas (N int PRIMARY KEY)"));
    // A transaction with one insert, which the rollback further down undoes.
    if (rolledBack) {
        connection.BeginTrans();
        connection.Execute(QStringLiteral("INSERT INTO Marcas VALUES (1)"));
    }
    // In the rows that set the limit after opening, it is set here, inside the transaction when
    // there is one.
    if (!limitBeforeOpen)
        connection.setCommandTimeout(1);
    if (rolledBack)
        connection.RollbackTrans();

    QElapsedTimer timer;
    timer.start();
    // A recursive count up to 2000000000 runs far longer than the 1 s limit, so it must be cut off
    // with adoerr::Timeout.
    const RuntimeError error = raised([&] {
        connection.Execute(QStringLiteral(
            "WITH Serie (X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM Serie WHERE X < 2000000000) "
            "SELECT COUNT(*) FROM Serie"));
    });
    QCOMPARE(error.number(), adoerr::Timeout);
    // Cut off in under 5000 ms, well short of the statement's own run time.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // The connection still works after the timeout, and Marcas is empty: the rollback rows undid
    // their insert, and the other rows inserted nothing.
    QCOMPARE(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM Marcas")), Variant(0));
}

void TestOdbcEngine::stoppedServerFailsFastAndClearly() {
    // a folder that goes with the test, also when it fails half-way
    const QTemporaryDir stateFolder;
    QVERIFY(stateFolder.isValid());
    const QString state = stateFolder.filePath(QStringLiteral("segundo"));
    // VTA_SOURCE_DIR points at the source tree, where the tool that starts and stops servers
    // lives.
    const QString tool = QStringLiteral(VTA_SOURCE_DIR "/tools/pg-test-server");
    QProcess start;
    // Starts a second private server whose state lives in the temporary folder, allowing up to
    // 120000 ms.
    start.start(tool, {QStringLiteral("start"), state});
    QVERIFY(start.waitForFinished(120000));
    QVERIFY2(start.exitCode() == 0, start.readAllStandardError().constData());
    // Stops the second server on every way out of this function, including an early return from a
    // failed QVERIFY.
    const auto stopServer = qScopeGuard([&] {
        QProcess stop;
        stop.start(tool, {QStringLiteral("stop"), state});
        stop.waitForFinished(60000);
    });
    PgTestServer second;
    QString why;
    // Loads that server's own env file and not the run's pool, so this test does not take a pool
    // server.
    QVERIFY2(second.load(&why, state + QStringLiteral("/server.env")), qPrintable(why));
    QVERIFY2(second.ensureTestLogin(&why), qPrintable(why));
    // The lookup lambda reads m_aliases, so from now on SEGUNDO resolves to the second server.
    m_aliases.insert(QStringLiteral("SEGUNDO"), second.alias());

    Connection connection;
    connection.Open(connectionString(QStringLiteral("SEGUNDO"), QStringLiteral("postgres")));
    QCOMPARE(scalar(connection, QStringLiteral("SELECT 7")), Variant(7));

    QProcess stop;
    // Stops the server while `connection` is still open on it.
    stop.start(tool, {QStringLiteral("stop"), state});
    QVERIFY(stop.waitForFinished(60000));

    raised([&] { connection.Execute(QStringLiteral("SELECT 8")); });
    // The statement on the dead server is reported as a lost connection, 11.
    QCOMPARE(nativeErrors(connection), QList<int>{11});
    connection.Close();
    // Reopening is refused with 17; the description names the alias SEGUNDO, and the connection
    // stays closed.
    const RuntimeError refused = raised([&] { connection.Open(); });
    QCOMPARE(refused.number(), errnum::Unspecified);
    QCOMPARE(nativeErrors(connection), QList<int>{17});
    QVERIFY2(connection.Errors().Item(0).Description().contains(QLatin1String("SEGUNDO")),
             qPrintable(connection.Errors().Item(0).Description()));
    QCOMPARE(connection.State(), objectstate::Closed);
}

void TestOdbcEngine::twoDatabasesOfOneServerAtOnce() {
    const QString first = fresh(QStringLiteral("OdbcEmpresaA"));
    const QString second = fresh(QStringLiteral("OdbcEmpresaB"));
    Connection a;
    Connection b;
    a.Open(connectionString(QStringLiteral("PG"), first));
    b.Open(connectionString(QStringLiteral("PG"), second));
    // One Execute holds two statements separated by "\r\n": it creates the table and inserts a
    // row.
    a.Execute(QStringLiteral(
        "CREATE TABLE Tecnicos (Id varchar(4) PRIMARY KEY)\r\nINSERT INTO Tecnicos VALUES ('A1')"));
    b.Execute(QStringLiteral(
        "CREATE TABLE Tecnicos (Id varchar(4) PRIMARY KEY)\r\nINSERT INTO Tecnicos VALUES ('B1')"
        "\r\nINSERT INTO Tecnicos VALUES ('B2')"));
    a.BeginTrans();
    b.BeginTrans();
    a.Execute(QStringLiteral("INSERT INTO Tecnicos VALUES ('A2')"));
    // Whatever this delete matched is undone by b's rollback.
    b.Execute(QStringLiteral("DELETE FROM Tecnicos WHERE Id = 'b1'"));
    a.CommitTrans();
    b.RollbackTrans();
    // a holds A1 and A2 after its commit, and b still holds B1 and B2, so both counts are 2.
    QCOMPARE(scalar(a, QStringLiteral("SELECT COUNT(*) FROM Tecnicos")), Variant(2));
    QCOMPARE(scalar(b, QStringLiteral("SELECT COUNT(*) FROM Tecnicos")), Variant(2));
    QCOMPARE(scalar(a, QStringLiteral("SELECT MIN(Id) FROM Tecnicos")), Variant("A1"));
    QCOMPARE(scalar(b, QStringLiteral("SELECT MIN(Id) FROM Tecnicos")), Variant("B1"));
    // The default database is reported in lower case, as the server stores it.
    QCOMPARE(a.DefaultDatabase(), first.toLower());
    QCOMPARE(b.DefaultDatabase(), second.toLower());
}

// Each row gives an alias, a database, a password and an optional driver name. It also gives the
// one native number expected and a word the description must contain.
void TestOdbcEngine::badLoginsAndAddressesFailWithTheServerNamed_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("nativeError");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("silent"); // nothing refuses: only the login timeout ends the wait

    // The driver name is set to one that no driver carries, so the description must repeat it.
    QTest::newRow("unknown driver") << "PG"
                                    << "postgres"
                                    << "clave"
                                    << "ControladorInexistente" << 17 << "ControladorInexistente" << false;
    QTest::newRow("wrong password") << "PG"
                                    << "postgres"
                                    << "mala"
                                    << "" << 18456 << "password" << false;
    QTest::newRow("missing database") << "PG"
                                      << "NoHayTalBase"
                                      << "clave"
                                      << "" << 4060 << "NoHayTalBase" << false;
    QTest::newRow("closed port") << "CERRADO"
                                 << "postgres"
                                 << "clave"
                                 << "" << 17 << "127.0.0.1" << false;
    // MUDO and SATURADO point at the two silent servers started in initTestCase, so only the login
    // timeout can end the wait.
    QTest::newRow("server that never answers") << "MUDO"
                                               << "postgres"
                                               << "clave"
                                               << "" << 17 << "127.0.0.1" << true;
    QTest::newRow("server that never accepts") << "SATURADO"
                                               << "postgres"
                                               << "clave"
                                               << "" << 17 << "127.0.0.1" << true;
}

void TestOdbcEngine::badLoginsAndAddressesFailWithTheServerNamed() {
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, password);
    QFETCH(QString, driver);
    QFETCH(int, nativeError);
    QFETCH(QString, cause);
    QFETCH(bool, silent);
    // Only the unknown-driver row changes the driver; cleanup restores it afterwards.
    if (!driver.isEmpty())
        m_settings.postgresDriver = driver;

    Connection connection;
    QElapsedTimer waited;
    waited.start();
    const RuntimeError error =
        raised([&] { connection.Open(connectionString(server, database, QStringLiteral("sa"), password)); });
    // never longer than the login timeout, with a margin for a busy machine; a silent server
    // is waited for until then (else the row would not be trying what it names)
    const qint64 timeoutMs = m_settings.loginTimeoutSeconds * 1000;
    // Measures the whole failed open, from the start of the timer to the raised error.
    const qint64 elapsedMs = waited.elapsed();
    const QByteArray gaveUp = QByteArray("gave up after ") + QByteArray::number(elapsedMs) + " ms";
    // With the 3 s login timeout this means under 5000 ms.
    QVERIFY2(elapsedMs < timeoutMs + 2000, gaveUp.constData());
    if (silent)
        QVERIFY2(elapsedMs >= timeoutMs - 500, gaveUp.constData());
    QCOMPARE(error.number(), errnum::Unspecified);
    QCOMPARE(connection.State(), objectstate::Closed);
    QCOMPARE(nativeErrors(connection), QList<int>{nativeError});
    const QString description = connection.Errors().Item(0).Description();
    // The description must name the alias as written and contain the cause, compared without
    // regard to case.
    QVERIFY2(description.contains(server), qPrintable(description));
    QVERIFY2(description.contains(cause, Qt::CaseInsensitive), qPrintable(description));
}

// A SQL Server alias on a port with nothing listening must also fail with 17 and name the alias.
void TestOdbcEngine::sqlServerOnAClosedPortFailsWithTheServerNamed() {
    Connection connection;
    const RuntimeError error = raised(
        [&] { connection.Open(connectionString(QStringLiteral("SRVCERRADO"), QStringLiteral("EMPRESA"))); });
    QCOMPARE(error.number(), errnum::Unspecified);
    QCOMPARE(nativeErrors(connection), QList<int>{17});
    QVERIFY2(connection.Errors().Item(0).Description().contains(QLatin1String("SRVCERRADO")),
             qPrintable(connection.Errors().Item(0).Description()));
}

void TestOdbcEngine::demoScriptsLoad() {
    const QString database = QStringLiteral("OdbcDemo");
    // Quoted and lower-cased for the same reason as in fresh.
    if (m_server.databaseExists(database))
        m_server.query(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(database.toLower()));
    QString why;
    // Uses the database's own name as both login and password, and the connection below logs in
    // with it.
    QVERIFY2(m_server.ensureLogin(database, database, &why), qPrintable(why)); // the suite's login
    const QDir scripts(QStringLiteral(VTA_SOURCE_DIR "/db"));
    try {
        // Runs schema.sql and then demo.sql against the PG alias. A RuntimeError becomes a test
        // failure that carries its description.
        app::createDatabaseFromScripts(
            QStringLiteral("PG"), database,
            {scripts.filePath(QStringLiteral("schema.sql")), scripts.filePath(QStringLiteral("demo.sql"))});
    } catch (const RuntimeError &error) {
        QFAIL(qPrintable(error.description()));
    }
    Connection connection;
    // Logs in as that login, not as sa.
    connection.Open(connectionString(QStringLiteral("PG"), database, database, database));
    // The query uses SQL Server's forms (dbo., WITH (NOLOCK)) and is expected to run on the
    // PostgreSQL server and count more than 10 rows.
    QVERIFY(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM dbo.V_TA_TECNICOS WITH (NOLOCK)"))
                .toLongLong() > 10);
    Recordset tecnico =
        connection.Execute(QStringLiteral("SELECT TOP 1 * FROM V_TA_TECNICOS ORDER BY IdTecnico"));
    // IdTecnico must come back as field type 200 with a defined size of 4.
    QCOMPARE(tecnico.Fields().Item(QStringLiteral("IdTecnico")).Type(), 200);
    QCOMPARE(tecnico.Fields().Item(QStringLiteral("IdTecnico")).DefinedSize(), qint64(4));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestOdbcEngine)
#include "TestOdbcEngine.moc"
