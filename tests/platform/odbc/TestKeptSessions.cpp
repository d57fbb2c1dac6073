// Server sessions kept between connections, on the private PostgreSQL server of the test run:
// which ones are kept, that a kept one serves the next connection on any thread, and that a
// cut or idle one never reaches a caller.

#include "PgTestServer.h"
#include "common/AdoTestHelpers.h"

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/KeptSessions.h"
#include "platform/ado/odbc/OdbcSettings.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace vta;
using namespace vta::ado;
using namespace std::chrono_literals;

namespace {

using testing::scalar;

const QString kDatabase = QStringLiteral("xkept");

QString pgLogin() {
    return QStringLiteral("Server=PG;Database=%1;UId=sa;Pwd=clave;").arg(kDatabase);
}

// The server process behind a connection: the same one means no login happened.
qint64 backendOf(Connection &connection) {
    return scalar(connection, QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
}

// Opens the login, reads its backend and closes it again.
qint64 openReadClose(const QString &login) {
    Connection connection;
    connection.Open(login);
    const qint64 backend = backendOf(connection);
    connection.Close();
    return backend;
}

} // namespace

class TestKeptSessions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void keptSessionServesTheNextConnectionOnAnyThread();
    void sessionsThatCannotServeAsTheyAreAreNotKept_data();
    void sessionsThatCannotServeAsTheyAreAreNotKept();
    void cutSessionIsReplacedWithoutAWord();
    void idleSessionsLogOut();

private:
    // The server's sessions still open on the test database, by backend.
    QStringList backendsOnDatabase() const;

    PgTestServer m_server;
    OdbcSettings m_settings;
    QTemporaryDir m_files;
};

void TestKeptSessions::initTestCase() {
    QString why;
    QVERIFY2(m_server.load(&why), qPrintable(why));
    QVERIFY2(m_server.serveProgramAs(QStringLiteral("PG"), m_settings, &why), qPrintable(why));
    // One lookup for both servers of these tests: the PostgreSQL one and a folder of files.
    const QString address = m_server.alias();
    const QString folder = QStringLiteral("sqlite:") + m_files.path();
    setServerAliasLookup([address, folder](const QString &server) {
        if (server.compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0)
            return address;
        return server.compare(QLatin1String("ARCHIVOS"), Qt::CaseInsensitive) == 0 ? folder : QString();
    });
    if (m_server.databaseExists(kDatabase))
        m_server.query(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(kDatabase));
    createDatabase(QStringLiteral("PG"), kDatabase);
    createDatabase(QStringLiteral("ARCHIVOS"), kDatabase);
}

void TestKeptSessions::cleanup() {
    KeptSessions::setIdleLimit(60s);
    KeptSessions::dropAll();
}

QStringList TestKeptSessions::backendsOnDatabase() const {
    return m_server.query(
        QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = '%1' ORDER BY pid").arg(kDatabase));
}

void TestKeptSessions::keptSessionServesTheNextConnectionOnAnyThread() {
    qint64 first = 0;
    {
        const KeptSessions::Scope keep;
        first = openReadClose(pgLogin());
    }
    QCOMPARE(KeptSessions::count(), 1);
    qint64 onAnotherThread = 0;
    std::thread worker([&] {
        const KeptSessions::Scope keep;
        onAnotherThread = openReadClose(pgLogin());
    });
    worker.join();
    QCOMPARE(onAnotherThread, first);
    QCOMPARE(KeptSessions::count(), 1);

    // Without a scope a connection logs in, and its session is not kept at its close.
    QVERIFY(openReadClose(pgLogin()) != first);
    QCOMPARE(KeptSessions::count(), 1);
    // Two connections at once never share one session.
    const KeptSessions::Scope keep;
    Connection one;
    Connection two;
    one.Open(pgLogin());
    two.Open(pgLogin());
    QCOMPARE(backendOf(one), first);
    QVERIFY(backendOf(two) != first);
    one.Close();
    two.Close();
    QCOMPARE(KeptSessions::count(), 2);
}

void TestKeptSessions::sessionsThatCannotServeAsTheyAreAreNotKept_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("leftBehind");
    QTest::newRow("a transaction left open") << pgLogin() << QStringLiteral("BEGIN TRANSACTION");
    QTest::newRow("an embedded file")
        << QStringLiteral("Server=ARCHIVOS;Database=%1;UId=sa;Pwd=clave;").arg(kDatabase) << QString();
}

void TestKeptSessions::sessionsThatCannotServeAsTheyAreAreNotKept() {
    QFETCH(QString, login);
    QFETCH(QString, leftBehind);
    const KeptSessions::Scope keep;
    Connection connection;
    connection.Open(login);
    if (!leftBehind.isEmpty())
        connection.Execute(leftBehind);
    connection.Close();
    QCOMPARE(KeptSessions::count(), 0);
}

void TestKeptSessions::cutSessionIsReplacedWithoutAWord() {
    const KeptSessions::Scope keep;
    const qint64 cut = openReadClose(pgLogin());
    QCOMPARE(m_server.query(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(cut)),
             QStringList{QStringLiteral("t")});

    Connection connection;
    connection.Open(pgLogin());
    QCOMPARE(connection.Errors().Count(), 0);
    QVERIFY(backendOf(connection) != cut);
    QCOMPARE(scalar(connection, QStringLiteral("SELECT 40 + 2")), Variant(42));
    QCOMPARE(KeptSessions::count(), 0);
}

void TestKeptSessions::idleSessionsLogOut() {
    const KeptSessions::Scope keep;
    const qint64 idle = openReadClose(pgLogin());
    QVERIFY(backendsOnDatabase().contains(QString::number(idle)));

    // Waited longer than the limit: the next connection logs in, the idle one logs out.
    KeptSessions::setIdleLimit(0ms);
    std::this_thread::sleep_for(5ms);
    const qint64 next = openReadClose(pgLogin());
    QVERIFY(next != idle);
    QTRY_VERIFY(!backendsOnDatabase().contains(QString::number(idle)));

    // Nobody connecting: dropping the idle ones logs them out all the same.
    KeptSessions::setIdleLimit(60s);
    QCOMPARE(openReadClose(pgLogin()), next);
    QCOMPARE(KeptSessions::count(), 1);
    KeptSessions::setIdleLimit(0ms);
    std::this_thread::sleep_for(5ms);
    KeptSessions::dropIdle();
    QCOMPARE(KeptSessions::count(), 0);
    QTRY_VERIFY(!backendsOnDatabase().contains(QString::number(next)));
}

QTEST_GUILESS_MAIN(TestKeptSessions)
#include "TestKeptSessions.moc"
