#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include "Deadline.h"

#include <functional>

// The operator at the keyboard and mouse of a private X display: finds the program's
// windows by their titles and sends them real key and mouse events (xdotool), as a person
// at that screen would. Every call has a deadline; a false result carries the reason in
// lastError().
class ScreenOperator {
public:
    explicit ScreenOperator(const QString &display)
        : m_display(display) {}

    // The id of a shown window whose whole title matches `titlePattern` (a regular
    // expression), waiting for it; empty when none showed up in time.
    QString waitForWindow(const QString &titlePattern);
    // The id of a shown window with that title now, without waiting; empty when none.
    QString shownWindow(const QString &titlePattern) { return shownWindows(titlePattern).value(0); }
    // Waits until the window no longer exists.
    bool waitUntilClosed(const QString &window);

    // Gives the window the keyboard (there is no window manager to do it) and waits until
    // the display reports it has it.
    bool focus(const QString &window);
    // Presses keys one after another, named as X names them ("Return", "F5", "shift+Tab").
    bool press(const QStringList &keys);
    // The same with no pause between the strokes: an operator typing ahead of the window.
    bool pressAtOnce(const QStringList &keys);
    // Presses `key` in `window` until `done` holds. The program reads its database with the
    // window's events still flowing (as the suite always has), so a key that comes while a
    // record loads is taken in the middle of it, and one of a state not reached yet is
    // ignored; a key that does nothing harmful then is pressed again until its effect shows.
    // Gives up after `patienceMs`.
    bool pressUntil(const QString &window, const QString &key, const std::function<bool()> &done,
                    int patienceMs = kPatientWaitMs);
    // Types text as key strokes.
    bool type(const QString &text);
    // A left click at a point of the window, in the window's own coordinates.
    bool click(const QString &window, const QPoint &point);
    // The window's place and size on the screen.
    QRect geometry(const QString &window);

    // A picture of the whole screen, for a person to look at when a walk fails; nothing when
    // the picture tool (imagemagick) is not installed.
    void screenshot(const QString &path) const;

    const QString &lastError() const { return m_lastError; }

private:
    // Runs xdotool with `arguments` on this display; its standard output, or nothing with
    // lastError() set.
    bool run(const QStringList &arguments, QString *output = nullptr);
    QStringList shownWindows(const QString &titlePattern);

    QString m_display;
    QString m_lastError;
};
