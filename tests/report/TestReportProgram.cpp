// The report program as the technicians' program starts it: through MenuExes, with the
// session in its environment. It logs in with the password while its command line, which
// every user of the workstation can read, holds none; and where it is missing, the
// operator is told so.
#include "app/DemoSession.h"

#include "app/ParameterChannel.h"
#include "app/SiblingPrograms.h"
#include "common/RecordingUi.h"
#include "platform/ui/QtUiServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using namespace vta;
using vta::test::RecordingUi;
using vta::test::UiCall;

namespace {

// The scripted answers of RecordingUi, but programs really started.
class StartingUi : public RecordingUi {
public:
    qint64 startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                        const QStringList &environment) override {
        RecordingUi::startProgram(program, arguments, workingFolder, environment);
        return ui::QtUiServices().startProgram(program, arguments, workingFolder, environment);
    }
};

QByteArray procFile(qint64 pid, const char *name) {
    QFile file(QString("/proc/%1/%2").arg(pid).arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Ends a started program that is still running when the test leaves (it failed).
struct StrayProcess {
    qint64 pid = 0;
    ~StrayProcess() {
        if (pid > 0 && QFile::exists(QString("/proc/%1").arg(pid)))
            ::kill(pid_t(pid), SIGKILL);
    }
};

} // namespace

class TestReportProgram : public QObject {
    Q_OBJECT

private slots:
    void reportLogsInWithoutThePasswordOnItsCommandLine();
    void missingReportProgramIsToldAsNotImplemented();
};

void TestReportProgram::reportLogsInWithoutThePasswordOnItsCommandLine() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    {
        RecordingUi ui;
        demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");
        VTA_VERIFY_UI(ui);
    }
    // The program in the application folder, where MenuExes looks first.
    const QString program = demo.folder() + "/rp_tecnicos";
    QVERIFY(QFile::copy(VTA_REPORT_PROGRAM, program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    const QString pdf = demo.folder() + "/lista.pdf";
    qputenv("VTA_REPORT_PDF", pdf.toUtf8());
    qputenv("VTA_APP_DIR", demo.folder().toUtf8());

    StartingUi ui;
    StrayProcess started;
    app::MenuExes("shell:rp_tecnicos", QString(), started.pid);
    QVERIFY(started.pid > 0);
    // Read while it starts: the line it was started with.
    const QByteArray cmdline = procFile(started.pid, "cmdline");
    QVERIFY2(cmdline.contains("@usuario=supervisor"), cmdline.constData());
    QVERIFY2(!cmdline.contains("super2026"), cmdline.constData());
    QVERIFY(!cmdline.contains("@Password"));
    QVERIFY(!qEnvironmentVariableIsSet(app::kSessionLineVariable));

    // It logged in as supervisor with the password: a wrong or missing one would have left
    // it at the login, writing nothing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 60000);
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QString("/proc/%1/cmdline").arg(started.pid)) ||
                                 procFile(started.pid, "cmdline").isEmpty(),
                             20000);
    // Its entry in the access log, under the user it was handed, closed when it ended.
    const auto entries =
        demo.rows("SELECT NombreUsuario, EGRESO FROM Control_Acceso WHERE Formulario = 'RP_TECNICOS'");
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().value(0).toString().trimmed(), QString("supervisor"));
    QVERIFY(!entries.first().value(1).isNull());
    VTA_VERIFY_UI(ui);
}

void TestReportProgram::missingReportProgramIsToldAsNotImplemented() {
    DemoSession demo;
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    StartingUi ui;
    demo.start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");
    // Neither in the application folder nor beside this program.
    QVERIFY(!QFile::exists(demo.folder() + "/rp_tecnicos"));
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/rp_tecnicos"));
    ui.expectMessage(answer::Ok, "Opcion no Implementada!\nComuniquese con su proveedor de sistemas",
                     "Atención");
    qint64 pid = 99;
    app::MenuExes("shell:rp_tecnicos", QString(), pid);
    QCOMPARE(pid, qint64(0));
    QCOMPARE(ui.lastMessage().icon(), int(ui::mb::Critical));
    QCOMPARE(ui.calls(UiCall::Kind::StartProgram).value(0).text, demo.folder() + "/rp_tecnicos");
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestReportProgram)
#include "TestReportProgram.moc"
