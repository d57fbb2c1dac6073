#pragma once

#include <QList>
#include <QString>

class QWidget;

// The suite's windows draw repeated controls as arrays: every element carries the array's
// name as its objectName and its own index, so that code and tests reach "txtfields(5)" or
// "lblDesc(0)" by name and index.
namespace vta::technicians {

inline constexpr char kArrayIndexProperty[] = "Index";

void setArrayElement(QWidget *widget, const QString &arrayName, int index);
int arrayIndex(const QWidget *widget); // -1 when the widget is no array element

// The element `index` of the array `arrayName` among the descendants of `parent`.
QWidget *findArrayElement(const QWidget *parent, const QString &arrayName, int index);

} // namespace vta::technicians
