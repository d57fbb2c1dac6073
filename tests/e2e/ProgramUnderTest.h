#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class ScreenOperator;

// The program as built (V_TA_Tecnicos), started on a company folder as the operator's
// desktop starts it: on a private X display, or offscreen when no display is given. It is
// ended with the test if it is still running then.
class ProgramUnderTest {
public:
    ProgramUnderTest();
    ~ProgramUnderTest();

    // Another copy of the built executable to start, as one laid out elsewhere.
    void setProgram(const QString &path) { m_program = path; }

    // `extra` adds or replaces environment variables ("NAME=value").
    bool start(const QString &appFolder, const QString &display, const QStringList &arguments,
               const QStringList &extra, QString *why);
    // Waits for the program to end by itself; its exit code, or false with the reason.
    bool waitForExit(int *exitCode, QString *why);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Whether it has ended by now (noticed without an event loop).
    bool hasEnded() { return m_process.waitForFinished(0) || !isRunning(); }
    qint64 processId() const { return m_process.processId(); }
    // "running", or how it ended, for a failure's message.
    QString state();
    // Everything the program wrote on its standard output and error so far.
    QString output();
    // After a failed test: a picture of what the operator saw, saved as `pictureName` in the
    // current folder, and the program's state and output in the test's log.
    void reportFailure(const ScreenOperator &screen, const QString &pictureName);

private:
    QString m_program;
    QProcess m_process;
    QString m_output;
};
