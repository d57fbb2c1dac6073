// Saving through the window while the company's server really fails: the program's session
// ended on the server just before the operator presses Grabar, or the server stopped (the
// operator, asked, retries until it is back, or closes the program). The database holds
// the whole record or nothing of it, the operator is told, a failed save keeps the input on
// screen and the next Grabar stores it. On a PostgreSQL server of the test's own, which it
// stops and starts.

#include "PrivatePgServer.h"
#include "app/DemoSession.h"
#include "technicians/WindowOnDemo.h"

#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;

namespace {

enum class RealFault { SessionEnded, ServerStopped };
// What the operator answers when the program says it lost the database.
enum class Operator { Retries, ClosesTheProgram };

// The operator in front of the window: closes whatever is asked, except that the question
// about a lost connection first lets the test act (start the server again) and then gets
// the answers scripted for it.
class OperatorAtTheWindow : public test::RecordingUi {
public:
    std::function<void(int ask)> onConnectionLost;

    int messageBox(const QString &text, int flags, const QString &title) override {
        if (text.contains(QLatin1String("Se perdio la conexion")) && onConnectionLost)
            onConnectionLost(++m_asks);
        return RecordingUi::messageBox(text, flags, title);
    }

private:
    int m_asks = 0;
};

} // namespace

Q_DECLARE_METATYPE(RealFault)
Q_DECLARE_METATYPE(Operator)

class TestSaveRealFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveThroughARealFault_data();
    void saveThroughARealFault();

private:
    QLineEdit *field(int index) const { return test::txtfield(m_window.get(), index); }
    void type(int index, const QString &text);
    void pressSave();
    QString column(const QString &name, const QString &code);

    PrivatePgServer m_server;
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<OperatorAtTheWindow> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
};

void TestSaveRealFaults::initTestCase() {
    QString why;
    QVERIFY2(m_server.start(&why), qPrintable(why));
    // The demo company's helpers make it on the server VTA_PGTEST_ENV names.
    qputenv("VTA_PGTEST_ENV", m_server.envFile().toLocal8Bit());
}

void TestSaveRealFaults::init() {
    m_demo = std::make_unique<DemoSession>(DemoSession::Engine::Postgres, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_demo->start(test::kOperatorLogin);
    QVERIFY(m_demo->exits.isEmpty());
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<OperatorAtTheWindow>();
    m_ui->setFailureReporter([](const QString &) {}); // the operator closes whatever is asked
    m_window = test::openLoadedWindow();
}

void TestSaveRealFaults::cleanup() {
    QString why;
    m_server.resume(&why); // a test that failed half way leaves the server running again
    if (m_window)
        m_window->closeUnasked();
    m_window.reset();
    m_ui.reset();
    m_demo.reset();
}

void TestSaveRealFaults::type(int index, const QString &text) {
    field(index)->setFocus();
    field(index)->selectAll();
    QTest::keyClick(field(index), Qt::Key_Delete);
    QTest::keyClicks(field(index), text);
}

void TestSaveRealFaults::pressSave() {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), Qt::Key_F3);
}

QString TestSaveRealFaults::column(const QString &name, const QString &code) {
    const Variant value =
        m_demo->scalar(QStringLiteral("SELECT %1 FROM V_TA_TECNICOS WHERE IdTecnico = %2")
                           .arg(name, sql::textLiteral(code.rightJustified(4, QLatin1Char(' ')))));
    return value.isNull() ? QStringLiteral("<null>") : value.toString().trimmed();
}

void TestSaveRealFaults::saveThroughARealFault_data() {
    QTest::addColumn<RealFault>("fault");
    QTest::addColumn<Operator>("answer");
    QTest::addColumn<QString>("code"); // 31 is new, 3 exists
    QTest::newRow("session ended, a new technician") << RealFault::SessionEnded << Operator::Retries << "31";
    QTest::newRow("session ended, an edit") << RealFault::SessionEnded << Operator::Retries << "3";
    QTest::newRow("server stopped and back, a new technician")
        << RealFault::ServerStopped << Operator::Retries << "31";
    QTest::newRow("server stopped and back, an edit") << RealFault::ServerStopped << Operator::Retries << "3";
    QTest::newRow("server stopped, the operator closes")
        << RealFault::ServerStopped << Operator::ClosesTheProgram << "3";
}

