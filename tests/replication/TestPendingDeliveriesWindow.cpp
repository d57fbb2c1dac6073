// The window of the deliveries still waiting, driven by the operator's keys and clicks on
// the demo company's SQLite files: what it lists, the retry it starts, and the discards it
// asks about and writes in the error table.
#include "ReplicationCompany.h"

#include "common/RecordingUi.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/ui/MessageFlags.h"
#include "replication/GroupReplication.h"
#include "replication/PendingDeliveries.h"
#include "replication/PendingDeliveriesWindow.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace vta;
using namespace vta::replication;
using vta::test::RecordingUi;

namespace {

const QString kPv2 = QStringLiteral("DEMO_PV2");
const QString kPv2Name = QStringLiteral("Punto de venta sucursal Funes");

// kPv2 is the database name of the second terminal. init matches it in its UPDATE and the retry
// test reads technicians from it. kPv2Name is the name the window shows in column 0 and the one
// the messages quote.
void replicateTechnician(const QString &code) {
    // The code passes through sql::textLiteral, so "  50" travels as "'  50'". This quoted form,
    // leading spaces included, is what the window lists and what keyValues hold.
    QString table = QStringLiteral("V_TA_TECNICOS"), key1 = sql::textLiteral(code);
    QString empty2, empty3, empty4, empty5, empty6, condition, reserved;
    qint32 operation = 1;
    bool reservedFlag = false;
    // Only the table, the operation and the first key are filled in. Every other text argument
    // stays empty and the flag stays false.
    replicateRow(table, operation, key1, empty2, empty3, empty4, empty5, empty6, condition, reserved,
                 reservedFlag);
}

} // namespace

// Each test starts from the company, recording UI and open window that init builds. cleanup fails
// the test if the RecordingUi collected any problem.
class TestPendingDeliveriesWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsEveryWaitingDelivery();
    void discardsOnlyWhatTheOperatorConfirms_data();
    void discardsOnlyWhatTheOperatorConfirms();
    void retryNowSendsWhatWaited();

private:
    // findChild looks the widget up by object name and returns null if no child has that name.
    QTreeWidget *list() const { return m_window->findChild<QTreeWidget *>("lstEnvios"); }
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(name); }
    void clickRow(int row);
    // This counts every row of the demo database's AUX_ERR table. The discard test compares the
    // count before and after, so error rows left by init do not matter.
    qint64 errorRows() { return m_company->demo().scalar("SELECT COUNT(*) FROM AUX_ERR").toLongLong(); }

    std::unique_ptr<ReplicationCompany> m_company;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<PendingDeliveriesWindow> m_window;
};

