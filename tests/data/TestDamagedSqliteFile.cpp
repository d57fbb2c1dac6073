// A company's SQLite file damaged on disk: the operator and the error log read what the
// engine found ("database disk image is malformed"), not a generic text that hides it.

#include "common/RecordingUi.h"

#include "data/DB_Dll.h"
#include "data/DataContext.h"

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/support/AppFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::data;
using vta::test::RecordingUi;

namespace {

// The name initTestCase's alias lookup sends to the temporary server folder; any other server name
// finds nothing.
const QString kServer = QStringLiteral("DANADO");
constexpr int kPageSize = 4096; // SQLite's page size for a new file

QString connectionString(const QString &database) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=%2;UId=sa;Pwd=;").arg(kServer, database);
}

} // namespace

class TestDamagedSqliteFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void engineMessageReachesOperatorAndLog_data();
    void engineMessageReachesOperatorAndLog();

private:
    // A database of a thousand rows, many pages long; returns its file.
    QString makeDatabase(const QString &name);

    QTemporaryDir m_server;
    QTemporaryDir m_appFolder;
};

void TestDamagedSqliteFile::initTestCase() {
    QVERIFY(m_server.isValid() && m_appFolder.isValid());
    support::setApplicationFolder(m_appFolder.path());
    // Installed once for the whole run: each database is then made as <name>.sqlite inside
    // m_server, which is where makeDatabase looks for its file.
    ado::setServerAliasLookup([this](const QString &server) {
        return server.compare(kServer, Qt::CaseInsensitive) == 0 ? QStringLiteral("sqlite:") + m_server.path()
                                                                 : QString();
    });
}

void TestDamagedSqliteFile::cleanup() {
    // The DB_Dll installed by the test function was a local and is gone by now; clearing the
    // pointer and the context keeps the next row from reaching it.
    installMainDb(nullptr);
    dataContext() = DataContext{};
}

QString TestDamagedSqliteFile::makeDatabase(const QString &name) {
    ado::createDatabase(kServer, name);
    ado::Connection connection;
    connection.Open(connectionString(name));
    connection.Execute(
        QStringLiteral("CREATE TABLE Clientes (Id int PRIMARY KEY, Nombre varchar(200) NULL)"));
    connection.BeginTrans();
    // Each Nombre is "Cliente " with the number padded to four places and a space, 13 characters,
    // repeated 15 times: 195 characters, inside varchar(200), so a thousand rows take far more
    // than the 20 pages checked below.
    for (int i = 1; i <= 1000; ++i)
        connection.Execute(QStringLiteral("INSERT INTO Clientes VALUES (%1, '%2')")
                               .arg(i)
                               .arg(QStringLiteral("Cliente %1 ").arg(i, 4).repeated(15)));
    connection.CommitTrans();
    connection.Close();
    const QString file = m_server.filePath(name + QStringLiteral(".sqlite"));
    // The damage below touches only the main file, so a write-ahead log left beside it could still
    // hold pages the test means to damage.
    if (QFile::exists(file + QStringLiteral("-wal")))
        qFatal("the last connection left its log behind");
    return file;
}

void TestDamagedSqliteFile::engineMessageReachesOperatorAndLog_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("foundAtOpen"); // else by the first query
    // Overwritten pages are met only when a query reads them; a file cut to half its size is
    // refused as soon as it is opened.
    QTest::newRow("pages overwritten") << "overwrite" << false;
    QTest::newRow("cut short") << "truncate" << true;
}

void TestDamagedSqliteFile::engineMessageReachesOperatorAndLog() {
    QFETCH(QString, damage);
    QFETCH(bool, foundAtOpen);
    const QString database = QStringLiteral("Danada_") + damage;
    const QString path = makeDatabase(database);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 20 * kPageSize);
    if (damage == QLatin1String("overwrite")) {
        // the table's pages from the third on: the schema on the first page stays readable
        QVERIFY(file.seek(2 * kPageSize));
        QVERIFY(file.write(QByteArray(8 * kPageSize, '\x5A')) == 8 * kPageSize);
    } else {
        QVERIFY(file.resize(file.size() / 2));
    }
    file.close();

    RecordingUi ui;
    DB_Dll db;
    installMainDb(&db);
    const QString logPath = db.ArchivoErrores().toString();
    // Removed first so that the checks at the end read only this row's log lines.
    QFile::remove(logPath);
    db.gServidor = kServer;
    db.gDBName = database;
    db.gUsuario = QStringLiteral("sa");
    const QString malformed = QStringLiteral("database disk image is malformed");
    // Scripted only for the truncated file, since the overwritten one opens without a box.
    if (foundAtOpen)
        ui.expectMessage(answer::No, malformed, QStringLiteral("Error de Conexion")); // no second try
    db.OpenServerADODB(false, 3, {}, false, true);
    QCOMPARE(db.gOpenFlag, !foundAtOpen);
    if (!foundAtOpen) {
        // Abort ends the routine instead of retrying the failed query.
        ui.expectMessage(answer::Abort, malformed);
        QString query = QStringLiteral("SELECT Id, Nombre FROM Clientes ORDER BY Nombre");
        ado::Recordset rows;
        // Sorting on the unindexed Nombre makes the engine read every row, and so the overwritten
        // pages.
        db.AbrirRecordset(query, rows);
    }
    VTA_VERIFY_UI(ui);
    // The box must carry the engine's own message, not the text "not an error".
    QVERIFY2(!ui.lastMessage().text.contains(QLatin1String("not an error")),
             qPrintable(ui.lastMessage().text));

    if (foundAtOpen)
        return; // a failed connection is told in its own box, which writes no log line
    QFile log(logPath);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(logPath));
    const QString logged = QString::fromUtf8(log.readAll());
    QVERIFY2(logged.contains(malformed), qPrintable(logged));
    QVERIFY2(!logged.contains(QLatin1String("not an error")), qPrintable(logged));
}

QTEST_MAIN(TestDamagedSqliteFile)
#include "TestDamagedSqliteFile.moc"
