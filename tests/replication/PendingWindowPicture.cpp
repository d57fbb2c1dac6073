// A picture of the window of waiting deliveries on the demo company, after three saves
// while its second terminal was stopped (not a test):
//   pending_window_picture <file.png>

#include "ReplicationCompany.h"

#include "common/RecordingUi.h"
#include "platform/sqldialect/TextLiteral.h"
#include "replication/GroupReplication.h"
#include "replication/PendingDeliveriesWindow.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

using namespace vta;

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("uso: pending_window_picture <archivo.png>\n", stderr);
        return 2;
    }
    test::RecordingUi ui;
    ui.setFailureReporter([](const QString &) {}); // every box is closed as the operator would
    ReplicationCompany company(DemoSession::Engine::Sqlite);
    if (!company.isValid()) {
        std::fprintf(stderr, "empresa de demostración: %s\n", qPrintable(company.why()));
        return 1;
    }
    company.setServerAlias(QStringLiteral("CAIDO"),
                           QStringLiteral("postgresql:127.0.0.1:%1").arg(refusingPort()));
    company.demo().execute("UPDATE V_TA_TPV SET Server = 'CAIDO' WHERE Dbname = 'DEMO_PV2'");
    for (const char *code : {"   2", "   4", "   1"}) {
        QString table = QStringLiteral("V_TA_TECNICOS"), key = sql::textLiteral(QString::fromLatin1(code));
        QString none2, none3, none4, none5, none6, condition, reserved;
        qint32 operation = 1;
        bool flag = false;
        replication::replicateRow(table, operation, key, none2, none3, none4, none5, none6, condition,
                                  reserved, flag);
    }
    replication::PendingDeliveriesWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fputs("la ventana no se mostró a tiempo\n", stderr);
    QTest::qWait(200);
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s no se pudo escribir\n", argv[1]);
        return 1;
    }
    return 0;
}
