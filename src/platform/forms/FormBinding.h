#pragma once

#include "platform/forms/AcceptingKey.h"
#include "platform/forms/ColumnKind.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;

namespace vta::ado {
class Connection;
class Recordset;
} // namespace vta::ado

namespace vta::forms {

// Binds a window's control array (the elements by index, each naming its column through
// its data-field property, BoundControls.h) to the columns of a table, and offers what the
// window's field events and its record loading ask of the binding.
//
// The head of the record is element 0 of the array: the code field that identifies the
// row, by the suite's habit (txtfields(0) is the code). Its detail is every other bound
// control of the window; clear(window, 1) empties the detail and keeps the code the
// operator just typed.
class FormBinding {
public:
    // Binds the elements and reads the table's column types and sizes: each element learns
    // its column, a QLineEdit on a text column gets the column's size as its maximum
    // length. An element whose name the table lacks stays bound by name, with no type.
    // When the table cannot be read, every element is still bound by name (indexOf keeps
    // working), lastError() says why and the result is false.
    bool bind(const QList<QWidget *> &elements, const QString &table, ado::Connection &connection);
    // The same through a connection of its own, opened with the string and closed again.
    bool bind(const QList<QWidget *> &elements, const QString &table, const QString &connectionString);
    QString lastError() const { return m_lastError; }
    QString table() const { return m_table; }

    int count() const { return int(m_elements.size()); }
    QWidget *element(int index) const;
    // The element's column; a column with no name and no type when out of range.
    BoundColumn column(int index) const;
    // The element's tag (its related table, BoundControls.h) as it was when bound; "" out of
    // range. Kept with the columns: a window's checks ask for it at every field, and reading
    // the property each time was a search of every Qt property of the widget.
    QString tag(int index) const;

    // The lowest index of the element bound to the column (without regard to case, blanks
    // or brackets); -1 when none is.
    int indexOf(const QString &columnName) const;
    int indexOf(const QWidget *control) const;

    // Empties the bound controls of `window`: every widget in it that carries a data-field
    // name, and the bound elements. Option 1 spares the head (element 0). A null window
    // empties the bound elements only.
    void clear(QWidget *window, int option = 0) const;

    // Fills each element from the column it is bound to on the recordset's current row.
    // Elements whose column the recordset lacks are left as they are. False, with nothing
    // changed, when the recordset is closed or has no current row.
    bool load(const ado::Recordset &recordset) const;

    // After an accepting key in element `index`: the focus moves to the next (Enter, Down)
    // or previous (Up) bound element that is enabled and visible, in tab order. Returns
    // the control that got the focus, nullptr when it stayed.
    QWidget *moveFocus(int index, int keyCode, int shift) const;

    // The key-press filter of element `index` (KeyFilter.h): the character to type, or 0.
    // Out of range, the character is returned unchanged. The head keeps a typed apostrophe
    // as it is (a code is no text to which the typographic one belongs).
    int filterKey(int index, int keyAscii) const;
    // For a window's key-press handler: applies filterKey to the event. Returns true when
    // the event was dealt with (swallowed, or replaced by the character the filter gave,
    // which is typed into the control) and must not reach the control.
    bool handleKeyPress(int index, QKeyEvent *event) const;

private:
    void bindNames(const QList<QWidget *> &elements, const QString &table);
    void applyColumns(const QList<BoundColumn> &columns);

    QList<QPointer<QWidget>> m_elements;
    QList<BoundColumn> m_columns;
    QStringList m_tags;
    QString m_table;
    QString m_lastError;
};

} // namespace vta::forms
