#include "platform/ui/LazyToolbarExtensionStyle.h"

#include "platform/ui/DeferredIcon.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vta::ui {

LazyToolbarExtensionStyle::LazyToolbarExtensionStyle(const QString &key)
    : QProxyStyle(key) {}

QIcon LazyToolbarExtensionStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                              const QWidget *widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The icon outlives this call: it asks the base style when drawn, if both still exist.
    // The option only tells the direction, which the widget tells too.
    const QPointer<QStyle> base(baseStyle());
    const QPointer<const QWidget> asking(widget);
    return deferredIcon([base, asking, standardIcon] {
        return base ? base->standardIcon(standardIcon, nullptr, asking.data()) : QIcon();
    });
}

void installLazyToolbarExtensionStyle() {
    QApplication::setStyle(new LazyToolbarExtensionStyle(QApplication::style()->name()));
}

} // namespace vta::ui
