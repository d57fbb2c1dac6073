#include "AppearanceCases.h"

#include "DemoSession.h"

#include "app/Appearance.h"
#include "app/Session.h"
#include "common/RecordingUi.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

using namespace vta;

namespace {
const QString kLogin =
    QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");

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
    QTest::newRow("no register: the first") << ""
                                            << "1"
                                            << "   1"
                                            << "Caja mostrador" << 0;
    QTest::newRow("missing register") << "7"
                                      << "7"
                                      << "   7"
                                      << "CAJA 7" << 1;
    QTest::newRow("missing register, four digits") << "1234"
                                                   << "1234"
                                                   << "1234"
                                                   << "CAJA 1234" << 1;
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
    app::session().gCaja = caja;

    QWidget window;
    QStatusBar *bar = app::makeStatusBar(&window);
    app::LlenaBarraEstado(*bar, QString());
    VTA_VERIFY_UI(ui);

    QCOMPARE(app::session().gCaja, sessionCaja);
    QCOMPARE(countCajas(demo), before + rowsAdded);
    const QString row =
        QStringLiteral("SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = ") + sql::textLiteral(storedId);
    QCOMPARE(demo.scalar(row).toString(), description);
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("CAJA"))->text(),
             sessionCaja + QLatin1Char(' ') + description);
}
