/*
 * Writes a Variant into whichever kind of bound widget the control is. Most widgets get text from
 * displayText chosen by the column's ADO type, while check boxes and date edits take the value
 * itself. clearControl is setControlValue with Null and no type.
 */
#include "platform/forms/ControlValues.h"

#include "platform/ado/AdoTypes.h"
#include "platform/forms/FieldText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vta::forms {

namespace {

// Takes the first item whose text or item data equals the text, ignoring case. An empty text never
// matches, so it always clears the selection with index -1.
void setCombo(QComboBox *combo, const QString &text) {
    int found = -1;
    if (!text.isEmpty()) {
        for (int i = 0; i < combo->count() && found < 0; ++i) {
            if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0 ||
                combo->itemData(i).toString().compare(text, Qt::CaseInsensitive) == 0)
                found = i;
        }
    }
    combo->setCurrentIndex(found);
    // An editable combo keeps the unmatched text in its edit field; a fixed one is left with no
    // item selected.
    if (found < 0 && combo->isEditable())
        combo->setEditText(text);
}

void setDateEdit(QDateTimeEdit *edit, const Variant &value) {
    // Null, Empty and text that parses as no date all put the edit at its minimum, the state a
    // window can show as blank.
    const QDateTime moment = value.isNull() || value.isEmpty() ? QDateTime() : value.toDateTime();
    if (!moment.isValid()) {
        edit->setDateTime(edit->minimumDateTime());
        return;
    }
    edit->setDateTime(moment);
}

} // namespace

void setControlValue(QWidget *control, const Variant &value, int adoType) {
    if (!control)
        return;
    // The casts are tried in order and only the first kind that matches is written.
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(displayText(value, adoType));
    } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
        // Null and Empty leave the box unchecked; otherwise toBool decides, so a Boolean True, -1,
        // "true" or any nonzero number checks it.
        check->setChecked(!value.isNull() && !value.isEmpty() && value.toBool());
    } else if (auto *date = qobject_cast<QDateTimeEdit *>(control)) {
        setDateEdit(date, value);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        setCombo(combo, displayText(value, adoType));
    } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
        text->setPlainText(displayText(value, adoType));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(displayText(value, adoType));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        // a description read from the database is text, never markup to interpret
        label->setTextFormat(Qt::PlainText);
        label->setText(displayText(value, adoType));
    }
}

void clearControl(QWidget *control) {
    setControlValue(control, Variant::null(), ado::adotype::Empty);
}

} // namespace vta::forms
