// The status bar's cash register on the demo company in the private PostgreSQL server of
// the test run: looked up through the data layer, created in the administration table
// when missing, with any text of the register number kept as text.

#include "AppearanceCases.h"
#include "DemoSession.h"

#include <QTest>

class TestAppearancePostgres : public QObject {
    Q_OBJECT

private slots:
    void cashRegisterIsCreatedWhenMissing_data() { addCashRegisterCases(); }
    void cashRegisterIsCreatedWhenMissing() {
        DemoSession demo(DemoSession::Engine::Postgres);
        QVERIFY2(demo.isValid(), qPrintable(demo.why()));
        checkCashRegisterCase(demo);
    }
    void noCashRegisterAfterAFailedRead() {
        DemoSession demo(DemoSession::Engine::Postgres);
        QVERIFY2(demo.isValid(), qPrintable(demo.why()));
        checkNoCashRegisterAfterAFailedRead(demo);
    }
};

QTEST_MAIN(TestAppearancePostgres)
#include "TestAppearancePostgres.moc"
