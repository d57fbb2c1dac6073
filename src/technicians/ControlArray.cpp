/*
 * Marks widgets as elements of a named array and finds them again: the array's name becomes the
 * objectName and the index an "Index" property, so a lookup matches by name first and then by
 * index.
 */
#include "technicians/ControlArray.h"

#include <QVariant>
#include <QWidget>

namespace vta::technicians {

void setArrayElement(QWidget *widget, const QString &arrayName, int index) {
    widget->setObjectName(arrayName);
    widget->setProperty(kArrayIndexProperty, index);
}

int arrayIndex(const QWidget *widget) {
    const QVariant index = widget ? widget->property(kArrayIndexProperty) : QVariant();
    // A null widget and a widget that never got the property both give -1.
    return index.isValid() ? index.toInt() : -1;
}

QWidget *findArrayElement(const QWidget *parent, const QString &arrayName, int index) {
    if (!parent)
        return nullptr;
    // All descendants are searched, not only direct children; when two share the index, the first
    // one found wins.
    for (QWidget *child : parent->findChildren<QWidget *>(arrayName)) {
        if (arrayIndex(child) == index)
            return child;
    }
    return nullptr;
}

} // namespace vta::technicians
