/*
 * Drives the private server through an external tool, one command per call, on a state folder
 * inside the object's temporary directory; start also loads the connection details the tool writes
 * to server.env, which server() and endSessionsOf need.
 */
#include "PrivatePgServer.h"

#include "platform/sqldialect/TextLiteral.h"

#include <QProcess>

namespace {

const QString kTool = QStringLiteral(VTA_SOURCE_DIR "/tools/pg-test-server");

} // namespace

// m_folder is declared before m_state, so it already exists when the state path is built from it.
PrivatePgServer::PrivatePgServer()
    : m_state(m_folder.filePath(QStringLiteral("server"))) {}

PrivatePgServer::~PrivatePgServer() {
    // Best effort: no reason is kept and a failed stop is ignored.
    run(QStringLiteral("stop"), nullptr);
}

bool PrivatePgServer::start(QString *why) {
    return run(QStringLiteral("start"), why) && m_server.load(why, envFile());
}

bool PrivatePgServer::pause(QString *why) {
    return run(QStringLiteral("pause"), why);
}

bool PrivatePgServer::halt(QString *why) {
    return run(QStringLiteral("halt"), why);
}

bool PrivatePgServer::resume(QString *why) {
    return run(QStringLiteral("resume"), why);
}

int PrivatePgServer::endSessionsOf(const QString &database) const {
    const QStringList ended = m_server.query(
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = %1 "
                       "AND pid <> pg_backend_pid()")
            .arg(vta::sql::textLiteral(database.toLower())));
    // pg_terminate_backend gives one boolean per matched process, read as "t" when ended; the
    // query skips its own session.
    return int(ended.count(QStringLiteral("t")));
}

bool PrivatePgServer::run(const QString &command, QString *why) const {
    QProcess tool;
    tool.start(kTool, {command, m_state});
    // A two-minute timeout, a crash or a nonzero exit all fail, with the tool's standard error as
    // the reason.
    if (tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return true;
    if (why)
        *why = command + QStringLiteral(": ") + QString::fromUtf8(tool.readAllStandardError());
    return false;
}
