/*
 * Builds the main window's command toolbar from one static table of eight commands, holding each
 * one's key, caption, Windows shortcut code, shortcut label and icon. The constructor turns every
 * row into a QAction stored in m_actions under its upper-case key. The enable setters, keyDown,
 * setProperty and invoke reach the buttons through that map, while the static helpers answer from
 * the table alone.
 */
#include "platform/toolbar/CommandToolbar.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/DeferredIcon.h"
#include "platform/ui/VbKeys.h"

#include <QAction>
#include <QStyle>
#include <QToolButton>

#include <array>

namespace vta::toolbar {

namespace {

// One table row. key names the action, the button and the signal; vbKey is the code keyDown
// matches; keyName is the label shown in the tooltip.
struct CommandInfo {
    const char *key;
    const char *caption;
    int vbKey;
    const char *keyName;
    QStyle::StandardPixmap icon;
};

const std::array<CommandInfo, 8> &commands() {
    // Table order is both the left-to-right button order and keyDown's search order. Each vbKey
    // appears once, so a key code selects at most one command.
    static const std::array<CommandInfo, 8> table = {{
        {"NUEVO", "Nuevo", ui::vbkey::F1 + 1, "F2", QStyle::SP_FileIcon},
        {"GRABAR", "Grabar", ui::vbkey::F1 + 2, "F3", QStyle::SP_DialogSaveButton},
        {"BORRAR", "Borrar", ui::vbkey::F1 + 3, "F4", QStyle::SP_TrashIcon},
        {"CONSULTAR", "Consultar", ui::vbkey::F1 + 4, "F5", QStyle::SP_FileDialogContentsView},
        {"PLANILLA", "Planilla", ui::vbkey::F1 + 5, "F6", QStyle::SP_FileDialogDetailedView},
        {"REPORTE", "Reporte", ui::vbkey::F1 + 6, "F7", QStyle::SP_FileDialogInfoView},
        {"CANCELAR", "Cancelar", ui::vbkey::Escape, "Esc", QStyle::SP_DialogCancelButton},
        {"CERRAR", "Cerrar", ui::vbkey::F1 + 11, "F12", QStyle::SP_DialogCloseButton},
    }};
    return table;
}

const CommandInfo *infoOf(const QString &key) {
    for (const CommandInfo &info : commands()) {
        if (key.compare(QLatin1String(info.key), Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

Qt::ToolButtonStyle buttonStyleOf(int theme) {
    // Theme 1 and every unknown value, including 0, fall through to caption under icon.
    switch (theme) {
    case 2:
        return Qt::ToolButtonTextBesideIcon;
    case 3:
        return Qt::ToolButtonIconOnly;
    case 4:
        return Qt::ToolButtonTextOnly;
    default:
        return Qt::ToolButtonTextUnderIcon;
    }
}

QString dispatchIdText(qint32 dispatchId) {
    // Going through quint32 prints a negative identifier as eight hex digits instead of with a
    // minus sign: -1 gives "0xFFFFFFFF".
    return QStringLiteral("0x%1").arg(QString::number(quint32(dispatchId), 16).toUpper());
}

} // namespace

CommandToolbar::CommandToolbar(QWidget *parent)
    : QToolBar(parent) {
    setObjectName(QStringLiteral("UtilKov1"));
    setMovable(false);
    setFloatable(false);
    // The buttons must exist before the style is applied, because setStyleBar only changes buttons
    // that already exist.
    for (const CommandInfo &info : commands())
        addCommand(QLatin1String(info.key), info.icon);
    // Applies the member defaults, theme 1 and flat buttons, to the new buttons.
    setTheme(m_theme);
    setStyleBar(m_flat);
}

void CommandToolbar::addCommand(const QString &key, int standardIcon) {
    const CommandInfo *info = infoOf(key);
    const auto pixmap = QStyle::StandardPixmap(standardIcon);
    // The style lookup is wrapped in a callable handed to deferredIcon instead of being done here;
    // the callable captures the pixmap id by value.
    QAction *action = addAction(ui::deferredIcon([this, pixmap] { return style()->standardIcon(pixmap); }),
                                QString::fromUtf8(info->caption));
    action->setObjectName(key);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(info->caption), QLatin1String(info->keyName)));
    // The button widget gets the key as its object name too, so it can be found by name just like
    // its action.
    if (QWidget *button = widgetForAction(action))
        button->setObjectName(key);
    connect(action, &QAction::triggered, this, [this, key] { emit command(key); });
    m_actions.insert(key, action);
}

QStringList CommandToolbar::commandKeys() {
    QStringList keys;
    for (const CommandInfo &info : commands())
        keys << QLatin1String(info.key);
    return keys;
}

QString CommandToolbar::caption(const QString &key) {
    const CommandInfo *info = infoOf(key);
    return info ? QString::fromUtf8(info->caption) : QString();
}

int CommandToolbar::shortcutKeyCode(const QString &key) {
    const CommandInfo *info = infoOf(key);
    return info ? info->vbKey : 0;
}

QAction *CommandToolbar::commandAction(const QString &key) const {
    // Upper-casing lets any letter case match the upper-case keys; an unknown key gives nullptr.
    return m_actions.value(key.toUpper());
}

bool CommandToolbar::isCommandEnabled(const QString &key) const {
    const QAction *action = commandAction(key);
    return action && action->isEnabled();
}

void CommandToolbar::setStyleBar(bool flat) {
    m_flat = flat;
    // With auto-raise a button looks flat until the mouse is over it; with false it always has its
    // frame.
    for (QAction *action : std::as_const(m_actions)) {
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action)))
            button->setAutoRaise(flat);
    }
}

