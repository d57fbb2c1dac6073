// The program's load walked with a fault at each of its database operations in turn (the
// Nth connect, statement or fetch fails as a lost connection or as a server error): the
// program either ends or goes on with a usable window, never crashes, and the access log
// holds a whole entry of the run or none. Built once for the demo company's SQLite files
// and once for the PostgreSQL test server.

#include "app/DemoSession.h"

#include "app/Configuration.h"
#include "app/Dll_Display.h"
#include "app/ProgramExit.h"
#include "app/Session.h"
#include "app/StatisticsSession.h"
#include "common/RecordingUi.h"
#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "platform/ado/FaultHook.h"
#include "technicians/ControlArray.h"
#include "technicians/WindowOnDemo.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

using namespace vta;
using vta::technicians::frmTa_Tecnicos;

namespace {

// Thrown by the program's exit while a load runs: the real program ends there.
struct ProgramEnded {
    int code = 0;
};

// Each pass starts from a program that has not connected yet.
void forgetTheSession() {
    data::DB_Dll &db = data::mainDb();
    if (db.gCnn.State() != ado::objectstate::Closed)
        db.gCnn.Close();
    db.gOpenFlag = false;
    app::releaseDbEstadisticas();
    app::releaseSharedBanner();
    app::resetSession();
    app::resetConfiguracion();
}

} // namespace

Q_DECLARE_METATYPE(ado::FaultPoint)
Q_DECLARE_METATYPE(ado::FaultKind)

class TestStartUpFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void faultAtEveryOperationOfTheLoad_data();
    void faultAtEveryOperationOfTheLoad();

private:
    std::unique_ptr<DemoSession> m_demo;
};

void TestStartUpFaults::initTestCase() {
    m_demo = std::make_unique<DemoSession>(test::kWindowEngine, DemoSession::Targets::Created);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
}

void TestStartUpFaults::cleanupTestCase() {
    m_demo.reset();
}

void TestStartUpFaults::cleanup() {
    ado::FaultHook::disarm();
}

void TestStartUpFaults::faultAtEveryOperationOfTheLoad_data() {
    QTest::addColumn<ado::FaultPoint>("point");
    QTest::addColumn<ado::FaultKind>("kind");
    const std::pair<const char *, ado::FaultPoint> points[] = {{"connect", ado::FaultPoint::Connect},
                                                               {"statement", ado::FaultPoint::Execute},
                                                               {"fetch", ado::FaultPoint::Fetch},
                                                               {"commit", ado::FaultPoint::Commit}};
    const std::pair<const char *, ado::FaultKind> kinds[] = {
        {"connection lost", ado::FaultKind::ConnectionLost},
        {"timeout", ado::FaultKind::Timeout},
        {"server error", ado::FaultKind::NativeError}};
    for (const auto &[pointName, point] : points) {
        for (const auto &[kindName, kind] : kinds)
            QTest::addRow("%s, %s", pointName, kindName) << point << kind;
    }
}

void TestStartUpFaults::faultAtEveryOperationOfTheLoad() {
    QFETCH(ado::FaultPoint, point);
    QFETCH(ado::FaultKind, kind);
    int ended = 0;
    int wentOn = 0;
    bool pastTheEnd = false;
    for (int nth = 1; nth <= 200 && !pastTheEnd; ++nth) {
        const QString step = QStringLiteral("operation %1").arg(nth);
        const qint64 entriesBefore = m_demo->scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong();
        const qint64 lastBefore = m_demo->scalar("SELECT MAX(ID) FROM Control_Acceso").toLongLong();
        forgetTheSession();
        test::RecordingUi ui;
        ui.setFailureReporter([](const QString &) {}); // the operator closes whatever is asked
        const app::ProgramExitHandler previous =
            app::setProgramExitHandler([](int code) { throw ProgramEnded{code}; });
        ado::FaultHook::arm(point, nth, ado::Fault{kind, 8152, QStringLiteral("los datos no caben")});
        auto window = std::make_unique<frmTa_Tecnicos>();
        bool programEnded = false;
        try {
            window->Form_Load();
            window->show();
            QCoreApplication::processEvents();
        } catch (const ProgramEnded &) {
            programEnded = true;
        }
        pastTheEnd = ado::FaultHook::pending();
        ado::FaultHook::disarm();
        const qint32 idAcceso = app::session().gIdAcceso;

        if (programEnded) {
            ++ended;
            // Nobody is left wondering why the program went away.
            QVERIFY2(!ui.calls().isEmpty(), qPrintable(step + ": the program ended without a word"));
            app::setProgramExitHandler(previous);
        } else {
            ++wentOn;
            // A usable window: code entry open, the toolbar answers.
            auto *code =
                qobject_cast<QLineEdit *>(technicians::findArrayElement(window.get(), "txtfields", 0));
            QVERIFY2(code && code->isEnabled(), qPrintable(step));
            QVERIFY2(window->isVisible(), qPrintable(step));
            window->close(); // the exit is stamped on the entry, if there is one
            app::setProgramExitHandler(previous);
        }
        window.reset();

        // The access log: a whole entry of this run, with its exit, or none at all.
        const qint64 added =
            m_demo->scalar("SELECT COUNT(*) FROM Control_Acceso").toLongLong() - entriesBefore;
        QVERIFY2(added == 0 || added == 1, qPrintable(step));
        const qint64 incomplete =
            m_demo
                ->scalar(
                    QStringLiteral("SELECT COUNT(*) FROM Control_Acceso WHERE ID > %1 AND (Maquina IS NULL "
                                   "OR Usuario IS NULL OR Formulario IS NULL OR Ingreso IS NULL OR "
                                   "NombreUsuario IS NULL)")
                        .arg(lastBefore))
                .toLongLong();
        QVERIFY2(incomplete == 0, qPrintable(step));
        if (added == 1) {
            QVERIFY2(!programEnded, qPrintable(step));
            QCOMPARE(m_demo->scalar("SELECT MAX(ID) FROM Control_Acceso").toLongLong(), qint64(idAcceso));
            QVERIFY2(
                !m_demo
                     ->scalar(QStringLiteral("SELECT EGRESO FROM Control_Acceso WHERE ID = %1").arg(idAcceso))
                     .isNull(),
                qPrintable(step + ": the entry has no exit"));
        }
    }
    QVERIFY2(pastTheEnd, "the walk did not reach the end of the load");
    QVERIFY(wentOn > 0);
    qInfo("%d passes ended the program, %d went on", ended, wentOn);
}

// The program reads its login from its command line, as the suite starts it: the
// application object gets the line after the test's own arguments.
int main(int argc, char *argv[]) {
    QByteArray login = test::kOperatorLogin.toUtf8();
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(login.data());
    int count = int(arguments.size());
    QApplication app(count, arguments.data());
    TestStartUpFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestStartUpFaults.moc"
