/*
 * Checks CommandToolbar through the calls a main window makes: numeric property writes that switch
 * which buttons are usable, a numeric key method fed VB-style key codes and shift states, a theme
 * property, and a StyleBar property written by name. The two pattern helpers replay the window's
 * writes for editing and code entry, and enabledKeys reads the outcome back in commandKeys order,
 * so each test can compare it with a literal list. Raised commands are watched with a QSignalSpy
 * on the command signal, whose first argument is the command key. Bad identifiers or arguments are
 * checked by the RuntimeError number they throw.
 */
#include "platform/core/RuntimeError.h"
#include "platform/toolbar/CommandToolbar.h"
#include "platform/ui/VbKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace vta;
using namespace vta::toolbar;

namespace {

// The two patterns the main window writes, in its own order, when it switches between
// entering a code and editing a record.
void writeEditingPattern(CommandToolbar &bar) {
    // Only the state after all five writes is checked; the data rows that replay one pattern after
    // the other show that the second pattern fully replaces the first.
    bar.setProperty(0x68030011, false);
    bar.setProperty(0x6803000C, true);
    bar.setProperty(0x68030010, true);
    bar.setProperty(0x6803000B, true);
    bar.setProperty(0x6803000A, false);
}

void writeCodeEntryPattern(CommandToolbar &bar) {
    bar.setProperty(0x68030011, true);
    bar.setProperty(0x68030010, false);
    bar.setProperty(0x6803000B, false);
    bar.setProperty(0x6803000C, false);
    bar.setProperty(0x6803000A, true);
}

// Walks commandKeys() in its fixed order, so the result keeps that order; after the editing
// pattern it yields GRABAR, BORRAR, CONSULTAR, CANCELAR.
QStringList enabledKeys(const CommandToolbar &bar) {
    QStringList keys;
    for (const QString &key : CommandToolbar::commandKeys()) {
        if (bar.isCommandEnabled(key))
            keys << key;
    }
    return keys;
}

// Forwards every key the window sees to the toolbar's key method, as the main window does.
class KeyForwarder : public QObject {
public:
    // The pointer is not owned; in the test the forwarder is declared after the window, so it is
    // destroyed before the toolbar it points at.
    explicit KeyForwarder(CommandToolbar *bar)
        : m_bar(bar) {}

protected:
    // Non-key events return false and go on to the field. A key press becomes a VB key code and
    // shift state for the key method, and returning its boolean consumes the event when the
    // toolbar raised a command. That is why F3 and Escape never reach the line edit while digits
    // do.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return m_bar->invoke(0x6003001B, {ui::vbKeyCode(key->key()), ui::vbShiftState(key->modifiers())})
            .toBool();
    }

private:
    CommandToolbar *m_bar;
};

} // namespace

class TestCommandToolbar : public QObject {
    Q_OBJECT

private slots:
    void buttonsCarryCaptionsIconsAndShortcutHints();
    void statePatternsLeaveTheRightButtonsUsable_data();
    void statePatternsLeaveTheRightButtonsUsable();
    void lookupStateGovernsOnlyTheLookup();
    void clickRaisesTheCommand();
    void shortcutKeysRaiseEnabledCommandsOnly_data();
    void shortcutKeysRaiseEnabledCommandsOnly();
    void keysForwardedByTheWindowReachTheToolbar();
    void themeAndStyleBarChangeTheLook_data();
    void themeAndStyleBarChangeTheLook();
    void unknownIdentifiersAndArgumentsAreRunTimeErrors();
};

void TestCommandToolbar::buttonsCarryCaptionsIconsAndShortcutHints() {
    CommandToolbar bar;
    QCOMPARE(bar.objectName(), QString("UtilKov1"));
    QCOMPARE(CommandToolbar::commandKeys(), (QStringList{"NUEVO", "GRABAR", "BORRAR", "CONSULTAR", "PLANILLA",
                                                         "REPORTE", "CANCELAR", "CERRAR"}));
    const QStringList captions{"Nuevo",    "Grabar",  "Borrar",   "Consultar",
                               "Planilla", "Reporte", "Cancelar", "Cerrar"};
    const QStringList hints{"F2", "F3", "F4", "F5", "F6", "F7", "Esc", "F12"};
    // Each index pairs the key in commandKeys() with the caption and hint at the same place, so
    // the three lists must keep one order; index 6 expects the CANCELAR button captioned Cancelar
    // with the tooltip "Cancelar (Esc)".
    for (int i = 0; i < captions.size(); ++i) {
        const QString key = CommandToolbar::commandKeys().at(i);
        auto *button = bar.findChild<QToolButton *>(key);
        QVERIFY2(button, qPrintable(key));
        QCOMPARE(button->text(), captions.at(i));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolTip(), QString("%1 (%2)").arg(captions.at(i), hints.at(i)));
        QVERIFY(button->isEnabled()); // every button starts enabled
    }
}

