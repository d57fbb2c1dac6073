#pragma once

#include "ServerEnv.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QString>

namespace vta::bench {

// A private PostgreSQL server on the loopback for one benchmark run, started by the test-server
// helper in a folder of its own and stopped when the object goes.
class PrivateServer {
public:
    explicit PrivateServer(const QString &name)
        : m_state(QStringLiteral("/tmp/vta-bench-%1-%2").arg(name).arg(QCoreApplication::applicationPid())) {
        QProcess::execute(tool(), {QStringLiteral("start"), m_state});
        m_env = readEnv(envFile());
    }
    ~PrivateServer() { QProcess::execute(tool(), {QStringLiteral("stop"), m_state}); }
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    bool started() const { return !value(QStringLiteral("port")).isEmpty(); }
    // host, port, superuser, password ... as server.env holds them.
    QString value(const QString &key) const { return m_env.value(key); }
    QString envFile() const { return m_state + QStringLiteral("/server.env"); }

private:
    static QString tool() { return QStringLiteral(VTA_SOURCE_DIR "/tools/pg-test-server"); }

    QString m_state;
    QHash<QString, QString> m_env;
};

} // namespace vta::bench
