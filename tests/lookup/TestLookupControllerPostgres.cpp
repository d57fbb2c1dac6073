// The lookup controller on the demo company in the private PostgreSQL server of the test
// run: the statements it builds (from the mask file and from a table's own columns) run
// there, and the start-up writes the mask file.

#include "StatementCases.h"

#include "app/DemoSession.h"
#include "app/StartUp.h"
#include "lookup/LookupStartUp.h"

#include <QTest>

class TestLookupControllerPostgres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vta::lookup::installLookupPreparation(); }
    void cleanupTestCase() { vta::app::setLookupPreparation({}); }

    void statementReachesTheListWindow_data() { addStatementCases(); }
    void statementReachesTheListWindow() {
        DemoSession demo(DemoSession::Engine::Postgres);
        checkStatementCase(demo);
    }
    void startUpPreparesTheMaskFile_data() { addStartUpMaskFileCases(); }
    void startUpPreparesTheMaskFile() {
        DemoSession demo(DemoSession::Engine::Postgres);
        checkStartUpMaskFileCase(demo);
    }
};

QTEST_MAIN(TestLookupControllerPostgres)
#include "TestLookupControllerPostgres.moc"
