#pragma once

#include <QElapsedTimer>

// How long an end-to-end step may take on a loaded machine before the test gives up on
// it: long enough for a busy CI run, short enough that a hung step still fails the test.
inline constexpr int kPatientWaitMs = 30000;

// A point in time a wait must not pass.
class Deadline {
public:
    explicit Deadline(int milliseconds)
        : m_milliseconds(milliseconds) {
        m_clock.start();
    }
    bool passed() const { return m_clock.elapsed() >= m_milliseconds; }
    int remainingMs() const { return int(qMax<qint64>(0, m_milliseconds - m_clock.elapsed())); }

private:
    QElapsedTimer m_clock;
    int m_milliseconds;
};
