/*
 * Drives a private X display by starting one xdotool process per action, with DISPLAY pointed at
 * this operator's display. Every action goes through run, which allows kPatientWaitMs for the
 * process to start and again to finish; on failure it stores the reason in m_lastError and returns
 * false. The waiting methods look at the screen every kPollMs under a Deadline until a window
 * shows, goes away, takes the keyboard, or a caller's condition holds. screenshot works apart from
 * run and reports nothing.
 */
#include "ScreenOperator.h"

#include "Deadline.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

// Between two looks at the screen while waiting for it to change.
constexpr int kPollMs = 100;
// Between two keys: a loaded machine still sees each one in order.
const QString kKeyDelayMs = QStringLiteral("40");

// Keeps the rest of the test's environment, PATH included, and overrides only DISPLAY, so the
// child acts on the private display.
QProcessEnvironment environmentFor(const QString &display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}

} // namespace

bool ScreenOperator::run(const QStringList &arguments, QString *output) {
    QProcess xdotool;
    xdotool.setProcessEnvironment(environmentFor(m_display));
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForStarted(kPatientWaitMs)) {
        m_lastError =
            QStringLiteral("No se pudo ejecutar xdotool (paquete xdotool): ") + xdotool.errorString();
        return false;
    }
    if (!xdotool.waitForFinished(kPatientWaitMs)) {
        // Waits after the kill so the process has ended before the QProcess object goes out of
        // scope.
        xdotool.kill();
        xdotool.waitForFinished(5000);
        m_lastError = QStringLiteral("xdotool %1 no terminó a tiempo").arg(arguments.join(QLatin1Char(' ')));
        return false;
    }
    // Output is read before the exit check, so a search with no match gives an empty string and
    // true.
    if (output)
        *output = QString::fromUtf8(xdotool.readAllStandardOutput());
    // "search" ends with 1 when nothing matches: that is an answer, not a failure.
    if (xdotool.exitStatus() != QProcess::NormalExit ||
        (xdotool.exitCode() != 0 && arguments.value(0) != QLatin1String("search"))) {
        m_lastError = QStringLiteral("xdotool %1: %2")
                          .arg(arguments.join(QLatin1Char(' ')),
                               QString::fromLocal8Bit(xdotool.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

QStringList ScreenOperator::shownWindows(const QString &titlePattern) {
    QString output;
    // Anchored so the whole title must match: "Técnicos" does not match a window titled "Reporte
    // de Técnicos".
    if (!run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
              QLatin1Char('^') + titlePattern + QLatin1Char('$')},
             &output))
        return {};
    // One window id per line; SkipEmptyParts drops the trailing newline, so no match yields an
    // empty list.
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ScreenOperator::waitForWindow(const QString &titlePattern) {
    const Deadline deadline(kPatientWaitMs);
    for (;;) {
        const QStringList windows = shownWindows(titlePattern);
        // When several windows match, the last id listed is the one returned.
        if (!windows.isEmpty())
            return windows.constLast();
        // The deadline is checked only after a look, so at least one search is made even when the
        // time is already up.
        if (deadline.passed())
            break;
        QThread::msleep(kPollMs);
    }
    m_lastError = QStringLiteral("No apareció ninguna ventana «%1»").arg(titlePattern);
    return {};
}

bool ScreenOperator::waitUntilClosed(const QString &window) {
    // A dialog's window is unmapped while its modal loop still runs, and a click or key that
    // reaches the program then is dropped; the window is destroyed only once the program is
    // past the dialog. Every window of ours has a title.
    const Deadline deadline(kPatientWaitMs);
    QString output;
    for (;;) {
        // Lists every window with a non-empty title and omits --onlyvisible, so an unmapped window
        // that still exists counts as open.
        if (!run({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")}, &output))
            return false;
        if (!output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).contains(window))
            return true;
        if (deadline.passed()) {
            m_lastError = QStringLiteral("La ventana %1 no se cerró").arg(window);
            return false;
        }
        QThread::msleep(kPollMs);
    }
}

bool ScreenOperator::focus(const QString &window) {
    const Deadline deadline(kPatientWaitMs);
    for (;;) {
        QString focused;
        // Focus is asked for again on every round because a single request may not have taken
        // effect by the time it is read back.
        if (!run({QStringLiteral("windowfocus"), window}) ||
            !run({QStringLiteral("getwindowfocus")}, &focused))
            return false;
        // trimmed drops the newline printed after the id.
        if (focused.trimmed() == window)
            return true;
        if (deadline.passed()) {
            m_lastError = QStringLiteral("La ventana %1 no tomó el teclado").arg(window);
            return false;
        }
        QThread::msleep(kPollMs);
    }
}

bool ScreenOperator::press(const QStringList &keys) {
    // For example {"Return", "Tab"} runs "key --delay 40 Return Tab".
    return run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), kKeyDelayMs} + keys);
}

bool ScreenOperator::pressAtOnce(const QStringList &keys) {
    return run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} + keys);
}

bool ScreenOperator::pressUntil(const QString &window, const QString &key, const std::function<bool()> &done,
                                int patienceMs) {
    // Long enough for a loaded machine to act on one stroke before the next comes.
    constexpr int kBetweenStrokesMs = 1500;
    // Each round focuses the window, presses once, then watches `done` for up to 1.5 s. With
    // patienceMs 8000, rounds can start at 0, 1.5, 3, 4.5, 6 and 7.5 s, so the key is pressed at
    // most six times.
    const Deadline deadline(patienceMs);
    // Checked only between rounds, so a round begun just before the deadline still runs its full
    // 1.5 s.
    while (!deadline.passed()) {
        if (!focus(window) || !press({key}))
            return false;
        const Deadline stroke(kBetweenStrokesMs);
        while (!stroke.passed()) {
            if (done())
                return true;
            QThread::msleep(kPollMs);
        }
    }
    m_lastError = QStringLiteral("La tecla %1 no tuvo efecto").arg(key);
    return false;
}

bool ScreenOperator::type(const QString &text) {
    return run({QStringLiteral("type"), QStringLiteral("--delay"), kKeyDelayMs, text});
}

bool ScreenOperator::click(const QString &window, const QPoint &point) {
    // The coordinates are relative to the window. The click is chained in the same call, and
    // button 1 is the left button.
    return run({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
                QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QRect ScreenOperator::geometry(const QString &window) {
    QString output;
    if (!run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &output))
        return {};
    QRect rect;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "WIDTH=640" splits into the key WIDTH and the value 640. Other keys are ignored, and a
        // failed call leaves an invalid QRect for callers to check.
        const int value = line.section(QLatin1Char('='), 1).toInt();
        const QString key = line.section(QLatin1Char('='), 0, 0);
        if (key == QLatin1String("X"))
            rect.moveLeft(value);
        else if (key == QLatin1String("Y"))
            rect.moveTop(value);
        else if (key == QLatin1String("WIDTH"))
            rect.setWidth(value);
        else if (key == QLatin1String("HEIGHT"))
            rect.setHeight(value);
    }
    return rect;
}

void ScreenOperator::screenshot(const QString &path) const {
    // Without import no picture is taken and no error is reported.
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        return;
    QProcess import;
    import.setProcessEnvironment(environmentFor(m_display));
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    // Kills only a process that started and then overran; the final wait lets a killed process
    // end.
    if (import.waitForStarted(5000) && !import.waitForFinished(kPatientWaitMs))
        import.kill();
    import.waitForFinished(5000);
}
