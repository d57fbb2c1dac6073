// Saving an edit of an existing technician with a fault at each of the save's database
// operations in turn (the Nth statement, fetch or commit fails with a server error): the
// row holds the whole edit or none of it, a failed save keeps the input on screen, and the
// next Grabar stores it without taking the window's own earlier save for another
// workstation's change. Built once for the demo company's SQLite files and once for the
// PostgreSQL test server.

#include "app/DemoSession.h"
#include "technicians/WindowOnDemo.h"

#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/ado/FaultHook.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;

namespace {

const QString kCode = QStringLiteral("3");

bool toldOfAnotherWorkstation(const test::RecordingUi &ui) {
    for (const test::UiCall &call : ui.messages()) {
        if (call.text.contains(QLatin1String("Otro puesto")))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(ado::FaultPoint)

class TestEditSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void faultAtEveryOperationOfAnEdit_data();
    void faultAtEveryOperationOfAnEdit();

private:
    QLineEdit *field(int index) const { return test::txtfield(m_window.get(), index); }
    void type(int index, const QString &text);
    void pressSave();
    QString column(const QString &name);

    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<test::RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

void TestEditSaveFaults::initTestCase() {
    m_demo = std::make_unique<DemoSession>(test::kWindowEngine, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(test::kOperatorLogin);
    QVERIFY(m_demo->exits.isEmpty());
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<test::RecordingUi>();
    m_ui->setFailureReporter([](const QString &) {}); // the operator gives up on every question
    m_window = test::openLoadedWindow();
}

void TestEditSaveFaults::cleanupTestCase() {
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    m_ui.reset();
    m_demo.reset();
}

void TestEditSaveFaults::cleanup() {
    ado::FaultHook::disarm();
}

void TestEditSaveFaults::type(int index, const QString &text) {
    field(index)->setFocus();
    field(index)->selectAll();
    QTest::keyClick(field(index), Qt::Key_Delete);
    QTest::keyClicks(field(index), text);
}

void TestEditSaveFaults::pressSave() {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), Qt::Key_F3);
}

QString TestEditSaveFaults::column(const QString &name) {
    return m_demo
        ->scalar(QStringLiteral("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                     .arg(name, sql::textLiteral(kCode.rightJustified(4, QLatin1Char(' ')))))
        .toString()
        .trimmed();
}

void TestEditSaveFaults::faultAtEveryOperationOfAnEdit_data() {
    QTest::addColumn<ado::FaultPoint>("point");
    QTest::newRow("statement") << ado::FaultPoint::Execute;
    QTest::newRow("fetch") << ado::FaultPoint::Fetch;
    QTest::newRow("commit") << ado::FaultPoint::Commit;
}

void TestEditSaveFaults::faultAtEveryOperationOfAnEdit() {
    QFETCH(ado::FaultPoint, point);
    int storedThenFailed = 0;
    bool pastTheEnd = false;
    for (int nth = 1; nth <= 200 && !pastTheEnd; ++nth) {
        const QString step = QStringLiteral("operation %1").arg(nth);
        test::enterCode(m_window.get(), kCode);
        const QString cargo = QStringLiteral("Cargo %1-%2").arg(int(point)).arg(nth);
        const QString telefono = QStringLiteral("555-%1").arg(nth);
        type(2, cargo);
        type(6, telefono);
        QStringList typed;
        for (int i = 0; i <= 10; ++i)
            typed << field(i)->text();
        const QString cargoBefore = column("Cargo");
        const QString telefonoBefore = column("Telefono");

        ado::FaultHook::arm(point, nth, ado::Fault{ado::FaultKind::NativeError, 8152, "los datos no caben"});
        pressSave();
        pastTheEnd = ado::FaultHook::pending();
        ado::FaultHook::disarm();

        const bool stored = column("Cargo") == cargo;
        QCOMPARE(column("Telefono"), stored ? telefono : telefonoBefore); // the whole edit or none
        if (!stored)
            QCOMPARE(column("Cargo"), cargoBefore);
        if (m_window->bError) {
            storedThenFailed += stored ? 1 : 0;
            for (int i = 0; i <= 10; ++i)
                QVERIFY2(field(i)->text() == typed[i], qPrintable(step));
            // Grabar again: the window's own save, if it got through, is no other's change.
            m_ui->clearCalls();
            pressSave();
            QVERIFY2(!toldOfAnotherWorkstation(*m_ui), qPrintable(step));
            QVERIFY2(!m_window->bError, qPrintable(step));
            QCOMPARE(column("Cargo"), cargo);
            QCOMPARE(column("Telefono"), telefono);
        } else if (field(1)->isEnabled()) {
            // Stored, but going back to code entry failed: the operator was told, and
            // Cancelar goes back.
            QVERIFY2(stored && !m_ui->messages().isEmpty(), qPrintable(step));
            m_window->UtilKov1_Comando("CANCELAR");
        }
        QVERIFY2(!field(1)->isEnabled(), qPrintable(step)); // back at code entry
        m_ui->clearCalls();
    }
    QVERIFY2(pastTheEnd, "the walk did not reach the end of the save");
    qInfo("%d passes stored the edit and failed after it", storedThenFailed);
}

QTEST_MAIN(TestEditSaveFaults)
#include "TestEditSaveFaults.moc"
