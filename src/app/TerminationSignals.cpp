/*
 * Routes SIGTERM, SIGHUP and SIGINT to the Qt event loop through a self-pipe. The constructor
 * makes a non-blocking, close-on-exec pipe, watches its read end with a QSocketNotifier and
 * installs onTerminationSignal, saving each previous disposition. The handler writes the signal
 * number as one byte; wake drains the pipe and passes the last number to the stored handler. The
 * destructor restores the saved dispositions before closing both ends.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vta::app {

namespace {

// The order matches the m_previous array, which has three entries.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the signal handler, read by the event loop: only what a handler may touch.
int gWakeWriteEnd = -1;
volatile std::sig_atomic_t gSignalReceived = 0;

void onTerminationSignal(int signalNumber) {
    // gSignalReceived is never reset, so any later signal exits: SIGTERM (15) exits with 143.
    if (gSignalReceived != 0)
        ::_exit(128 + signalNumber);
    gSignalReceived = signalNumber;
    // write may change errno in the interrupted code, so it is saved and put back.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The write end is non-blocking, so a full pipe drops the byte instead of blocking the
    // handler.
    [[maybe_unused]] const ssize_t written = ::write(gWakeWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(Handler onSignal, QObject *parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignal)) {
    int ends[2];
    // Close-on-exec: the programs this one starts must not inherit the pipe.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    gWakeWriteEnd = ends[1];
    gSignalReceived = 0;
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::wake);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupted.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier)
        return;
    // Dispositions are restored before the write end is closed, so the handler never writes to a
    // closed descriptor.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    ::close(gWakeWriteEnd);
    gWakeWriteEnd = -1;
    ::close(m_readEnd);
}

void TerminationSignals::wake() {
    unsigned char byte = 0;
    int signalNumber = 0;
    // Drains until read fails on the empty non-blocking pipe; the last number read is the one
    // reported.
    while (::read(m_readEnd, &byte, 1) == 1)
        signalNumber = byte;
    if (signalNumber != 0 && m_onSignal)
        m_onSignal(signalNumber);
}

} // namespace vta::app
