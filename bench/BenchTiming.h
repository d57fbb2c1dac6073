#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>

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

} // namespace vta::bench
