#pragma once

#include "platform/ado/SessionBackend.h"

#include <QString>

#include <chrono>
#include <memory>

namespace vta::ado {

// Server sessions kept open between calls, for work that logs in to the same servers again
// and again: the deliveries of a save to every terminal, save after save. A login costs a
// server more than the few statements a delivery sends.
//
// While a Scope is alive on a thread, a connection closed there in good order (no transaction
// open, the link not lost, still in the database it logged into) leaves its session in a
// store the whole process shares, and a connection opened there with the same login takes a
// kept session instead of logging in, once that session has answered a short check. A kept
// session serves one connection at a time. What waited longer than the idle limit (a
// minute) is logged out instead of used: a link quiet for long is the one most likely to
// have been cut somewhere on the way. Sessions of an embedded file are never kept: opening
// one costs nothing, and a file replaced meanwhile must be the one written.
class KeptSessions {
public:
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        bool m_outer;
    };

    // Whether a Scope is alive on this thread.
    static bool active();

    // A kept session of this login that still answers; nothing otherwise. Only within a Scope.
    static std::unique_ptr<SessionBackend> take(const QString &loginKey);
    // Keeps the session of a connection being closed within a Scope when it can serve
    // another connection as it is; otherwise leaves it to be dropped.
    static void offer(const QString &loginKey, std::unique_ptr<SessionBackend> &session);

    // Logs out what waited longer than the idle limit; everything, with dropAll.
    static void dropIdle();
    static void dropAll();
    static int count();

    static std::chrono::milliseconds idleLimit();
    static void setIdleLimit(std::chrono::milliseconds limit);
    // Off: nothing is kept, every connection logs in (the benchmark's comparison).
    static void setEnabled(bool enabled);
};

} // namespace vta::ado