void TestSaveRealFaults::saveThroughARealFault() {
    QFETCH(RealFault, fault);
    QFETCH(Operator, answer);
    QFETCH(QString, code);
    const QString nombreBefore = column("Nombre", code);
    const QString cargoBefore = column("Cargo", code);
    const QString telefonoBefore = column("Telefono", code);
    test::enterCode(m_window.get(), code);
    QVERIFY(field(1)->isEnabled());
    type(1, "Paz, Ana");
    type(2, "Jefe de taller");
    type(6, "4444-5555");
    QStringList typed;
    for (int i = 0; i <= 10; ++i)
        typed << field(i)->text();

    QString why;
    if (fault == RealFault::SessionEnded) {
        QVERIFY(m_server.endSessionsOf("DEMO") > 0);
    } else {
        QVERIFY2(m_server.pause(&why), qPrintable(why));
        if (answer == Operator::Retries) {
            // Asked, the operator first retries at once, then waits for the server to be
            // back and retries again.
            m_ui->expectMessage(answer::Yes, "Se perdio la conexion");
            m_ui->expectMessage(answer::Yes, "Se perdio la conexion");
            m_ui->onConnectionLost = [this](int ask) {
                QString failure;
                if (ask == 2)
                    QVERIFY2(m_server.resume(&failure), qPrintable(failure));
            };
        }
    }
    pressSave();
    const bool failed = m_window->bError;
    const QList<test::UiCall> told = m_ui->calls();
    QVERIFY2(m_server.resume(&why), qPrintable(why));

    // All or nothing: the whole record as typed, or the row as it was.
    const bool stored = column("Cargo", code) == "Jefe de taller";
    if (stored) {
        QCOMPARE(column("Nombre", code), QString("Paz, Ana"));
        QCOMPARE(column("Telefono", code), QString("4444-5555"));
    } else {
        QCOMPARE(column("Nombre", code), nombreBefore);
        QCOMPARE(column("Cargo", code), cargoBefore);
        QCOMPARE(column("Telefono", code), telefonoBefore);
    }
    if (fault == RealFault::ServerStopped) {
        QVERIFY2(!told.isEmpty(), "the lost server went unsaid");
        if (answer == Operator::ClosesTheProgram) {
            QVERIFY(!stored);
            QCOMPARE(m_demo->exits.size(), 1); // the program ends there, as the operator chose
            return;
        }
        QVERIFY2(stored, qPrintable(told.value(told.size() - 1).text));
    }
    QVERIFY(m_demo->exits.isEmpty());
    QCOMPARE(failed, !stored);
    if (failed) {
        QVERIFY2(!told.isEmpty(), "a save that failed said nothing");
        // The input is still on screen and the window takes the next Grabar, which stores it.
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(field(i)->text(), typed[i]);
        QVERIFY(field(1)->isEnabled());
        m_ui->clearCalls();
        pressSave();
        QVERIFY2(!m_window->bError, qPrintable(m_ui->calls().value(0).text));
        QCOMPARE(column("Cargo", code), QString("Jefe de taller"));
        QCOMPARE(column("Nombre", code), QString("Paz, Ana"));
        QCOMPARE(column("Telefono", code), QString("4444-5555"));
    }
    // Back at code entry, the window works on: the technician loads as stored.
    QCOMPARE(field(1)->isEnabled(), false);
    m_ui->clearCalls();
    test::enterCode(m_window.get(), code);
    QCOMPARE(field(2)->text(), QString("Jefe de taller"));
    QCOMPARE(field(1)->text(), QString("Paz, Ana"));
}

QTEST_MAIN(TestSaveRealFaults)
#include "TestSaveRealFaults.moc"
