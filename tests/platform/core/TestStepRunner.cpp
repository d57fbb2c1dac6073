/*
 * Checks runSteps, which runs a list of steps in order. When a step throws RuntimeError, it calls
 * a handler with the error and the step's zero-based index. The expectations require Retry to run
 * the same step again and Ignore to go on with the next. Abort, Cancel and Ok must stop with
 * completed false and leftAtStep at the failing step. lastAnswer stays 0 when the handler is never
 * called, and ignoreAllErrors supplies a handler that lets every step run.
 */
#include "platform/core/StepRunner.h"

#include <QTest>

using namespace vta;

class TestStepRunner : public QObject {
    Q_OBJECT

private slots:
    void answersDecideWhatHappensNext_data();
    void answersDecideWhatHappensNext();
    void handlerSeesTheFailingStepAndError();
};

// Step 1 fails `failures` times before succeeding; the handler always gives `answer`.
void TestStepRunner::answersDecideWhatHappensNext_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("handlerAnswer");
    QTest::addColumn<QString>("expectedTrace");
    QTest::addColumn<bool>("completed");

    QTest::newRow("no error") << 0 << answer::Abort << "0 1 2" << true;
    QTest::newRow("retry repeats the failing step") << 2 << answer::Retry << "0 1! 1! 1 2" << true;
    QTest::newRow("ignore goes on with the next step") << 5 << answer::Ignore << "0 1! 2" << true;
    QTest::newRow("abort leaves") << 1 << answer::Abort << "0 1!" << false;
    QTest::newRow("cancel leaves") << 1 << answer::Cancel << "0 1!" << false;
    QTest::newRow("ok leaves") << 1 << answer::Ok << "0 1!" << false;
}

void TestStepRunner::answersDecideWhatHappensNext() {
    QFETCH(int, failures);
    QFETCH(int, handlerAnswer);
    QFETCH(QString, expectedTrace);
    QFETCH(bool, completed);

    QStringList trace;
    int remaining = failures;
    std::vector<Step> steps = {
        [&] { trace << "0"; },
        [&] {
            // Post-decrement: with failures 2, the step throws while remaining is 2 and then 1,
            // and succeeds on its third run.
            if (remaining-- > 0) {
                trace << "1!";
                throw RuntimeError(11, "falla");
            }
            trace << "1";
        },
        [&] { trace << "2"; },
    };
    int calls = 0;
    const StepOutcome outcome = runSteps(steps, [&](const RuntimeError &, std::size_t) {
        ++calls;
        return handlerAnswer;
    });

    QCOMPARE(trace.join(' '), expectedTrace);
    QCOMPARE(outcome.completed, completed);
    if (!completed)
        QCOMPARE(outcome.leftAtStep, std::size_t(1));
    QCOMPARE(outcome.lastAnswer, failures == 0 ? 0 : handlerAnswer);
    // Retry calls the handler once per failure. Any other answer ends step 1's failures after one
    // call, and no failure means no call.
    QCOMPARE(calls, handlerAnswer == answer::Retry ? failures : (failures > 0 ? 1 : 0));
}

void TestStepRunner::handlerSeesTheFailingStepAndError() {
    std::size_t seenStep = 99;
    qint32 seenNumber = 0;
    QString seenSource;
    runSteps({[] {}, [] {}, [] { throw RuntimeError(errnum::CommandText, "sintaxis", "ado"); }},
             [&](const RuntimeError &e, std::size_t step) {
                 seenStep = step;
                 seenNumber = e.number();
                 seenSource = e.source();
                 return answer::Ignore;
             });
    QCOMPARE(seenStep, std::size_t(2));
    // The number is compared as a signed 32-bit value, so the unsigned constant is cast to qint32.
    QCOMPARE(seenNumber, qint32(0x80040E14u));
    QCOMPARE(seenSource, QString("ado"));

    const StepOutcome ignored = runSteps({[] { throw RuntimeError(5, "x"); }, [] {}}, ignoreAllErrors());
    QVERIFY(ignored.completed);
}

QTEST_GUILESS_MAIN(TestStepRunner)
#include "TestStepRunner.moc"
