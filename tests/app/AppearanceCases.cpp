/*
 * Data-driven Qt cases for the status bar's "CAJA" panel on the logged-in demo company.
 * addCashRegisterCases declares the columns and rows. checkCashRegisterCase starts the session,
 * puts the row's register into the session and fills a new status bar. It then compares the
 * session's register, the growth of V_TA_Cajas, the stored description and the panel text.
 * checkNoCashRegisterAfterAFailedRead makes one read of the administration table fail through the
 * fault hook. It expects a single abort message and no inserted row, then repeats the read and
 * expects the row to be created.
 */
#include "AppearanceCases.h"

#include "DemoSession.h"

#include "app/Appearance.h"
#include "app/CashRegister.h"
#include "app/Session.h"
#include "common/RecordingUi.h"
#include "platform/ado/FaultHook.h"
#include "platform/core/Answers.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

using namespace vta;

namespace {
// Parameter line given to start-up by both checks; it logs in to the DEMO company as supervisor.
const QString kLogin =
    QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");

// Counts rows through a connection of its own, outside the program's session, so it sees only
// committed inserts; comparing two counts gives the rows a step added.
qint64 countCajas(DemoSession &demo) {
    return demo.scalar(QStringLiteral("SELECT COUNT(*) FROM V_TA_Cajas")).toLongLong();
}
} // namespace

void addCashRegisterCases() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("sessionCaja"); // the session's register afterwards
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("rowsAdded");

    QTest::newRow("existing register") << "2"
                                       << "2"
                                       << "   2"
                                       << "Caja taller" << 0;
    // An empty register becomes "1", an existing row, so the count stays the same.
    QTest::newRow("no register: the first") << ""
                                            << "1"
                                            << "   1"
                                            << "Caja mostrador" << 0;
    // An unknown register is created with "CAJA " plus its number as description, adding one row;
    // one-digit numbers are expected stored with three leading spaces ("7" as "   7").
    QTest::newRow("missing register") << "7"
                                      << "7"
                                      << "   7"
                                      << "CAJA 7" << 1;
    // Four digits are expected stored with no leading spaces.
    QTest::newRow("missing register, four digits") << "1234"
                                                   << "1234"
                                                   << "1234"
                                                   << "CAJA 1234" << 1;
    // A quote in the number must reach the table as text: the id and description keep it verbatim
    // and exactly one row is added.
    QTest::newRow("quote in the number") << "9'"
                                         << "9'"
                                         << "9'"
                                         << "CAJA 9'" << 1;
    QTest::newRow("quote that would end the literal") << "')--"
                                                      << "')--"
                                                      << "')--"
                                                      << "CAJA ')--" << 1;
}

void checkCashRegisterCase(DemoSession &demo) {
    QFETCH(QString, caja);
    QFETCH(QString, sessionCaja);
    QFETCH(QString, storedId);
    QFETCH(QString, description);
    QFETCH(int, rowsAdded);

    test::RecordingUi ui;
    demo.start(kLogin);
    QVERIFY(demo.exits.isEmpty());
    const qint64 before = countCajas(demo);
    // Set after start() so that the status bar fill below reads this register.
    app::session().gCaja = caja;

    QWidget window;
    QStatusBar *bar = app::makeStatusBar(&window);
    // Filling the bar may rewrite the session's register, as the empty case shows ("" becomes
    // "1").
    app::LlenaBarraEstado(*bar, QString());
    VTA_VERIFY_UI(ui);

    QCOMPARE(app::session().gCaja, sessionCaja);
    QCOMPARE(countCajas(demo), before + rowsAdded);
    const QString row =
        QStringLiteral("SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = ") + sql::textLiteral(storedId);
    QCOMPARE(demo.scalar(row).toString(), description);
    // Panel text is the register, a space and the description, e.g. "7 CAJA 7".
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("CAJA"))->text(),
             sessionCaja + QLatin1Char(' ') + description);
}

void checkNoCashRegisterAfterAFailedRead(DemoSession &demo) {
    test::RecordingUi ui;
    demo.start(kLogin);
    QVERIFY(demo.exits.isEmpty());
    const qint64 before = countCajas(demo);

    // The read of the administration table fails as a busy server's does; the operator is
    // told once and gives up. The register may well exist: nothing is inserted, and no
    // second error follows.
    ui.expectMessage(answer::Abort, QStringLiteral("Ha ocurrido el Siguiente Error"));
    // Arms one failure of the next Execute with a native error, so only the first query of
    // descripcionCaja fails.
    ado::FaultHook::arm(ado::FaultPoint::Execute, 1,
                        ado::Fault{ado::FaultKind::NativeError, 1205, QStringLiteral("interbloqueo")});
    QString caja = QStringLiteral("7");
    const QString description = app::descripcionCaja(caja);
    // Disarmed before the checks so the count query and the second read run normally.
    ado::FaultHook::disarm();
    VTA_VERIFY_UI(ui);
    // Exactly one message: the failure must not cascade into a second error.
    QCOMPARE(ui.messages().size(), qsizetype(1));
    QCOMPARE(countCajas(demo), before);
    QCOMPARE(description, QString());

    // The next read succeeds and says "none": now the register is created.
    caja = QStringLiteral("7");
    QCOMPARE(app::descripcionCaja(caja), QStringLiteral("CAJA 7"));
    QCOMPARE(countCajas(demo), before + 1);
    VTA_VERIFY_UI(ui);
}
