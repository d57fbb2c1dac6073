#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QVariant>

class QAction;

namespace vta::toolbar {

// The identifiers by which the main window reaches the toolbar, as its code writes them.
namespace dispid {
constexpr qint32 LookupState = 0x6803000E;         // CONSULTAR
constexpr qint32 NewAndCloseState = 0x68030011;    // NUEVO and CERRAR
constexpr qint32 SaveState = 0x68030010;           // GRABAR
constexpr qint32 DeleteState = 0x6803000B;         // BORRAR
constexpr qint32 CancelState = 0x6803000C;         // CANCELAR
constexpr qint32 SheetAndReportState = 0x6803000A; // PLANILLA and REPORTE
constexpr qint32 Theme = 0x68030012;
constexpr qint32 KeyDown = 0x6003001B; // method: (key code, shift state)
} // namespace dispid

// The main window's command buttons. Each button has a key; pressing it, or its shortcut
// key forwarded through the key method, emits command(key), and the window runs the
// matching action. The buttons, their captions and shortcuts, left to right:
//
//   key         caption     shortcut   enabled by
//   NUEVO       Nuevo       F2         NewAndCloseState   (0x68030011)
//   GRABAR      Grabar      F3         SaveState          (0x68030010)
//   BORRAR      Borrar      F4         DeleteState        (0x6803000B)
//   CONSULTAR   Consultar   F5         LookupState        (0x6803000E)
//   PLANILLA    Planilla    F6         SheetAndReportState (0x6803000A)
//   REPORTE     Reporte     F7         SheetAndReportState (0x6803000A)
//   CANCELAR    Cancelar    Escape     CancelState        (0x6803000C)
//   CERRAR      Cerrar      F12        NewAndCloseState   (0x68030011)
//
// So the window's code-entry pattern (0x68030011 and 0x6803000A on, the others off) leaves
// new, sheet, report and close usable, and its editing pattern (0x68030010, 0x6803000B and
// 0x6803000C on) save, delete and cancel; the lookup follows the focused field. Shortcut
// keys work only without Shift, Ctrl or Alt (Alt+F4 is not a delete) and only while their
// button is enabled. Every button starts enabled.
//
// Themes (0x68030012): 1 (and any unknown value) caption under the icon, 2 caption beside
// the icon, 3 icon only (caption in the tooltip), 4 caption only.
//
// The program only writes to the toolbar: the named setters, the StyleBar property by
// name, and setProperty / invoke by identifier, which raise vta::RuntimeError 438 for an
// identifier the toolbar does not know and 450 for a wrong argument list.
class CommandToolbar : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(bool StyleBar READ styleBar WRITE setStyleBar)
    Q_PROPERTY(int theme READ theme WRITE setTheme)

public:
    explicit CommandToolbar(QWidget *parent = nullptr);

    static QStringList commandKeys();
    static QString caption(const QString &key);
    static int shortcutKeyCode(const QString &key); // the Windows key code (F2 = 113, Escape = 27)

    QAction *commandAction(const QString &key) const;
    bool isCommandEnabled(const QString &key) const;

    // Flat buttons (true) or raised buttons with a frame (false).
    bool styleBar() const { return m_flat; }
    void setStyleBar(bool flat);

    int theme() const { return m_theme; }
    void setTheme(int theme);

    void setLookupEnabled(bool on);
    void setNewAndCloseEnabled(bool on);
    void setSaveEnabled(bool on);
    void setDeleteEnabled(bool on);
    void setCancelEnabled(bool on);
    void setSheetAndReportEnabled(bool on);

    // The key method: `keyCode` a Windows key code (a Qt::Key is accepted too), `shift` the
    // bit set 1 Shift, 2 Ctrl, 4 Alt. Raises the command of a shortcut key; returns whether
    // it did, so the window may swallow the key.
    bool keyDown(int keyCode, int shift);

    using QObject::setProperty;
    void setProperty(qint32 dispatchId, const QVariant &value);
    QVariant invoke(qint32 dispatchId, const QVariantList &arguments);

signals:
    void command(const QString &key);

private:
    void addCommand(const QString &key, int standardIcon);
    void setEnabledOf(const QStringList &keys, bool on);

    QHash<QString, QAction *> m_actions;
    bool m_flat = true;
    int m_theme = 1;
};

} // namespace vta::toolbar
