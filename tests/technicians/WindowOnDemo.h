#pragma once

// The technicians window as its tests open it: on a fresh demo company, on SQLite files or
// (in a test's PostgreSQL run) on the private PostgreSQL server of the test run.

#include "app/DemoSession.h"
#include "common/EngineOfRun.h"
#include "technicians/ControlArray.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vta::test {

inline const DemoSession::Engine kWindowEngine = engineOfRun<DemoSession::Engine>();

// The demo's operator, who is no administrator.
inline const QString kOperatorLogin =
    QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=operador; @Password=operador;");

// The window loaded as the program loads it, shown and active.
inline std::unique_ptr<technicians::frmTa_Tecnicos> openLoadedWindow() {
    auto window = std::make_unique<technicians::frmTa_Tecnicos>();
    window->Form_Load();
    window->show();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    QCoreApplication::processEvents();
    return window;
}

// txtfields(index) of the window, found by its name as the suite numbers it.
inline QLineEdit *txtfield(technicians::frmTa_Tecnicos *window, int index) {
    return qobject_cast<QLineEdit *>(technicians::findArrayElement(window, "txtfields", index));
}

// The operator types `code` over whatever the code field holds and presses Enter.
inline void enterCode(technicians::frmTa_Tecnicos *window, const QString &code) {
    QLineEdit *codeField = txtfield(window, 0);
    codeField->setFocus();
    codeField->selectAll();
    QTest::keyClicks(codeField, code);
    QTest::keyClick(codeField, Qt::Key_Return);
}

// The operator empties the field `index` and types `text` into it.
inline void typeOver(technicians::frmTa_Tecnicos *window, int index, const QString &text) {
    QLineEdit *field = txtfield(window, index);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// A key pressed wherever the focus is, as the operator presses F3 or F4.
inline void pressKey(technicians::frmTa_Tecnicos *window, Qt::Key key) {
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window, key);
}

} // namespace vta::test
