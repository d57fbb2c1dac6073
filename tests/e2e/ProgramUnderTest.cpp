/*
 * Runs the built program as a child process for end-to-end tests and collects what it prints.
 * start() prepares the environment and signal dispositions before launching it. waitForExit(),
 * state() and hasEnded() check the process without an event loop, and output() accumulates
 * everything read so far in m_output. reportFailure() combines a screenshot with state() and
 * output() for the test log, and a program still running when the object is destroyed is killed.
 */
#include "ProgramUnderTest.h"

#include "Deadline.h"
#include "ScreenOperator.h"

#include <QDir>

#include <csignal>

ProgramUnderTest::ProgramUnderTest()
    : m_program(QStringLiteral(VTA_PROGRAM_PATH)) {}

ProgramUnderTest::~ProgramUnderTest() {
    if (!isRunning())
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

bool ProgramUnderTest::start(const QString &appFolder, const QString &display, const QStringList &arguments,
                             const QStringList &extra, QString *why) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VTA_APP_DIR"), appFolder);
    // Removed from the inherited environment; a test that wants it passes it through extra, which
    // is applied afterwards.
    environment.remove(QStringLiteral("VTA_EXIT_AFTER_LOAD"));
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    for (const QString &variable : extra)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A test run started in the background inherits some signals ignored: the program gets
    // the dispositions a desktop gives it.
    m_process.setChildProcessModifier([] {
        for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT})
            std::signal(signalNumber, SIG_DFL);
    });
    m_process.start(m_program, arguments);
    if (!m_process.waitForStarted(kPatientWaitMs)) {
        *why = QStringLiteral("No se pudo iniciar el programa: ") + m_process.errorString();
        return false;
    }
    return true;
}

bool ProgramUnderTest::waitForExit(int *exitCode, QString *why) {
    // A program that has already ended skips the wait, and exitCode is written only after a normal
    // exit.
    if (isRunning() && !m_process.waitForFinished(kPatientWaitMs)) {
        *why = QStringLiteral("El programa no terminó a tiempo. Salida: ") + output();
        return false;
    }
    if (m_process.exitStatus() != QProcess::NormalExit) {
        *why = QStringLiteral("El programa terminó de forma anormal. Salida: ") + output();
        return false;
    }
    *exitCode = m_process.exitCode();
    return true;
}

QString ProgramUnderTest::output() {
    // Nothing reads the pipe while the test waits on the screen: take what is there now.
    if (isRunning())
        m_process.waitForReadyRead(100);
    // readAll drains the pipe, so the text is kept in m_output and each call returns all output so
    // far.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

QString ProgramUnderTest::state() {
    // Without an event loop an ended program is only noticed when asked.
    m_process.waitForFinished(500);
    if (isRunning())
        return QStringLiteral("en marcha");
    return m_process.exitStatus() == QProcess::NormalExit
               ? QStringLiteral("terminado con el código %1").arg(m_process.exitCode())
               : QStringLiteral("terminado de forma anormal (%1)").arg(m_process.errorString());
}

void ProgramUnderTest::reportFailure(const ScreenOperator &screen, const QString &pictureName) {
    const QString picture = QDir::current().absoluteFilePath(pictureName);
    screen.screenshot(picture);
    qWarning("Pantalla: %s\nPrograma %s; su salida:\n%s", qPrintable(picture), qPrintable(state()),
             qPrintable(output()));
}
