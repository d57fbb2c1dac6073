#include "DemoSession.h"

#include "app/Session.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QTest>

using namespace vta;
using vta::test::RecordingUi;

// The main window as the program's start-up object: its load logs in, its unload closes
// the access-log entry and the session.
class TestStartWindow : public QObject {
    Q_OBJECT

private slots:
    void loadLogsInAndCloseLogsOut();
};

void TestStartWindow::loadLogsInAndCloseLogsOut() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // The window's load reads the process's own command line; the line comes from here.
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=operador;");
    RecordingUi ui;
    technicians::frmTa_Tecnicos window;
    window.Form_Load(); // already connected: the start-up goes straight to the settings and the user check
    QCOMPARE(window.objectName(), QString("frmTa_Tecnicos"));
    QCOMPARE(window.windowTitle(), QString("Técnicos"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qint32 id = app::session().gIdAcceso;
    QVERIFY(id > 0);
    const QString egreso = QString("SELECT EGRESO FROM Control_Acceso WHERE ID = %1").arg(id);
    QVERIFY(demo.scalar(egreso).isNull());

    window.close();
    QVERIFY(!window.isVisible());
    QVERIFY(!demo.scalar(egreso).isNull());
    QVERIFY(!data::mainDb().gOpenFlag);
    QVERIFY(demo.exits.isEmpty());
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestStartWindow)
#include "TestStartWindow.moc"
