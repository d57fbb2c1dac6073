/*
 * Ties a window's controls to the columns of one table. bind first records each control's
 * data-field name and tag in three lists kept at the same index, then reads the table's column
 * metadata to mark known columns and limit line-edit lengths; if reading fails, the names stay
 * bound and the error text is kept. After binding, load fills the controls from a recordset's
 * current record, clear empties them, and the key methods send accepting keys to moveFocus and
 * typed characters through the column's key filter, all by element index, with index 0 as the head
 * control.
 */
#include "platform/forms/FormBinding.h"

#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/forms/BoundControls.h"
#include "platform/forms/ControlValues.h"
#include "platform/forms/FocusMove.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/PrivateConnection.h"
#include "platform/forms/TableColumns.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vta::forms {

namespace {

// An empty name matches nothing, so a control without a data field is never matched to a column,
// not even another empty one.
bool sameColumn(const QString &a, const QString &b) {
    const QString left = plainColumnName(a);
    return !left.isEmpty() && left.compare(plainColumnName(b), Qt::CaseInsensitive) == 0;
}

// QLineEdit's own limit is 32767; longer (or unlimited) text columns keep it.
constexpr qint64 kLineEditLimit = 32767;

} // namespace

// Resets everything a previous bind left. Each column starts unknown (known false), holding only
// its cleaned name, until applyColumns fills it in.
void FormBinding::bindNames(const QList<QWidget *> &elements, const QString &table) {
    m_table = table;
    m_lastError.clear();
    m_elements.clear();
    m_columns.clear();
    m_tags.clear();
    for (QWidget *element : elements) {
        m_elements << QPointer<QWidget>(element);
        BoundColumn column;
        column.name = plainColumnName(dataField(element));
        m_columns << column;
        m_tags << forms::tag(element);
    }
}

// Each element takes the first table column with the same name and copies its metadata; elements
// with no match stay unknown.
void FormBinding::applyColumns(const QList<BoundColumn> &columns) {
    for (int i = 0; i < m_columns.size(); ++i) {
        for (const BoundColumn &column : columns) {
            if (!sameColumn(m_columns[i].name, column.name))
                continue;
            const QString name = m_columns[i].name;
            m_columns[i] = column;
            m_columns[i].name = name; // the element's spelling, as the window's code reads it
            auto *edit = qobject_cast<QLineEdit *>(m_elements[i].data());
            // Only text columns whose size is from 1 to 32767 limit the edit; a zero, larger or
            // unlimited size keeps QLineEdit's default.
            if (edit && column.kind() == ColumnKind::Text && column.definedSize > 0 &&
                column.definedSize <= kLineEditLimit)
                edit->setMaxLength(int(column.definedSize));
            break;
        }
    }
}

bool FormBinding::bind(const QList<QWidget *> &elements, const QString &table, ado::Connection &connection) {
    bindNames(elements, table);
    try {
        // When readTableColumns throws, the names from bindNames stay bound but every column stays
        // unknown, and false is returned with the error's description kept.
        applyColumns(readTableColumns(connection, table));
        return true;
    } catch (const RuntimeError &error) {
        m_lastError = error.description();
        return false;
    }
}

bool FormBinding::bind(const QList<QWidget *> &elements, const QString &table,
                       const QString &connectionString) {
    bindNames(elements, table);
    try {
        // The private connection serves only to read the metadata and is closed once that has been
        // read.
        const auto connection = openPrivateConnection(connectionString);
        applyColumns(readTableColumns(*connection, table));
        connection->Close();
        return true;
    } catch (const RuntimeError &error) {
        m_lastError = error.description();
        return false;
    }
}

QWidget *FormBinding::element(int index) const {
    // An index out of range and a destroyed control both give nullptr.
    return index >= 0 && index < m_elements.size() ? m_elements[index].data() : nullptr;
}

BoundColumn FormBinding::column(int index) const {
    return index >= 0 && index < m_columns.size() ? m_columns[index] : BoundColumn();
}

QString FormBinding::tag(int index) const {
    // QList::value gives "" for an index out of range.
    return m_tags.value(index);
}

// Names are compared as load compares them, ignoring brackets and case, so "[idtecnico]" finds
// IdTecnico.
int FormBinding::indexOf(const QString &columnName) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (sameColumn(m_columns[i].name, columnName))
            return i;
    }
    return -1;
}

int FormBinding::indexOf(const QWidget *control) const {
    if (!control)
        return -1;
    for (int i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].data() == control)
            return i;
    }
    return -1;
}

// Besides the bound elements, empties every child of the window that carries a non-blank
// data-field name, each control once. Option 1 leaves the head control, element 0, untouched.
void FormBinding::clear(QWidget *window, int option) const {
    QList<QWidget *> controls;
    for (const QPointer<QWidget> &element : m_elements) {
        if (element)
            controls << element.data();
    }
    if (window) {
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (!dataField(child).trimmed().isEmpty() && !controls.contains(child))
                controls << child;
        }
    }
    QWidget *head = element(0);
    for (QWidget *control : controls) {
        if (option == 1 && control == head)
            continue;
        clearControl(control);
    }
}

bool FormBinding::load(const ado::Recordset &recordset) const {
    // Nothing is written unless the recordset is open and positioned on a record.
    if (recordset.State() != ado::objectstate::Open || recordset.Eof() || recordset.Bof())
        return false;
    const ado::Fields fields = recordset.Fields();
    for (int i = 0; i < m_elements.size(); ++i) {
        if (!m_elements[i])
            continue;
        // Each element takes the first field with the same name. Elements with no such field, and
        // destroyed ones, keep their contents, and true is returned even when no field matched.
        for (int f = 0; f < fields.Count(); ++f) {
            const ado::Field field = fields.Item(f);
            if (sameColumn(m_columns[i].name, field.Name())) {
                setControlValue(m_elements[i].data(), field.Value(), field.Type());
                break;
            }
        }
    }
    return true;
}

QWidget *FormBinding::moveFocus(int index, int keyCode, int shift) const {
    QWidget *from = element(index);
    // A null or out-of-range element gives a null from, which moves nothing.
    return moveFocusAmong(from, m_elements, focusMoveDirection(keyCode, shift, from));
}

int FormBinding::filterKey(int index, int keyAscii) const {
    const int filtered = forms::filterKey(column(index), editStateOf(element(index)), keyAscii);
    // The head is a key, not a text: an apostrophe stays one there, for the code's own
    // check to refuse with its reason rather than turn into another code.
    if (index == 0 && keyAscii == '\'' && filtered != 0)
        return keyAscii;
    return filtered;
}

// Returns true when the key press was consumed. A key the filter leaves as it was goes on to the
// widget untouched; a result of 0 drops the key, and any other result is typed in its place before
// the event is accepted.
bool FormBinding::handleKeyPress(int index, QKeyEvent *event) const {
    // An event that yields no character code is left to the widget.
    const int typed = event ? keyAsciiOf(*event) : 0;
    if (typed == 0)
        return false;
    const int result = filterKey(index, typed);
    if (result == typed)
        return false;
    if (result != 0)
        typeCharacter(element(index), result);
    event->accept();
    return true;
}

} // namespace vta::forms
