#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

// Shared by the benchmarks: each times the program's layer beside the raw engine in the
// same run and prints both with their ratio.
namespace vta::bench {

// The best of several rounds, in microseconds per operation: the machine may be busy.
inline double timePerOperation(int iterations, const std::function<void()> &operation, int rounds = 7) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < iterations; ++i)
            operation();
        best = std::min(best, double(timer.nsecsElapsed()) / 1000.0 / iterations);
    }
    return best;
}

// The same, with an untimed preparation before each operation: what the operator does
// before the timed step (typing a field, and the window repainting it) is not part of it.
inline double timePerOperation(int iterations, const std::function<void()> &prepare,
                               const std::function<void()> &operation, int rounds = 7) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        qint64 elapsed = 0;
        for (int i = 0; i < iterations; ++i) {
            prepare();
            QElapsedTimer timer;
            timer.start();
            operation();
            elapsed += timer.nsecsElapsed();
        }
        best = std::min(best, double(elapsed) / 1000.0 / iterations);
    }
    return best;
}

// The processor time this thread has used, in nanoseconds: unlike wall clock it leaves out
// the time the machine gave to other processes (and the time spent waiting for a server).
inline qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The best and the median of a side's rounds, in microseconds per operation.
struct Spread {
    double best = 0;
    double median = 0;
};

inline Spread spreadOf(std::vector<double> rounds) {
    std::sort(rounds.begin(), rounds.end());
    if (rounds.empty())
        return {};
    const std::size_t middle = rounds.size() / 2;
    const double median = rounds.size() % 2 ? rounds[middle] : (rounds[middle - 1] + rounds[middle]) / 2.0;
    return {rounds.front(), median};
}

// One side of a comparison: an untimed preparation before each operation (what the
// operator does before the timed step), and the operation.
struct TimedSide {
    std::function<void()> prepare;
    std::function<void()> operation;
    std::function<void()> afterRound = {}; // untimed, after each of the side's rounds
};

struct SideTimes {
    Spread wall;      // wall clock
    Spread processor; // this thread's processor time
};

// Times the sides round by round instead of one side's rounds after the other's: a drift
// of the machine (the disk's sync time, another process starting a build) then falls on
// all alike. The side that goes first turns at every round (A B, B A with two sides;
// A B C, B C A, C A B with three). Each round is `iterations` operations of one side.
inline std::vector<SideTimes> alternateRounds(int iterations, int rounds,
                                              const std::vector<TimedSide> &sides) {
    const int count = int(sides.size());
    std::vector<std::vector<double>> wall(count), processor(count);
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < count; ++turn) {
            const int side = (round + turn) % count;
            qint64 wallUsed = 0;
            qint64 processorUsed = 0;
            for (int i = 0; i < iterations; ++i) {
                if (sides[side].prepare)
                    sides[side].prepare();
                QElapsedTimer timer;
                const qint64 start = threadCpuNanoseconds();
                timer.start();
                sides[side].operation();
                wallUsed += timer.nsecsElapsed();
                processorUsed += threadCpuNanoseconds() - start;
            }
            if (sides[side].afterRound)
                sides[side].afterRound();
            wall[side].push_back(double(wallUsed) / 1000.0 / iterations);
            processor[side].push_back(double(processorUsed) / 1000.0 / iterations);
        }
    }
    std::vector<SideTimes> times;
    for (int side = 0; side < count; ++side)
        times.push_back({spreadOf(wall[side]), spreadOf(processor[side])});
    return times;
}

// One line: what was measured, the layer's time, the raw side's time and the ratio.
inline void printRatio(QTextStream &out, const QString &what, double layer, double raw,
                       const QString &rawName = QStringLiteral("raw")) {
    out << QStringLiteral("%1 %2 us   %3 %4 us   ratio %5\n")
               .arg(what, -44)
               .arg(layer, 9, 'f', 1)
               .arg(rawName)
               .arg(raw, 9, 'f', 1)
               .arg(layer / raw, 5, 'f', 2);
    out.flush();
}

// Two lines: the best round of each side with their ratio, and the median round of each.
inline void printSpreads(QTextStream &out, const QString &what, const Spread &layer, const Spread &raw) {
    printRatio(out, what + QStringLiteral(", best"), layer.best, raw.best);
    printRatio(out, what + QStringLiteral(", median"), layer.median, raw.median);
}

} // namespace vta::bench
