/*
 * Drives a workstation program as a child process over its standard input and output. Each command
 * goes out as one UTF-8 line, and the reply is read line by line until "ok". The program runs
 * offscreen, with VTA_APP_DIR set to the company folder and the login line as its only argument.
 * If it ends or stays silent, the reply is left unanswered, carrying standard error and the lines
 * read so far.
 */
#include "WorkstationProcess.h"

#include <QProcessEnvironment>

namespace {

// Each wait for new output may take this long, so a slow save still gets its reply.
constexpr int kReplyTimeoutMs = 120000;

} // namespace

bool WorkstationProcess::Reply::told(const QString &text) const {
    for (const QString &message : messages) {
        // Case-insensitive substring match, so a fragment of the "title|text" line is enough.
        if (message.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

WorkstationProcess::~WorkstationProcess() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the window to close as the operator would; it is killed only if it has not ended within
    // 30 s.
    m_process.write("quit\n");
    if (!m_process.waitForFinished(30000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

WorkstationProcess::Reply WorkstationProcess::start(const QString &program, const QString &folder,
                                                    const QString &login) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VTA_APP_DIR"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, {login});
    if (!m_process.waitForStarted(30000)) {
        Reply reply;
        reply.whatHappened = m_process.errorString();
        return reply;
    }
    return readReply();
}

WorkstationProcess::Reply WorkstationProcess::send(const QString &command) {
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    return readReply();
}

void WorkstationProcess::post(const QString &command) {
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    // Nothing is read here, so a later readReply would first meet this command's reply lines.
    m_process.waitForBytesWritten(30000);
}

void WorkstationProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(30000);
}

WorkstationProcess::Reply WorkstationProcess::readReply() {
    Reply reply;
    QStringList lines;
    while (true) {
        while (!m_process.canReadLine()) {
            // Buffered lines are still read after the program ends; only an empty buffer with a
            // stopped or silent program ends the reply unanswered.
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(kReplyTimeoutMs)) {
                reply.whatHappened = QString::fromUtf8(m_process.readAllStandardError()) +
                                     QStringLiteral("\nread: ") + lines.join(QLatin1Char('\n'));
                return reply;
            }
        }
        const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
        lines << line;
        if (line == QLatin1String("ok")) {
            reply.answered = true;
            return reply;
        }
        if (line.startsWith(QLatin1String("message ")))
            reply.messages << line.mid(8).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        else if (line.startsWith(QLatin1String("value ")))
            reply.value = line.mid(6);
    }
}
