#pragma once

class QWidget;

namespace vta::ui {

// The support library's window preparation, which the suite calls when a window is
// registered (flag 0) and handed over after its icon and toolbar are set, and again to
// re-arrange it after its contents change. It
//   - gives the window the application's icon when it has none of its own;
//   - lets the window's layout settle and grows the window to at least the size its
//     contents need;
//   - the first time, centres the window on its screen; later calls leave it where the
//     operator put it, only moving it back inside the screen if it no longer fits there.
// The flag is accepted for the callers' sake and changes nothing. Null windows are ignored.
void prepareWindow(QWidget *window, int flag = 0);

// The support library's second window call: with `busy` true the mouse pointer becomes
// the wait pointer for the whole application, with false the normal pointer comes back
// (every wait pointer set through here is undone, so error paths can always call it).
// Returns whether the wait pointer was showing before.
bool windowBusy(bool busy);

} // namespace vta::ui
