/*
 * Sizes and places windows and keeps a counted wait pointer. prepareWindow marks a window with a
 * dynamic property after centring it once, so later calls only pull it back inside the available
 * screen area; windowBusy counts its override cursors so one release undoes them all.
 */
#include "platform/ui/WindowPreparation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace vta::ui {

namespace {

constexpr char preparedProperty[] = "vtaWindowPrepared";
// Qt's override cursors stack, so each pushed wait pointer needs its own restore.
int busyDepth = 0;

QRect availableArea(const QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void prepareWindow(QWidget *window, int) {
    if (!window)
        return;
    if (!window->testAttribute(Qt::WA_SetWindowIcon) && !QApplication::windowIcon().isNull())
        window->setWindowIcon(QApplication::windowIcon());

    // Activating the layout first makes minimumSizeHint reflect the current contents.
    if (window->layout())
        window->layout()->activate();
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (needed.isValid())
        window->resize(window->size().expandedTo(needed));

    // A child widget is only resized; it is never moved.
    if (!window->isWindow())
        return;
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    // The frame size counts the title bar and borders when fitting the window.
    QRect frame(window->pos(), window->frameGeometry().size());
    if (!window->property(preparedProperty).toBool()) {
        frame.moveCenter(area.center());
        window->setProperty(preparedProperty, true);
    } else if (!area.contains(frame)) {
        // Right and bottom are clamped before left and top, so a window larger than the area ends
        // with its top-left corner visible.
        frame.moveRight(qMin(frame.right(), area.right()));
        frame.moveBottom(qMin(frame.bottom(), area.bottom()));
        frame.moveLeft(qMax(frame.left(), area.left()));
        frame.moveTop(qMax(frame.top(), area.top()));
    }
    window->move(frame.topLeft());
}

bool windowBusy(bool busy) {
    const bool wasBusy = busyDepth > 0;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth;
    } else {
        for (; busyDepth > 0; --busyDepth)
            QApplication::restoreOverrideCursor();
    }
    return wasBusy;
}

} // namespace vta::ui
