// The pool of test servers: each test process running at once claims a server of its own
// and keeps it until it ends, however it ends; a process with a server named for it claims
// none; more processes than servers wait for one to be let go.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A probe process (PoolClaimProbe.cpp) on the pool `pool`, with `named` as its
// VTA_PGTEST_ENV when given.
std::unique_ptr<QProcess> startProbe(const QString &pool, const QString &named = {}) {
    auto probe = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VTA_PGTEST_ENV"));
    environment.insert(QStringLiteral("VTA_PGTEST_POOL"), pool);
    if (!named.isEmpty())
        environment.insert(QStringLiteral("VTA_PGTEST_ENV"), named);
    probe->setProcessEnvironment(environment);
    probe->start(QStringLiteral(VTA_POOL_PROBE_PATH));
    return probe;
}

// What the probe printed: the ports of its two loads, or its error.
QString answerOf(QProcess &probe, int waitMs = 10000) {
    if (!probe.canReadLine())
        probe.waitForReadyRead(waitMs);
    return QString::fromLocal8Bit(probe.readLine()).trimmed();
}

// Lets the probe end and go of its claim.
void finish(QProcess &probe) {
    probe.closeWriteChannel();
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(probe.exitCode(), 0);
}

} // namespace

class TestPgServerPool : public QObject {
    Q_OBJECT

private slots:
    void init();
    void eachProcessClaimsAServerOfItsOwnAndTheNextWaits();
    void aClaimEndsWithItsProcess();
    void aNamedServerIsNotClaimed();
    void anEmptyPoolIsToldAndNothingClaimed();

private:
    // A server of the pool, its server.env as tools/pg-test-server writes it.
    QString addServer(const QString &name, const QString &port);
    std::unique_ptr<QTemporaryDir> m_pool;
};

// A pool of two servers, ports 7001 and 7002: nothing listens there, a claim only reads.
void TestPgServerPool::init() {
    m_pool = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pool->isValid());
    QVERIFY(!addServer(QStringLiteral("1"), QStringLiteral("7001")).isEmpty());
    QVERIFY(!addServer(QStringLiteral("2"), QStringLiteral("7002")).isEmpty());
}

QString TestPgServerPool::addServer(const QString &name, const QString &port) {
    const QString state = m_pool->filePath(name);
    QFile env(state + QStringLiteral("/server.env"));
    if (!QDir().mkpath(state) || !env.open(QIODevice::WriteOnly))
        return {};
    env.write(
        QStringLiteral("host=127.0.0.1\nport=%1\nsuperuser=vta_admin\npassword=x\n").arg(port).toLatin1());
    return env.fileName();
}

void TestPgServerPool::eachProcessClaimsAServerOfItsOwnAndTheNextWaits() {
    auto first = startProbe(m_pool->path());
    const QString firstPorts = answerOf(*first);
    auto second = startProbe(m_pool->path());
    const QString secondPorts = answerOf(*second);
    // every load of one process finds the server it claimed first
    QVERIFY2(firstPorts == QLatin1String("7001 7001") || firstPorts == QLatin1String("7002 7002"),
             qPrintable(firstPorts));
    QVERIFY2(secondPorts == QLatin1String("7001 7001") || secondPorts == QLatin1String("7002 7002"),
             qPrintable(secondPorts));
    QVERIFY(firstPorts != secondPorts);

    // both taken: a third waits, and gets the server the first lets go of
    auto third = startProbe(m_pool->path());
    QCOMPARE(answerOf(*third, 1000), QString());
    finish(*first);
    QCOMPARE(answerOf(*third), firstPorts);
    finish(*second);
    finish(*third);
}

void TestPgServerPool::aClaimEndsWithItsProcess() {
    QVERIFY(QDir(m_pool->filePath(QStringLiteral("2"))).removeRecursively());
    auto killed = startProbe(m_pool->path());
    QCOMPARE(answerOf(*killed), QStringLiteral("7001 7001"));
    killed->kill(); // a test ended by its timeout
    QVERIFY(killed->waitForFinished(10000));
    auto next = startProbe(m_pool->path());
    QCOMPARE(answerOf(*next), QStringLiteral("7001 7001"));
    finish(*next);
}

void TestPgServerPool::aNamedServerIsNotClaimed() {
    QVERIFY(QDir(m_pool->filePath(QStringLiteral("2"))).removeRecursively());
    QTemporaryDir own;
    const QString named = own.filePath(QStringLiteral("server.env"));
    QVERIFY(QFile::copy(m_pool->filePath(QStringLiteral("1/server.env")), named));
    auto withOwnServer = startProbe(m_pool->path(), named);
    QCOMPARE(answerOf(*withOwnServer), QStringLiteral("7001 7001"));
    // the pool's only server is still free
    auto pooled = startProbe(m_pool->path());
    QCOMPARE(answerOf(*pooled), QStringLiteral("7001 7001"));
    finish(*pooled);
    finish(*withOwnServer);
}

void TestPgServerPool::anEmptyPoolIsToldAndNothingClaimed() {
    QTemporaryDir empty;
    auto probe = startProbe(empty.path());
    QVERIFY(probe->waitForFinished(10000));
    QCOMPARE(probe->exitCode(), 1);
    const QString answer = answerOf(*probe);
    QVERIFY2(answer.startsWith(QLatin1String("error: ")) && answer.contains(empty.path()),
             qPrintable(answer));
}

QTEST_MAIN(TestPgServerPool)
#include "TestPgServerPool.moc"
