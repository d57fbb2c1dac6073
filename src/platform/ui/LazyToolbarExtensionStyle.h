#pragma once

#include <QProxyStyle>

namespace vta::ui {

// Qt gives every toolbar an extension button, with the style's icon for it, when the
// toolbar is made. Reading that icon makes Qt load every image-format plugin while it
// looks for a picture it does not ship: about 2 ms of every start, for a button that
// shows only when a toolbar does not fit. This style, over the application's own, makes
// that icon when it is first drawn; everything else is the style underneath.
class LazyToolbarExtensionStyle final : public QProxyStyle {
public:
    // Over a new instance of the style named `key` (the application's current one).
    explicit LazyToolbarExtensionStyle(const QString &key);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Puts the style over the application's current one.
void installLazyToolbarExtensionStyle();

} // namespace vta::ui
