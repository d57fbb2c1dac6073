/*
 * Turns a typed character into the one a bound field should receive, judged by the column's kind
 * and the text around the cursor. editStateOf reads a control's text and selection, filterKey
 * splits that text into what lies before and after the selection and checks the character against
 * both parts, with filterNumber for numeric columns. keyAsciiOf turns a QKeyEvent into the number
 * filterKey takes, and typeCharacter types the answer back into the control.
 */
#include "platform/forms/KeyFilter.h"

#include "platform/forms/DecimalSeparator.h"

#include <algorithm>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace vta::forms {

namespace {

EditState stateOfCursor(const QString &text, const QTextCursor &cursor) {
    EditState state;
    state.text = text;
    state.selectionStart = cursor.selectionStart();
    state.selectionLength = cursor.selectionEnd() - cursor.selectionStart();
    return state;
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// What the text becomes around the typed character.
struct Around {
    QString before;
    QString after;
};

Around around(const EditState &state) {
    // Both ends are clamped into the text, and a negative length counts as none. Example: "12345"
    // with start 2 and length 2 gives before "12" and after "5", and start 9 gives before "12345"
    // and after "".
    const int start = std::clamp(state.selectionStart, 0, int(state.text.size()));
    const int end = std::clamp(start + std::max(state.selectionLength, 0), start, int(state.text.size()));
    return {state.text.left(start), state.text.mid(end)};
}

int filterNumber(const BoundColumn &column, const Around &at, char32_t c, bool fractional) {
    // True when the cursor sits ahead of a leading minus, where anything typed would land before
    // the sign.
    const bool minusFirst = at.before.isEmpty() && at.after.startsWith(QLatin1Char('-'));
    if (c == U'-')
        return at.before.isEmpty() && !at.after.contains(QLatin1Char('-')) ? int(c) : 0;
    const QChar separator = decimalSeparator();
    const QString rest = at.before + at.after;
    if (c == U',' || c == U'.') {
        if (!fractional || column.scale == 0 || minusFirst)
            return 0;
        const bool hasSeparator =
            rest.contains(separator) || rest.contains(QLatin1Char(',')) || rest.contains(QLatin1Char('.'));
        // Example, scale 2, text "12345" with the cursor at 1: after is "2345", whose 4 characters
        // exceed 2, so the separator is swallowed.
        if (hasSeparator || (column.scale > 0 && at.after.size() > column.scale))
            return 0;
        return int(separator.unicode());
    }
    if (!isDigit(c) || minusFirst)
        return 0;
    if (fractional && column.scale > 0) {
        // the digit lands after the separator: count the decimals it would make
        const qsizetype sep = at.before.lastIndexOf(separator);
        // Example, scale 2, separator ",": before "12,3" and after "" count 4 - 2 - 1 + 0 = 1
        // decimal and the digit passes. Before "12,34" counts 2 and the digit is swallowed.
        if (sep >= 0 && at.before.size() - sep - 1 + at.after.size() >= column.scale)
            return 0;
    }
    return int(c);
}

} // namespace

EditState editStateOf(const QWidget *control) {
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        control = combo->lineEdit();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        EditState state;
        state.text = edit->text();
        if (edit->hasSelectedText()) {
            state.selectionStart = edit->selectionStart();
            state.selectionLength = edit->selectionLength();
        } else {
            state.selectionStart = edit->cursorPosition();
        }
        return state;
    }
    if (const auto *text = qobject_cast<const QTextEdit *>(control))
        return stateOfCursor(text->toPlainText(), text->textCursor());
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return stateOfCursor(plain->toPlainText(), plain->textCursor());
    return {};
}

int filterKey(const BoundColumn &column, const EditState &state, int keyAscii) {
    if (keyAscii < 32 || keyAscii == 127)
        return keyAscii;
    const auto c = char32_t(keyAscii);
    const Around at = around(state);
    switch (column.kind()) {
    case ColumnKind::Integer:
        return filterNumber(column, at, c, false);
    case ColumnKind::Fractional:
        return filterNumber(column, at, c, true);
    case ColumnKind::Date:
        return isDigit(c) || c == U'/' || c == U' ' || c == U':' ? keyAscii : 0;
    case ColumnKind::Text: {
        // The size counts UTF-16 units. Example: with size 10, "abcdefghij" and no selection
        // reaches 11 and is swallowed. With one character selected it stays at 10 and passes.
        const qsizetype typed = QChar::requiresSurrogates(c) ? 2 : 1;
        if (column.definedSize > 0 && at.before.size() + typed + at.after.size() > column.definedSize)
            return 0;
        // The save removes every "'" from the values it stores: a typed one becomes the
        // typographic apostrophe, which is stored as the operator sees it.
        return c == U'\'' ? 0x2019 : keyAscii;
    }
    default:
        return keyAscii;
    }
}

int keyAsciiOf(const QKeyEvent &event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Only the first code point counts when one press types several, and toUcs4 keeps a surrogate
    // pair as one.
    const auto units = text.toUcs4();
    return units.isEmpty() ? 0 : int(units.front());
}

bool typeCharacter(QWidget *control, int keyAscii) {
    if (keyAscii <= 0)
        return false;
    const char32_t c = char32_t(keyAscii);
    const QString typed = QString::fromUcs4(&c, 1);
    // A combo that is not editable has no line edit, so the casts below fail and the result is
    // false.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        control = combo->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->insert(typed);
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(control)) {
        QTextCursor cursor = text->textCursor();
        cursor.insertText(typed);
        // textCursor() returns a copy, and setting it back puts the visible cursor after the
        // inserted character.
        text->setTextCursor(cursor);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor cursor = plain->textCursor();
        cursor.insertText(typed);
        plain->setTextCursor(cursor);
        return true;
    }
    return false;
}

} // namespace vta::forms
