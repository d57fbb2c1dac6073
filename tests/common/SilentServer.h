#pragma once

#include <QList>
#include <QString>

// A TCP endpoint on the loopback address that never lets a client log in, for the tests
// and benchmarks of what a program does with a server that does not answer. Started and
// ended by the test itself, so that no traffic leaves this machine.
class SilentServer {
public:
    enum class Kind {
        // Connections are completed by the system and then never read nor answered: the
        // client's greeting waits for ever.
        NeverAnswers,
        // The queue of pending connections is full, so the system drops every new attempt
        // and the client's connect itself waits until it gives up.
        NeverAccepts,
    };

    explicit SilentServer(Kind kind);
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    // False with errorString() when the endpoint could not be made as asked.
    bool isReady() const { return m_ready; }
    QString errorString() const { return m_error; }

    static QString host() { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }

private:
    bool listen(int backlog);
    bool fillBacklog();
    bool fail(const QString &what);

    int m_listener = -1;
    QList<int> m_fillers;
    quint16 m_port = 0;
    bool m_ready = false;
    QString m_error;
};
