#pragma once

#include "platform/ado/SessionBackend.h"

#include <QString>

#include <memory>
#include <vector>

namespace vta::ado {

// While one is alive, a connection closed in good order (no transaction open, the link not
// lost, still in the database it logged into) leaves its server session behind, and the
// next connection opened to the same server, database and login takes it instead of
// logging in again. What no connection took is closed when the handover ends.
//
// Meant for a few lines of work that close and reopen the same target on purpose, such as
// a terminal reached by a check and then sent a row: the check still logs in every time,
// the copy that follows it does not. The session comes as the closed connection left it
// (its temporary tables too), so a handover suits work that leaves nothing behind. A
// handover opened inside another one takes what is closed until it ends.
class SessionHandover {
public:
    SessionHandover();
    ~SessionHandover();
    SessionHandover(const SessionHandover &) = delete;
    SessionHandover &operator=(const SessionHandover &) = delete;

    // The key of a login: the server as named, the database, the user, the password and
    // the application's name.
    static QString loginKey(const QString &server, const QString &database, const QString &user,
                            const QString &password, const QString &applicationName);

    // Whether a session can serve another connection of this login as it is: no transaction
    // open, the link not lost, still in the database it logged into.
    static bool servesAsItIs(const QString &key, const SessionBackend &session);

    // Takes a session left for this login; nothing when none is, or no handover is alive.
    static std::unique_ptr<SessionBackend> take(const QString &key);
    // Keeps the session of a connection being closed, when a handover is alive and the
    // session can serve another connection as it is; otherwise leaves it to be dropped.
    static void offer(const QString &key, std::unique_ptr<SessionBackend> &session);

private:
    struct Left {
        QString key;
        std::unique_ptr<SessionBackend> session;
    };
    std::vector<Left> m_left;
    SessionHandover *m_outer;
};

} // namespace vta::ado
