#pragma once

#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

namespace vta::app {

// Lets the desktop end the program the way the operator does: a logout, a `kill` or Ctrl+C
// in a terminal (SIGTERM, SIGHUP, SIGINT) reaches `onSignal` on the event loop, where the
// main window can unload as its close button makes it do (the access log gets its exit
// time). The signal handler itself only writes a byte to a pipe that wakes the event loop.
// A second signal, while the first is still being handled (a server that does not answer
// during the unload), ends the process at once. A signal the program was started with
// ignored (nohup) stays ignored. One object at a time; destroying it restores the previous
// dispositions.
class TerminationSignals : public QObject {
public:
    using Handler = std::function<void(int signalNumber)>;

    explicit TerminationSignals(Handler onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the pipe could not be made: signals then keep their previous effect.
    bool isActive() const { return m_notifier != nullptr; }

private:
    void wake();

    Handler m_onSignal;
    int m_readEnd = -1;
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3]{};
};

} // namespace vta::app
