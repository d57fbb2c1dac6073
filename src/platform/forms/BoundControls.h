#pragma once

#include <QString>

class QWidget;

// A control of a window says which column it shows through its data-field name and which
// related table (or description column) it refers to through its tag, as the suite's
// windows are drawn. Both are dynamic properties of the widget, so any kind of widget can
// carry them and a window can be searched for its bound controls.
namespace vta::forms {

inline constexpr char kDataFieldProperty[] = "DataField";
inline constexpr char kTagProperty[] = "Tag";

void setDataField(QWidget *widget, const QString &columnName);
QString dataField(const QWidget *widget); // "" for a null widget or none set
void setTag(QWidget *widget, const QString &tag);
QString tag(const QWidget *widget);

// A column name as the binding compares it: trimmed, without the brackets of a quoted
// name ("[IdTecnico]" is "IdTecnico").
QString plainColumnName(const QString &name);

} // namespace vta::forms
