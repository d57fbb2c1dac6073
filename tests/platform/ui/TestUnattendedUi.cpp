// A worker thread's questions to the operator: answered by the services installed for that
// thread alone, as the operator who closes each box would, and recorded for the interface
// thread; the interface's own services never hear of them.
#include "common/RecordingUi.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UnattendedUiServices.h"

#include <QTest>
#include <QThread>

using namespace vta;

class TestUnattendedUi : public QObject {
    Q_OBJECT

private slots:
    void workerQuestionsAreRecordedAndClosed_data();
    void workerQuestionsAreRecordedAndClosed();
};

void TestUnattendedUi::workerQuestionsAreRecordedAndClosed_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("answer");
    QTest::newRow("retry the connection?") << int(ui::mb::YesNo | ui::mb::Critical) << int(answer::No);
    QTest::newRow("abort, retry, ignore")
        << int(ui::mb::AbortRetryIgnore | ui::mb::Critical) << int(answer::Abort);
    QTest::newRow("retry, cancel") << int(ui::mb::RetryCancel) << int(answer::Cancel);
    QTest::newRow("information") << int(ui::mb::Information) << int(answer::Ok);
}

void TestUnattendedUi::workerQuestionsAreRecordedAndClosed() {
    QFETCH(int, flags);
    QFETCH(int, answer);
    test::RecordingUi interfaceUi; // any question reaching it fails the test
    ui::UnattendedUiServices unattended;
    int answered = -1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const ui::ScopedThreadServices quiet(&unattended);
        answered = ui::services().messageBox(QStringLiteral("¿Reintenta?"), flags, QStringLiteral("Aviso"));
    }));
    worker->start();
    QVERIFY(worker->wait(30000));
    QCOMPARE(answered, answer);
    QVERIFY(interfaceUi.messages().isEmpty());
    QCOMPARE(&ui::services(), static_cast<ui::UiServices *>(&interfaceUi));
    const QList<ui::UnattendedUiServices::Message> recorded = unattended.takeMessages();
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded[0].text, QStringLiteral("¿Reintenta?"));
    QCOMPARE(recorded[0].flags, flags);
    QCOMPARE(recorded[0].title, QStringLiteral("Aviso"));
    QVERIFY(unattended.takeMessages().isEmpty());
    QVERIFY2(interfaceUi.problems().isEmpty(), qPrintable(interfaceUi.problems().join('\n')));
}

QTEST_MAIN(TestUnattendedUi)
#include "TestUnattendedUi.moc"
