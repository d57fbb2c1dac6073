#include "platform/ado/KeptSessions.h"

#include "platform/ado/SessionHandover.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <vector>

namespace vta::ado {

namespace {

using Clock = std::chrono::steady_clock;

thread_local bool scoped = false;
std::atomic<bool> enabled{true};
std::atomic<qint64> idleMs{60000};

struct Kept {
    QString key;
    std::unique_ptr<SessionBackend> session;
    Clock::time_point since;
};

struct Store {
    QMutex mutex;
    std::vector<Kept> kept;
};

// Emptied before the application object goes, when made on its thread (the interface thread
// drops the idle ones before a call's workers start): a session outlives neither the
// program's end nor the engines' own state.
Store &store() {
    static Store *instance = [] {
        auto *made = new Store;
        if (QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine(KeptSessions::dropAll);
        return made;
    }();
    return *instance;
}

// Takes out of the store, under its lock, every session `leaves` picks; they are logged out
// (or used) by the caller, without the lock.
template <typename Picks> std::vector<Kept> takeOut(Picks leaves) {
    std::vector<Kept> out;
    Store &s = store();
    const QMutexLocker lock(&s.mutex);
    for (auto it = s.kept.begin(); it != s.kept.end();) {
        if (leaves(*it)) {
            out.push_back(std::move(*it));
            it = s.kept.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

std::vector<Kept> takeOutStale() {
    const Clock::time_point now = Clock::now();
    const std::chrono::milliseconds limit(idleMs.load());
    return takeOut([&](const Kept &kept) { return now - kept.since > limit; });
}

// A session answers a trivial statement over a link that still works.
bool answers(SessionBackend &session) {
    try {
        const BatchResult result = session.executeBatch(QStringLiteral("SELECT 1"));
        return result.errors.isEmpty() && !session.linkLost();
    } catch (...) {
        return false;
    }
}

} // namespace

KeptSessions::Scope::Scope()
    : m_outer(scoped) {
    scoped = true;
}

KeptSessions::Scope::~Scope() {
    scoped = m_outer;
}

bool KeptSessions::active() {
    return scoped && enabled;
}

std::unique_ptr<SessionBackend> KeptSessions::take(const QString &loginKey) {
    if (!active())
        return nullptr;
    (void)takeOutStale();
    for (;;) {
        bool first = true;
        std::vector<Kept> mine = takeOut([&](const Kept &kept) {
            const bool picked = first && kept.key == loginKey;
            first = first && !picked;
            return picked;
        });
        if (mine.empty())
            return nullptr;
        if (answers(*mine.front().session))
            return std::move(mine.front().session);
        // This one's link was cut (a server restarted): the next kept one, if any.
    }
}

void KeptSessions::offer(const QString &loginKey, std::unique_ptr<SessionBackend> &session) {
    if (!active() || !session || !session->worthKeeping() ||
        !SessionHandover::servesAsItIs(loginKey, *session))
        return;
    Store &s = store();
    const QMutexLocker lock(&s.mutex);
    s.kept.push_back({loginKey, std::move(session), Clock::now()});
}

void KeptSessions::dropIdle() {
    (void)takeOutStale();
}

void KeptSessions::dropAll() {
    (void)takeOut([](const Kept &) { return true; });
}

int KeptSessions::count() {
    Store &s = store();
    const QMutexLocker lock(&s.mutex);
    return int(s.kept.size());
}

std::chrono::milliseconds KeptSessions::idleLimit() {
    return std::chrono::milliseconds(idleMs.load());
}

void KeptSessions::setIdleLimit(std::chrono::milliseconds limit) {
    idleMs = limit.count();
}

void KeptSessions::setEnabled(bool on) {
    enabled = on;
    if (!on)
        dropAll();
}

} // namespace vta::ado
