/*
 * Keeps a per-thread chain of live handovers: the constructor makes itself current and remembers
 * the outer one, and the destructor restores it, so offer and take always use the innermost. Kept
 * sessions sit in a list with their login keys until take hands one out or the handover is
 * destroyed.
 */
#include "platform/ado/SessionHandover.h"

namespace vta::ado {

namespace {

// thread_local, so a handover on one thread never receives or hands out sessions of another.
thread_local SessionHandover *current = nullptr;

} // namespace

SessionHandover::SessionHandover()
    : m_outer(current) {
    current = this;
}

SessionHandover::~SessionHandover() {
    current = m_outer;
    // m_left goes with this object: the sessions nobody took log out here.
}

QString SessionHandover::loginKey(const QString &server, const QString &database, const QString &user,
                                  const QString &password, const QString &applicationName) {
    // The fields are joined by a character no name or password of the suite holds.
    const QChar separator(0x1f);
    // Server and database are trimmed and upper-cased so differences of case or blanks give one
    // key; user, password and application name must match exactly.
    return QStringList{server.trimmed().toUpper(), database.trimmed().toUpper(), user, password,
                       applicationName}
        .join(separator);
}

std::unique_ptr<SessionBackend> SessionHandover::take(const QString &key) {
    if (!current)
        return nullptr;
    std::vector<Left> &left = current->m_left;
    for (auto it = left.begin(); it != left.end(); ++it) {
        if (it->key == key) {
            std::unique_ptr<SessionBackend> session = std::move(it->session);
            // Only the first session with that key is removed, so two left for one login serve two
            // later connections.
            left.erase(it);
            return session;
        }
    }
    return nullptr;
}

bool SessionHandover::servesAsItIs(const QString &key, const SessionBackend &session) {
    // Field 1 of the key is the database as loginKey upper-cased it, compared without case to
    // where the session is now.
    const QString database = key.section(QChar(0x1f), 1, 1);
    return session.transactionCount() == 0 && !session.linkLost() &&
           session.databaseName().compare(database, Qt::CaseInsensitive) == 0;
}

void SessionHandover::offer(const QString &key, std::unique_ptr<SessionBackend> &session) {
    if (!current || !session || !servesAsItIs(key, *session))
        return;
    // The caller's pointer is emptied only here; when the session is refused, the caller still
    // holds it and drops it.
    current->m_left.push_back({key, std::move(session)});
}

} // namespace vta::ado
