/*
 * Fakes a typed key by posting a press event and then a release event to the focused widget, each
 * carrying the text the key would type. textOfKey gives control characters for Return, Enter, Tab,
 * Escape and Backspace, one character for printable keys, and empty text otherwise.
 */
#include "platform/ui/Keystroke.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vta::ui {

namespace {

QString textOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    default:
        break;
    }
    // Qt's codes for printable keys are their uppercase ASCII codes, so the code is lowered unless
    // Shift is held. With Control or Alt held, the key types no text.
    if (qtKey >= 0x20 && qtKey <= 0x7e && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar typed(qtKey);
        return (modifiers & Qt::ShiftModifier) ? QString(typed.toUpper()) : QString(typed.toLower());
    }
    return {};
}

} // namespace

void postKeystroke(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers) {
    if (!target)
        return;
    QWidget *receiver = target->focusWidget() ? target->focusWidget() : target;
    const QString text = textOfKey(qtKey, modifiers);
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, qtKey, modifiers, text));
}

} // namespace vta::ui