void CommandToolbar::setTheme(int theme) {
    m_theme = theme;
    setToolButtonStyle(buttonStyleOf(theme));
}

void CommandToolbar::setEnabledOf(const QStringList &keys, bool on) {
    for (const QString &key : keys)
        m_actions.value(key)->setEnabled(on);
}

void CommandToolbar::setLookupEnabled(bool on) {
    setEnabledOf({QStringLiteral("CONSULTAR")}, on);
}

void CommandToolbar::setNewAndCloseEnabled(bool on) {
    setEnabledOf({QStringLiteral("NUEVO"), QStringLiteral("CERRAR")}, on);
}

void CommandToolbar::setSaveEnabled(bool on) {
    setEnabledOf({QStringLiteral("GRABAR")}, on);
}

void CommandToolbar::setDeleteEnabled(bool on) {
    setEnabledOf({QStringLiteral("BORRAR")}, on);
}

void CommandToolbar::setCancelEnabled(bool on) {
    setEnabledOf({QStringLiteral("CANCELAR")}, on);
}

void CommandToolbar::setSheetAndReportEnabled(bool on) {
    setEnabledOf({QStringLiteral("PLANILLA"), QStringLiteral("REPORTE")}, on);
}

bool CommandToolbar::keyDown(int keyCode, int shift) {
    // The window may hand over Qt's key rather than the Windows code: Qt's special keys
    // lie far above every Windows code.
    if (keyCode >= Qt::Key_Escape)
        keyCode = ui::vbKeyCode(keyCode);
    // Any modifier bit turns the key away, so Shift+F3 (shift 1) does not save. A code of 0 is
    // never a shortcut, and a disabled toolbar takes no keys.
    if (shift != 0 || keyCode == 0 || !isEnabled())
        return false;
    for (const CommandInfo &info : commands()) {
        if (info.vbKey != keyCode)
            continue;
        QAction *action = m_actions.value(QLatin1String(info.key));
        // A matching but disabled button ends the search with false, so the window can pass the
        // key on.
        if (!action->isEnabled())
            return false;
        // Triggering the action emits command(key) through the connection made in addCommand; for
        // example, code 27 reaches CANCELAR.
        action->trigger();
        return true;
    }
    return false;
}

void CommandToolbar::setProperty(qint32 dispatchId, const QVariant &value) {
    switch (dispatchId) {
    case dispid::LookupState:
        // Each state identifier switches its buttons through the named setter, with the value read
        // as a boolean.
        return setLookupEnabled(value.toBool());
    case dispid::NewAndCloseState:
        return setNewAndCloseEnabled(value.toBool());
    case dispid::SaveState:
        return setSaveEnabled(value.toBool());
    case dispid::DeleteState:
        return setDeleteEnabled(value.toBool());
    case dispid::CancelState:
        return setCancelEnabled(value.toBool());
    case dispid::SheetAndReportState:
        return setSheetAndReportEnabled(value.toBool());
    case dispid::Theme:
        return setTheme(value.toInt());
    default:
        // An unknown identifier raises UnknownMember, and the message shows the identifier in hex.
        throw RuntimeError(
            errnum::UnknownMember,
            QStringLiteral("La barra de comandos no tiene la propiedad %1").arg(dispatchIdText(dispatchId)),
            QStringLiteral("CommandToolbar"));
    }
}

QVariant CommandToolbar::invoke(qint32 dispatchId, const QVariantList &arguments) {
    if (dispatchId != dispid::KeyDown)
        throw RuntimeError(
            errnum::UnknownMember,
            QStringLiteral("La barra de comandos no tiene el método %1").arg(dispatchIdText(dispatchId)),
            QStringLiteral("CommandToolbar"));
    // One or two arguments are accepted. A missing shift state counts as 0, so a bare key code
    // acts as an unmodified press.
    if (arguments.isEmpty() || arguments.size() > 2)
        throw RuntimeError(errnum::WrongArguments,
                           QStringLiteral("El método %1 espera el código de tecla y el estado de mayúsculas")
                               .arg(dispatchIdText(dispatchId)),
                           QStringLiteral("CommandToolbar"));
    return keyDown(arguments.at(0).toInt(), arguments.value(1, 0).toInt());
}

} // namespace vta::toolbar