// Two technicians saved while the second terminal is stopped: two deliveries wait.
void TestPendingDeliveriesWindow::init() {
    // The window is dropped before the company so it never outlives the database it reads.
    m_window.reset();
    m_company.reset();
    m_ui = std::make_unique<RecordingUi>();
    m_company = std::make_unique<ReplicationCompany>(DemoSession::Engine::Sqlite);
    QVERIFY2(m_company->isValid(), qPrintable(m_company->why()));
    // CAIDO is pointed at a PostgreSQL address on the local host at refusingPort(). The next line
    // sends DEMO_PV2 to CAIDO, so every delivery to that terminal fails to connect while the other
    // targets go on.
    m_company->setServerAlias(QStringLiteral("CAIDO"),
                              QStringLiteral("postgresql:127.0.0.1:%1").arg(refusingPort()));
    m_company->demo().execute("UPDATE V_TA_TPV SET Server = 'CAIDO' WHERE Dbname = 'DEMO_PV2'");
    for (const QString &code : {QStringLiteral("  50"), QStringLiteral("  51")}) {
        m_company->addTechnician(code, QStringLiteral("Juan O'Neill"));
        // The expectation is registered before the call because the failure message is raised
        // during replicateTechnician. The recorder answers it with Ok.
        m_ui->expectMessage(answer::Ok, QStringLiteral("No se pudo conectar al Punto de ventas ") + kPv2Name);
        replicateTechnician(code);
    }
    // One pending entry is expected per saved technician. A default-constructed PendingDeliveries
    // reads the same list the replication wrote.
    QCOMPARE(PendingDeliveries().entries().size(), 2);
    // The window is built only after both deliveries exist, so its first listing already holds
    // them.
    m_window = std::make_unique<PendingDeliveriesWindow>();
    m_window->show();
    // The test waits for the window to be exposed so later clicks and keys reach widgets that are
    // actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPendingDeliveriesWindow::cleanup() {
    // The problems are read first and checked last. QVERIFY2 returns from cleanup on failure, and
    // this order lets the window, company and UI be destroyed even then.
    const QStringList problems = m_ui->problems();
    m_window.reset();
    m_company.reset();
    m_ui.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestPendingDeliveriesWindow::clickRow(int row) {
    QTreeWidgetItem *item = list()->topLevelItem(row);
    QVERIFY(item);
    // The click goes to the centre of the item's visual rectangle, in viewport coordinates, which
    // selects that row.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list()->visualItemRect(item).center());
}

void TestPendingDeliveriesWindow::listsEveryWaitingDelivery() {
    // Rows come in the order the technicians were saved: '  50' first, then '  51'.
    QCOMPARE(list()->topLevelItemCount(), 2);
    // The first one was tried again before the second save.
    const QStringList codes{QStringLiteral("'  50'"), QStringLiteral("'  51'")};
    const QStringList attempts{QStringLiteral("2"), QStringLiteral("1")};
    const QStringList reasons{QStringLiteral("no se pudo conectar con la base de datos"),
                              QStringLiteral("no responde")};
    for (int row = 0; row < 2; ++row) {
        const QTreeWidgetItem *item = list()->topLevelItem(row);
        QCOMPARE(item->text(0), kPv2Name);
        QCOMPARE(item->text(1), QStringLiteral("V_TA_TECNICOS ") + codes[row]);
        // Only the start of column 2 is checked, against today's date as dd/MM/yyyy, so whatever
        // follows the date does not matter.
        QVERIFY2(item->text(2).startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                 qPrintable(item->text(2)));
        QCOMPARE(item->text(3), attempts[row]);
        QCOMPARE(item->text(4), reasons[row]);
    }
    // The summary label counts the pending deliveries.
    QCOMPARE(m_window->findChild<QLabel *>("lblResumen")->text(), QStringLiteral("2 envíos pendientes."));
}

void TestPendingDeliveriesWindow::discardsOnlyWhatTheOperatorConfirms_data() {
    // answer is what the RecordingUi replies to the confirmation. left is how many deliveries
    // should remain, for example 1 after a Yes on one row and 2 after any No.
    QTest::addColumn<QString>("how"); // "delete key", "button" or "all"
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("second by the Delete key") << "delete key" << int(answer::Yes) << 1;
    QTest::newRow("second by the button, refused") << "button" << int(answer::No) << 2;
    QTest::newRow("second by the button") << "button" << int(answer::Yes) << 1;
    QTest::newRow("all, refused") << "all" << int(answer::No) << 2;
    QTest::newRow("all") << "all" << int(answer::Yes) << 0;
}

void TestPendingDeliveriesWindow::discardsOnlyWhatTheOperatorConfirms() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(int, left);
    const qint64 errorsBefore = errorRows();
    // Row 1, the '  51' delivery, is selected in every case. For "all" the selection does not
    // change the question, which counts both deliveries.
    clickRow(1);
    // The question is asked inside the click or key press, so it must be expected beforehand,
    // together with its title "Descartar envíos".
    m_ui->expectMessage(answer,
                        how == "all"
                            ? QStringLiteral("¿Descarta todos los envíos pendientes (2)?")
                            : QStringLiteral("¿Descarta el envío de V_TA_TECNICOS '  51' a ") + kPv2Name,
                        QStringLiteral("Descartar envíos"));
    if (how == "delete key")
        QTest::keyClick(list(), Qt::Key_Delete);
    else
        QTest::mouseClick(button(how == "all" ? "cmdDescartarTodos" : "cmdDescartar"), Qt::LeftButton);

    const QList<PendingDelivery> entries = PendingDeliveries().entries();
    QCOMPARE(entries.size(), left);
    // The stored list and the tree must agree after the discard.
    QCOMPARE(list()->topLevelItemCount(), left);
    if (left == 1)
        QCOMPARE(entries[0].change.keyValues.value(0), QStringLiteral("'  50'"));
    // Each discarded delivery is written in the error table, naming the row and the target.
    QCOMPARE(errorRows(), errorsBefore + (2 - left));
    // The '  51' delivery is discarded in every confirmed case, "all" included. Exactly one row
    // with this text is therefore expected whenever fewer than two are left.
    const QString written =
        QStringLiteral("Envío descartado por el operador: V_TA_TECNICOS '  51' a %1 (DEMO_PV2)")
            .arg(kPv2Name);
    QCOMPARE(m_company->demo()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE Descripcion = %1")
                             .arg(sql::textLiteral(written)))
                 .toLongLong(),
             left < 2 ? 1 : 0);
    // Retrying is possible only while some delivery remains.
    QCOMPARE(button("cmdReintentar")->isEnabled(), left > 0);
}

void TestPendingDeliveriesWindow::retryNowSendsWhatWaited() {
    // CAIDO now resolves to the demo server, so the pending deliveries to DEMO_PV2 can succeed
    // when retried.
    m_company->setServerAlias(QStringLiteral("CAIDO"), m_company->demoServerAlias());
    QTest::mouseClick(button("cmdReintentar"), Qt::LeftButton);
    for (const QString &code : {QStringLiteral("  50"), QStringLiteral("  51")})
        QCOMPARE(m_company->technicianName(kPv2, code).toString(), QStringLiteral("Juan ONeill"));
    QVERIFY(PendingDeliveries().entries().isEmpty());
    QCOMPARE(list()->topLevelItemCount(), 0);
    // The window keeps one result per retried delivery, and each must be Delivered.
    QCOMPARE(m_window->results().size(), 2);
    for (const TargetResult &result : m_window->results())
        QCOMPARE(result.outcome, TargetResult::Outcome::Delivered);
    // With the list empty, "discard all" is disabled.
    QVERIFY(!button("cmdDescartarTodos")->isEnabled());
    // Escape hides the window.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestPendingDeliveriesWindow)
#include "TestPendingDeliveriesWindow.moc"
