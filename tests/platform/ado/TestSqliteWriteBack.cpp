// Recordsets written back on SQLite where it differs from the servers: SQLite writes no
// view, so a recordset on a view of one table (the program's synonyms of shared tables
// are such views) writes through to that table, as the servers write through the view.

#include "EngineFixture.h"
#include "common/AdoTestHelpers.h"

#include "platform/ado/Connection.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/Recordset.h"

#include <QtTest>

using namespace vta;
using namespace vta::ado;

namespace {

using testing::raised;
using testing::scalar;

} // namespace

class TestSqliteWriteBack : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void viewOfOneTableWritesThroughToIt_data();
    void viewOfOneTableWritesThroughToIt();
    void viewOfTwoTablesIsReadOnly();
    void refusedWriteLeavesTheNextOneWhole_data();
    void refusedWriteLeavesTheNextOneWhole();

private:
    void execute(const QString &tsql) { m_connection->Execute(tsql); }

    std::unique_ptr<EngineFixture> m_fixture;
    std::unique_ptr<Connection> m_connection;
};

void TestSqliteWriteBack::initTestCase() {
    m_fixture = makeEngineFixture();
    QString why;
    if (!m_fixture->setUp(&why))
        QFAIL(qPrintable(QStringLiteral("%1 not available: %2").arg(m_fixture->engineName(), why)));
}

void TestSqliteWriteBack::init() {
    m_connection = std::make_unique<Connection>();
    m_connection->setCursorLocation(cursorlocation::Client);
    m_connection->Open(m_fixture->connectionString(m_fixture->freshDatabase()));
    execute(QStringLiteral("CREATE TABLE Familias (IdFamilia varchar(4) NOT NULL PRIMARY KEY, "
                           "Descripcion varchar(30) NOT NULL, Baja bit NOT NULL DEFAULT (0))\r\n"
                           "INSERT INTO Familias (IdFamilia, Descripcion) VALUES ('F1', 'Bombas')"));
    execute(QStringLiteral("CREATE VIEW SS_Familias AS SELECT * FROM Familias"));
}

void TestSqliteWriteBack::cleanup() {
    m_connection.reset();
}

void TestSqliteWriteBack::viewOfOneTableWritesThroughToIt_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown"); // the field of Descripcion

    QTest::newRow("every column") << "SELECT * FROM SS_Familias WHERE IdFamilia = 'F1'"
                                  << "Descripcion";
    QTest::newRow("columns under an alias, renamed")
        << "SELECT f.Descripcion AS Nombre, f.IdFamilia FROM SS_Familias f"
        << "Nombre";
}

// The row read is changed and a new one added; the new row reads back with the table's
// default, so the view's columns were taken for the table's own.
void TestSqliteWriteBack::viewOfOneTableWritesThroughToIt() {
    QFETCH(QString, source);
    QFETCH(QString, shown);
    Recordset rs;
    rs.Open(source, *m_connection, cursortype::Dynamic, locktype::Optimistic);
    rs.Fields().Item(shown).setValue("Bombas de calor");
    rs.Update();
    rs.AddNew();
    rs.Fields().Item(QStringLiteral("IdFamilia")).setValue("F2");
    rs.Fields().Item(shown).setValue("Válvulas");
    rs.Update();
    rs.Close();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Descripcion FROM Familias WHERE IdFamilia = 'F1'")),
             Variant("Bombas de calor"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Descripcion FROM Familias WHERE IdFamilia = 'F2'")),
             Variant("Válvulas"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Baja FROM Familias WHERE IdFamilia = 'F2'")),
             Variant(false));
}

// A view that joins two tables stands for no single row of either.
void TestSqliteWriteBack::viewOfTwoTablesIsReadOnly() {
    execute(QStringLiteral("CREATE TABLE Articulos (IdArticulo varchar(4) NOT NULL PRIMARY KEY, "
                           "IdFamilia varchar(4) NOT NULL)\r\n"
                           "INSERT INTO Articulos VALUES ('A1', 'F1')"));
    execute(QStringLiteral("CREATE VIEW VistaArticulos AS SELECT a.IdArticulo, f.Descripcion "
                           "FROM Articulos a JOIN Familias f ON f.IdFamilia = a.IdFamilia"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT IdArticulo, Descripcion FROM VistaArticulos"), *m_connection,
            cursortype::Dynamic, locktype::Optimistic);
    QCOMPARE(raised([&] { rs.Fields().Item(QStringLiteral("Descripcion")).setValue("Otra"); }).number(),
             adoerr::NotSupported);
    rs.Close();
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT Descripcion FROM Familias")), Variant("Bombas"));
}

void TestSqliteWriteBack::refusedWriteLeavesTheNextOneWhole_data() {
    QTest::addColumn<bool>("adding"); // a new row, or the row read changed
    QTest::addColumn<QString>("code");
    QTest::addColumn<Variant>("refused"); // the description the table does not take

    QTest::newRow("change to NULL") << false << "F1" << Variant::null();
    QTest::newRow("new row under a code in use") << true << "F1" << Variant("Duplicada");
}

// The same write is prepared once for the session; one the table refused must not leave
// it half bound or running: the next write of the same columns, in the same transaction,
// stores its own values, and the transaction still commits.
void TestSqliteWriteBack::refusedWriteLeavesTheNextOneWhole() {
    QFETCH(bool, adding);
    QFETCH(QString, code);
    QFETCH(Variant, refused);
    const auto write = [&](const QString &rowCode, const Variant &description) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT IdFamilia, Descripcion FROM Familias WHERE IdFamilia = 'F1'"),
                *m_connection, cursortype::Dynamic, locktype::Optimistic);
        if (adding)
            rs.AddNew();
        rs.Fields().Item(QStringLiteral("IdFamilia")).setValue(Variant(rowCode));
        rs.Fields().Item(QStringLiteral("Descripcion")).setValue(description);
        try {
            rs.Update();
        } catch (const RuntimeError &) {
            rs.CancelUpdate();
            rs.Close();
            throw;
        }
        rs.Close();
    };
    m_connection->BeginTrans();
    raised([&] { write(code, refused); });
    const QString stored = adding ? QStringLiteral("F2") : QStringLiteral("F1");
    write(stored, Variant("Bombas sumergibles"));
    m_connection->CommitTrans();
    QCOMPARE(scalar(*m_connection,
                    QStringLiteral("SELECT Descripcion FROM Familias WHERE IdFamilia = '%1'").arg(stored)),
             Variant("Bombas sumergibles"));
    QCOMPARE(scalar(*m_connection, QStringLiteral("SELECT COUNT(*) FROM Familias")).toLongLong(),
             adding ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestSqliteWriteBack)
#include "TestSqliteWriteBack.moc"
