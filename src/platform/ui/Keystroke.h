#pragma once

#include <Qt>

class QWidget;

namespace vta::ui {

// Posts the press and release of `qtKey` to the widget that has the focus inside
// `target` (or to `target` when nothing inside it has the focus), with the text the key
// types, so that key handlers and event filters see it as a typed key. Nothing happens
// for a null target.
void postKeystroke(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace vta::ui