void TestCommandToolbar::statePatternsLeaveTheRightButtonsUsable_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("enabled");

    // Each row names the patterns to replay, joined by ", ", and the keys expected usable
    // afterwards, in commandKeys order.
    QTest::newRow("editing") << "editing" << QStringList{"GRABAR", "BORRAR", "CONSULTAR", "CANCELAR"};
    QTest::newRow("code entry") << "code entry"
                                << QStringList{"NUEVO", "CONSULTAR", "PLANILLA", "REPORTE", "CERRAR"};
    QTest::newRow("code entry after editing")
        << "editing, code entry" << QStringList{"NUEVO", "CONSULTAR", "PLANILLA", "REPORTE", "CERRAR"};
    QTest::newRow("editing after code entry")
        << "code entry, editing" << QStringList{"GRABAR", "BORRAR", "CONSULTAR", "CANCELAR"};
}

void TestCommandToolbar::statePatternsLeaveTheRightButtonsUsable() {
    QFETCH(QString, pattern);
    QFETCH(QStringList, enabled);

    CommandToolbar bar;
    // Any step other than "editing" is treated as code entry.
    for (const QString &step : pattern.split(", ")) {
        if (step == "editing")
            writeEditingPattern(bar);
        else
            writeCodeEntryPattern(bar);
    }
    // Checked through isCommandEnabled and through each button's own enabled flag, so the query
    // and the widgets have to agree.
    QCOMPARE(enabledKeys(bar), enabled);
    for (const QString &key : CommandToolbar::commandKeys())
        QCOMPARE(bar.findChild<QToolButton *>(key)->isEnabled(), enabled.contains(key));
}

void TestCommandToolbar::lookupStateGovernsOnlyTheLookup() {
    CommandToolbar bar;
    writeEditingPattern(bar);
    // This identifier governs only CONSULTAR: false drops it from the editing set, and true brings
    // it back without touching the other three keys.
    bar.setProperty(0x6803000E, false);
    QCOMPARE(enabledKeys(bar), (QStringList{"GRABAR", "BORRAR", "CANCELAR"}));
    bar.setProperty(0x6803000E, true);
    QCOMPARE(enabledKeys(bar), (QStringList{"GRABAR", "BORRAR", "CONSULTAR", "CANCELAR"}));
    writeCodeEntryPattern(bar); // switching state leaves the lookup as the field set it
    // Neither pattern writes this identifier, so the last value written, true, is still in force
    // after the switch.
    QVERIFY(bar.isCommandEnabled("CONSULTAR"));
}

void TestCommandToolbar::clickRaisesTheCommand() {
    QMainWindow window;
    // The window owns the toolbar and is shown, since mouse clicks are delivered to visible
    // buttons.
    auto *bar = new CommandToolbar(&window);
    window.addToolBar(bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(bar, &CommandToolbar::command);

    QTest::mouseClick(bar->findChild<QToolButton *>("GRABAR"), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("GRABAR"));

    writeCodeEntryPattern(*bar); // a disabled button raises nothing
    QTest::mouseClick(bar->findChild<QToolButton *>("GRABAR"), Qt::LeftButton);
    QTest::mouseClick(bar->findChild<QToolButton *>("CERRAR"), Qt::LeftButton);
    // A count of two proves that the click on the disabled GRABAR raised nothing; CERRAR stays
    // usable in code entry and gives the second signal.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QString("CERRAR"));
}

void TestCommandToolbar::shortcutKeysRaiseEnabledCommandsOnly_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("expected"); // empty: no command

    // The row names give the codes: 113 to 118 are F2 to F7, 123 is F12, 27 Escape, 13 Enter;
    // shift 1 is Shift and 4 is Alt. A key only counts when the pattern picked by the first column
    // leaves its command usable.
    QTest::newRow("F2 new") << false << 113 << 0 << "NUEVO";
    QTest::newRow("F3 save while editing") << true << 114 << 0 << "GRABAR";
    QTest::newRow("F3 save while entering a code is off") << false << 114 << 0 << "";
    QTest::newRow("F4 delete while editing") << true << 115 << 0 << "BORRAR";
    QTest::newRow("Alt+F4 is not a delete") << true << 115 << 4 << "";
    QTest::newRow("Shift+F3 is not a save") << true << 114 << 1 << "";
    QTest::newRow("F5 lookup") << false << 116 << 0 << "CONSULTAR";
    QTest::newRow("F6 sheet") << false << 117 << 0 << "PLANILLA";
    QTest::newRow("F7 report") << false << 118 << 0 << "REPORTE";
    QTest::newRow("Escape cancels while editing") << true << 27 << 0 << "CANCELAR";
    QTest::newRow("Escape while entering a code is off") << false << 27 << 0 << "";
    QTest::newRow("F12 close") << false << 123 << 0 << "CERRAR";
    // The Qt code for F12 is accepted as well as 123.
    QTest::newRow("Qt's F12 is understood too") << false << int(Qt::Key_F12) << 0 << "CERRAR";
    QTest::newRow("Enter is the field's") << true << 13 << 0 << "";
    QTest::newRow("a letter is the field's") << true << 65 << 0 << "";
}

