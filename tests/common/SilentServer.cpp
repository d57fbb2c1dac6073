#include "SilentServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// A connect that has not completed in this time has had its opening packet dropped: on the
// loopback a listener with room answers in microseconds.
constexpr int kDroppedAfterMs = 300;
// More than any listen queue of length 0 holds.
constexpr int kMostFillers = 16;

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

SilentServer::SilentServer(Kind kind) {
    // A queue of length 0 holds one pending connection; a long one holds every client.
    if (!listen(kind == Kind::NeverAccepts ? 0 : SOMAXCONN))
        return;
    if (kind == Kind::NeverAccepts && !fillBacklog())
        return;
    m_ready = true;
}

SilentServer::~SilentServer() {
    for (const int filler : std::as_const(m_fillers))
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

bool SilentServer::fail(const QString &what) {
    m_error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool SilentServer::listen(int backlog) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return fail(QStringLiteral("socket"));
    sockaddr_in address = loopback(0);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return fail(QStringLiteral("bind 127.0.0.1"));
    if (::listen(m_listener, backlog) != 0)
        return fail(QStringLiteral("listen"));
    socklen_t length = sizeof address;
    if (::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return fail(QStringLiteral("getsockname"));
    m_port = ntohs(address.sin_port);
    return true;
}

// Connects to the listener, never accepting, until an attempt is dropped: from then on the
// queue is full and every client's connect waits.
bool SilentServer::fillBacklog() {
    const sockaddr_in address = loopback(m_port);
    for (int attempt = 0; attempt < kMostFillers; ++attempt) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (client < 0)
            return fail(QStringLiteral("socket"));
        if (::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            m_fillers.append(client);
            continue;
        }
        if (errno != EINPROGRESS) {
            ::close(client);
            return fail(QStringLiteral("connect 127.0.0.1"));
        }
        pollfd wait{client, POLLOUT, 0};
        const int ready = ::poll(&wait, 1, kDroppedAfterMs);
        if (ready == 0) {
            ::close(client); // dropped: the queue is full
            return true;
        }
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &length);
        if (ready < 0 || error != 0) {
            errno = ready < 0 ? errno : error;
            ::close(client);
            return fail(QStringLiteral("connect 127.0.0.1"));
        }
        m_fillers.append(client);
    }
    m_error = QStringLiteral("the listen queue of 127.0.0.1:%1 never filled up").arg(m_port);
    return false;
}
