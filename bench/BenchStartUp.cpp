// The program's start on the demo company beside a bare Qt window, both started as
// processes on the offscreen platform, taking turns, in the same run: the time from the
// process start until it has ended after showing its main window (VTA_EXIT_AFTER_LOAD
// closes it on the first turn of the event loop, so the close is included), the processor
// time it used (user + system, as the kernel counts it for the process) and the peak
// resident memory the kernel reports for it. Prints the median and the best of the runs and
// the ratios of the medians. On a machine that other work shares, the processor time moves
// much less than the wall clock; the wall clock also holds the waits for the disk (the
// database's syncs), which the processor time does not.
//
//   build/bench/bench_startup [runs] [program]
//
// `program` (the one built beside this benchmark when not given) lets one run compare an
// earlier build of the program, taking turns with the same bare window.

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <vector>

extern char **environ;

namespace {

QTextStream out(stdout);

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // user + system time of the process, as wait4 reports it
    long peakKb = 0;       // peak resident set, as wait4 reports it
};

double secondsOf(const timeval &time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

double now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Starts the program with the given environment added, output discarded, and waits for it.
Run runOnce(const QByteArray &program, const QList<QByteArray> &arguments,
            const QList<QByteArray> &extraEnv) {
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (char **variable = environ; *variable; ++variable)
        envp.push_back(*variable);
    for (const QByteArray &variable : extraEnv)
        envp.push_back(const_cast<char *>(variable.constData()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data()) != 0)
        qFatal("cannot start %s", program.constData());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s ended with status %d", program.constData(), status);
    return {seconds, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Prints the runs' median and best time, median processor time and median peak memory;
// returns the medians.
Run report(const char *what, const std::vector<Run> &runs) {
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    std::vector<long> peaks;
    for (const Run &run : runs) {
        seconds.push_back(run.seconds);
        cpuSeconds.push_back(run.cpuSeconds);
        peaks.push_back(run.peakKb);
    }
    const Run typical{median(seconds), median(cpuSeconds), median(peaks)};
    out << QStringLiteral("%1 start to closed: median %2 s, best %3 s   processor: median %4 s   "
                          "peak resident: median %5 MiB\n")
               .arg(QString::fromLatin1(what), -22)
               .arg(typical.seconds, 0, 'f', 3)
               .arg(*std::min_element(seconds.begin(), seconds.end()), 0, 'f', 3)
               .arg(typical.cpuSeconds, 0, 'f', 3)
               .arg(double(typical.peakKb) / 1024.0, 0, 'f', 1);
    return typical;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    QTemporaryDir folder;
    const QString company = folder.filePath(QStringLiteral("demo"));
    QProcess tool;
    tool.start(QStringLiteral(VTA_DEMO_TOOL), {company, QStringLiteral(VTA_DB_DIR)});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        qFatal("the demo company could not be made: %s", tool.readAllStandardError().constData());

    const QList<QByteArray> environment{"QT_QPA_PLATFORM=offscreen", "VTA_EXIT_AFTER_LOAD=1",
                                        "VTA_APP_DIR=" + company.toLocal8Bit()};
    const QByteArray program = argc > 2 ? QByteArray(argv[2]) : QByteArray(VTA_PROGRAM);
    const QList<QByteArray> login{"@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"};
    const QByteArray bare(VTA_BARE_WINDOW);

    // One of each first, so that both find their libraries in the page cache.
    runOnce(program, login, environment);
    runOnce(bare, {}, environment);
    std::vector<Run> programRuns;
    std::vector<Run> bareRuns;
    for (int i = 0; i < runs; ++i) {
        programRuns.push_back(runOnce(program, login, environment));
        bareRuns.push_back(runOnce(bare, {}, environment));
    }

    out << QStringLiteral("%1 runs each, taking turns, on the offscreen platform\n").arg(runs);
    const Run programTypical = report("V_TA_Tecnicos (demo)", programRuns);
    const Run bareTypical = report("bare Qt window", bareRuns);
    out << QStringLiteral(
               "ratio program / bare window: time %1, processor time %2, peak resident memory %3\n")
               .arg(programTypical.seconds / bareTypical.seconds, 0, 'f', 2)
               .arg(programTypical.cpuSeconds / bareTypical.cpuSeconds, 0, 'f', 2)
               .arg(double(programTypical.peakKb) / double(bareTypical.peakKb), 0, 'f', 2);
    return 0;
}
