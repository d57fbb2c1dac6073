// The operator walk: the technicians window on a fresh demo company, driven with real keys
// and clicks through random sequences of what an operator does, checked after every step
// against what the operator did (what was on screen at a save is what is stored; nothing of
// one technician reaches another; a refused action changes nothing anywhere; the window is
// in the state its toolbar shows). A failing walk is shrunk to its shortest failing list
// and printed with its seed. Built once for SQLite files and once for the PostgreSQL test
// server.
//
// VTA_WALK_SEED=<n>     replays the walk of seed n only
// VTA_WALK_SEEDS=<n>    walks seeds 1..n instead of the fixed set
// VTA_WALK_STEPS=<n>    steps per walk (40)
// VTA_WALK_SHRINK=<n>   replays the shrinking may spend (60; 0 prints the walk unshrunk)
// VTA_WALK_IGNORE=a,b   checks (by name prefix) not failed, to find what lies behind them

#include "WindowOnDemo.h"
#include "app/DemoSession.h"
#include "app/StartUp.h"
#include "lookup/LookupStartUp.h"
#include "walk/OperatorWalk.h"
#include "walk/ShrinkFailing.h"

#include <QtTest>

using namespace vta;
using namespace vta::test::walk;

namespace {

// The walks of the test run, well within a minute or two on each engine (a fresh company
// on the test server costs some seconds a walk).
const QList<quint64> kFixedSeeds =
    test::runsOnPostgres() ? QList<quint64>{1, 2, 3, 4, 5, 6, 7, 8}
                           : QList<quint64>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};

int environmentNumber(const char *name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QString listed(const std::vector<Action> &actions) {
    QStringList lines;
    for (std::size_t i = 0; i < actions.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(describe(actions[i]));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestOperatorWalk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();

private:
    PictureFiles m_pictures;
};

void TestOperatorWalk::initTestCase() {
    // The program's start hands the start-up the lookups' preparation (the mask file).
    lookup::installLookupPreparation();
    QString why;
    QVERIFY2(m_pictures.make(&why), qPrintable(why));
}

void TestOperatorWalk::cleanupTestCase() {
    app::setLookupPreparation({});
}

void TestOperatorWalk::walk_data() {
    QTest::addColumn<quint64>("seed");
    QList<quint64> seeds = kFixedSeeds;
    if (qEnvironmentVariableIsSet("VTA_WALK_SEED")) {
        seeds = {quint64(qEnvironmentVariable("VTA_WALK_SEED").toULongLong())};
    } else if (const int count = environmentNumber("VTA_WALK_SEEDS", 0); count > 0) {
        seeds.clear();
        for (int seed = 1; seed <= count; ++seed)
            seeds << quint64(seed);
    }
    for (const quint64 seed : std::as_const(seeds))
        QTest::addRow("seed %llu", seed) << seed;
}

void TestOperatorWalk::walk() {
    QFETCH(quint64, seed);
    const DemoSession::Engine engine = test::kWindowEngine;
    const std::vector<Action> actions = randomWalk(seed, environmentNumber("VTA_WALK_STEPS", 40));
    const WalkResult result = walkOnce(engine, actions, m_pictures);
    QVERIFY2(result.setUpFailure.isEmpty(), qPrintable(result.setUpFailure));
    for (const QString &note : result.notes)
        qInfo("seed %llu: %s", seed, qPrintable(note));
    if (!result.failed)
        return;

    // The shortest list that fails the same check, each candidate replayed on a fresh company.
    std::vector<Action> failing(actions.begin(), actions.begin() + result.step + 1);
    WalkResult last = result;
    const auto stillFails = [&](const std::vector<Action> &candidate) {
        const WalkResult replay = walkOnce(engine, candidate, m_pictures);
        if (!replay.failed || replay.check != result.check)
            return false;
        last = replay;
        return true;
    };
    const int runs = environmentNumber("VTA_WALK_SHRINK", 60);
    failing = test::shrinkFailing<Action>(failing, stillFails, runs);
    // Then each step the plain way, where that still fails.
    for (std::size_t i = 0; i < failing.size() && runs > 0; ++i) {
        if (const std::optional<Action> plain = plainer(failing[i])) {
            std::vector<Action> candidate = failing;
            candidate[i] = *plain;
            if (stillFails(candidate))
                failing = candidate;
        }
    }
    QFAIL(qPrintable(QStringLiteral("seed %1 (replay: VTA_WALK_SEED=%1), step %2 of %3: %4\n  %5\n"
                                    "Shortest walk found that fails this check (%6 steps):\n%7\n  -> %8")
                         .arg(seed)
                         .arg(result.step + 1)
                         .arg(actions.size())
                         .arg(result.check, result.detail)
                         .arg(failing.size())
                         .arg(listed(failing), last.detail)));
}

QTEST_MAIN(TestOperatorWalk)
#include "TestOperatorWalk.moc"
