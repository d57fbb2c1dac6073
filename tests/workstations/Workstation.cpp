// One workstation of a company, as its own process: the real technicians window, loaded
// offscreen on the company that VTA_APP_DIR's settings name and logged in with the
// parameter line given as the arguments, driven by commands read from standard input,
// one a line:
//
//     code <code>            types the code and presses Enter
//     type <index> <text>    replaces the text of txtfields(index) by typing it
//     key <F3|F4|Escape>     presses the key in the focused control (F3 saves, F4 deletes)
//     field <index>          answers with the text of txtfields(index)
//     answer <n> <text>      the next message box holding <text> gets answer n (6 = Yes)
//     quit                   closes the window as the operator does
//
// Every other message box is recorded and answered as the operator who closes it would.
// After each command the program writes one line per message shown, "message
// <title>|<text>" (line breaks as "\n"), any answer, then "ok".

#include "app/DataContextBinding.h"
#include "app/ProgramExit.h"
#include "app/login/LoginPrompt.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "lookup/LookupStartUp.h"
#include "platform/ui/MessageFlags.h"
#include "technicians/ControlArray.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace vta;

namespace {

QLineEdit *field(technicians::frmTa_Tecnicos &window, int index) {
    return qobject_cast<QLineEdit *>(technicians::findArrayElement(&window, "txtfields", index));
}

void typeInto(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app::bindDataContext();
    app::installLoginPrompt();
    lookup::installLookupPreparation();
    // The window recognises the technicians program by its executable's name.
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    app::setProgramExitHandler([](int code) {
        std::printf("exit %d\n", code);
        std::fflush(stdout);
        std::_Exit(code);
    });

    test::RecordingUi ui;
    ui.setFailureReporter([](const QString &) {}); // every box is answered by closing it

    technicians::frmTa_Tecnicos window;
    window.Form_Load();
    window.show();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
    QCoreApplication::processEvents();

    QTextStream in(stdin);
    QTextStream out(stdout);
    const auto report = [&](const QString &answer) {
        for (const test::UiCall &call : ui.messages())
            out << "message " << oneLine(call.title) << '|' << oneLine(call.text) << '\n';
        ui.clearCalls();
        if (!answer.isNull())
            out << answer << '\n';
        out << "ok\n";
        out.flush();
    };
    report(QString());

    QString line;
    while (in.readLineInto(&line)) {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        QString answer;
        if (command == QLatin1String("code")) {
            typeInto(field(window, 0), rest);
            QTest::keyClick(field(window, 0), Qt::Key_Return);
        } else if (command == QLatin1String("type")) {
            typeInto(field(window, rest.section(QLatin1Char(' '), 0, 0).toInt()),
                     rest.section(QLatin1Char(' '), 1));
        } else if (command == QLatin1String("key")) {
            const Qt::Key key = rest == QLatin1String("F3")   ? Qt::Key_F3
                                : rest == QLatin1String("F4") ? Qt::Key_F4
                                                              : Qt::Key_Escape;
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : &window, key);
        } else if (command == QLatin1String("field")) {
            answer = QStringLiteral("value ") + field(window, rest.toInt())->text();
        } else if (command == QLatin1String("answer")) {
            ui.expectMessage(rest.section(QLatin1Char(' '), 0, 0).toInt(), rest.section(QLatin1Char(' '), 1));
        } else if (command == QLatin1String("quit")) {
            window.closeUnasked();
            report(QString());
            return 0;
        } else {
            answer = QStringLiteral("unknown ") + command;
        }
        report(answer);
    }
    window.closeUnasked();
    return 0;
}