void TestCommandToolbar::shortcutKeysRaiseEnabledCommandsOnly() {
    QFETCH(bool, editing);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(QString, expected);

    CommandToolbar bar;
    if (editing)
        writeEditingPattern(bar);
    else
        writeCodeEntryPattern(bar);
    QSignalSpy spy(&bar, &CommandToolbar::command);

    const QVariant handled = bar.invoke(0x6003001B, {keyCode, shift});

    // The returned flag must be true exactly when a command was raised; false is what lets a
    // forwarded key go on to the field.
    QCOMPARE(handled.toBool(), !expected.isEmpty());
    QCOMPARE(spy.size(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty())
        QCOMPARE(spy.at(0).at(0).toString(), expected);
}

void TestCommandToolbar::keysForwardedByTheWindowReachTheToolbar() {
    QMainWindow window;
    auto *bar = new CommandToolbar(&window);
    window.addToolBar(bar);
    auto *code = new QLineEdit(&window);
    window.setCentralWidget(code);
    KeyForwarder forwarder(bar);
    // The filter sits on the line edit, so every key meant for the field is offered to the toolbar
    // first.
    code->installEventFilter(&forwarder);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Written after showing, so that F3 and Escape map to GRABAR and CANCELAR, both usable while
    // editing.
    writeEditingPattern(*bar);
    QSignalSpy spy(bar, &CommandToolbar::command);

    QTest::keyClicks(code, "12");
    QTest::keyClick(code, Qt::Key_F3);
    QTest::keyClick(code, Qt::Key_Escape);

    // "12" in the field shows the toolbar did not handle the digits, while F3 and Escape, which
    // raised commands, were kept out of it.
    QCOMPARE(code->text(), QString("12"));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QString("GRABAR"));
    QCOMPARE(spy.at(1).at(0).toString(), QString("CANCELAR"));
}

void TestCommandToolbar::themeAndStyleBarChangeTheLook_data() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("buttonStyle");

    // Themes 1 to 4 map to the four Qt tool button styles; a theme outside them, such as 99, falls
    // back to theme 1.
    QTest::newRow("1 caption under icon") << 1 << int(Qt::ToolButtonTextUnderIcon);
    QTest::newRow("2 caption beside icon") << 2 << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("3 icon only") << 3 << int(Qt::ToolButtonIconOnly);
    QTest::newRow("4 caption only") << 4 << int(Qt::ToolButtonTextOnly);
    QTest::newRow("unknown theme is 1") << 99 << int(Qt::ToolButtonTextUnderIcon);
}

void TestCommandToolbar::themeAndStyleBarChangeTheLook() {
    QFETCH(int, theme);
    QFETCH(int, buttonStyle);

    CommandToolbar bar;
    bar.setProperty(0x68030012, theme);
    // Compared on the toolbar and on one of its buttons, so the style must reach the children too.
    QCOMPARE(int(bar.toolButtonStyle()), buttonStyle);
    QCOMPARE(int(bar.findChild<QToolButton *>("NUEVO")->toolButtonStyle()), buttonStyle);

    // StyleBar is written by name, as a property.
    QVERIFY(bar.setProperty("StyleBar", false));
    // False clears autoRaise and true sets it, checked on two different buttons.
    QVERIFY(!bar.findChild<QToolButton *>("NUEVO")->autoRaise());
    QVERIFY(bar.setProperty("StyleBar", true));
    QVERIFY(bar.findChild<QToolButton *>("CERRAR")->autoRaise());
}

void TestCommandToolbar::unknownIdentifiersAndArgumentsAreRunTimeErrors() {
    CommandToolbar bar;
    // Returns the RuntimeError number the action throws, or 0 when it throws nothing; other
    // exception types are not caught here.
    auto numberOf = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const RuntimeError &error) {
            return error.number();
        }
        return 0;
    };
    // Unknown property and method identifiers both give 438; the key method with no arguments
    // gives 450, while a code alone is accepted.
    QCOMPARE(numberOf([&] { bar.setProperty(0x68030099, true); }), 438);
    QCOMPARE(numberOf([&] { bar.invoke(0x6003001C, {113, 0}); }), 438);
    QCOMPARE(numberOf([&] { bar.invoke(0x6003001B, {}); }), 450);
    QCOMPARE(numberOf([&] { bar.invoke(0x6003001B, {113}); }), 0); // the shift state may be left out
}

QTEST_MAIN(TestCommandToolbar)
#include "TestCommandToolbar.moc"
