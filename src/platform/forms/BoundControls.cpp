/*
 * Stores and reads a widget's data-field name and tag as dynamic properties. Null widgets are
 * ignored, and a property that was never set reads back as "".
 */
#include "platform/forms/BoundControls.h"

#include <QVariant>
#include <QWidget>

namespace vta::forms {

void setDataField(QWidget *widget, const QString &columnName) {
    if (widget)
        widget->setProperty(kDataFieldProperty, columnName);
}

QString dataField(const QWidget *widget) {
    return widget ? widget->property(kDataFieldProperty).toString() : QString();
}

void setTag(QWidget *widget, const QString &tag) {
    if (widget)
        widget->setProperty(kTagProperty, tag);
}

QString tag(const QWidget *widget) {
    return widget ? widget->property(kTagProperty).toString() : QString();
}

// Brackets are removed wherever they occur and the result is trimmed again, so " [ IdTecnico ] "
// gives "IdTecnico".
QString plainColumnName(const QString &name) {
    QString plain = name.trimmed();
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return plain.trimmed();
}

} // namespace vta::forms
