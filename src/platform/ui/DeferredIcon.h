#pragma once

#include <QIcon>

#include <functional>

namespace vta::ui {

// An icon whose pictures are made only when something first draws it or asks for a
// pixmap. Qt decodes every picture of an icon as soon as a file is added to it, and a
// window that is never drawn at some size (a window manager's large icon, the toolbar's
// unused sizes) should not pay for decoding it at start.
QIcon deferredIcon(std::function<QIcon()> make);

} // namespace vta::ui
