#pragma once

#include "platform/ui/UiServices.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>
#include <optional>

namespace vta::test {

// One call a routine made to the UI services.
struct UiCall {
    enum class Kind {
        Message,
        Input,
        OpenFile,
        DatePick,
        Modal,
        ClipboardImage,
        SendKey,
        OpenDocument,
        StartProgram
    };

    Kind kind = Kind::Message;
    QString title;           // box, dialog or window title; the working folder for StartProgram
    QString text;            // message text, input prompt, file filter, document, program, window name
    int flags = 0;           // message-box flags; the Qt key for SendKey
    QStringList arguments;   // program arguments; the default text of an input box
    QStringList environment; // what StartProgram added to the program's environment
    int answer = 0;          // what the double answered: message answer, modal result
    QString answerText;      // input text, chosen file, picked date (ISO)
    bool unscripted = false; // a modal call with no answer in the script

    int buttons() const { return flags & ui::mb::ButtonsMask; }
    int icon() const { return flags & ui::mb::IconMask; }
    int defaultButton() const { return flags & ui::mb::DefaultMask; }
};

QString kindName(UiCall::Kind kind);

// A UiServices double for tests. It installs itself while it lives, records every call and
// answers modal calls from a script given beforehand, in order:
//
//     RecordingUi ui;
//     ui.expectMessage(answer::Yes, "Confirma la baja");
//     window.command("BORRAR");
//     QCOMPARE(ui.lastMessage().title, QString("Atención!"));
//
// A modal call the script has no answer for (or whose next answer is for another kind of
// call, names another text, or is not one of the box's buttons) fails the running test at
// once with QTest's failure, is recorded in failures(), and gets the answer that ends the
// routine: the box's close answer (Cancel, No, Abort or OK), a cancelled input, no file, no
// date, a rejected window. It never blocks and never throws, so a failure deep inside a
// routine surfaces as a test failure instead of a hang. Call VTA_VERIFY_UI(ui) in cleanup()
// to also fail on answers the script still holds.
//
// A test executable that uses the double also gets fallback(), installed when its
// application object is created: a modal call made while no double of the test is alive
// fails the test at once too, instead of opening a real dialog nobody will close. Tests
// that mean to drive the real dialogs call QtUiServices directly or install it for a
// while with ui::ScopedServices.
class RecordingUi : public ui::UiServices {
public:
    using ModalHandler = std::function<int(QWidget *window)>;
    using FailureReporter = std::function<void(const QString &message)>;

    RecordingUi();
    ~RecordingUi() override;
    RecordingUi(const RecordingUi &) = delete;
    RecordingUi &operator=(const RecordingUi &) = delete;

    // Script. The text and title checks are "contains" checks; empty means any.
    RecordingUi &expectMessage(int answer, const QString &textContains = {},
                               const QString &titleContains = {});
    RecordingUi &expectInput(const QString &text, const QString &promptContains = {});
    RecordingUi &expectInputCancelled(const QString &promptContains = {});
    RecordingUi &expectOpenFile(const QString &path, const QString &titleContains = {}); // "" = cancel
    RecordingUi &expectDate(std::optional<QDate> date);
    // The handler plays the operator in the window (fills it, presses its buttons) and
    // returns the result showModal gives; the window is never really shown.
    RecordingUi &expectModal(ModalHandler handler, const QString &objectName = {});

    // Desktop state and results of the non-modal calls.
    void setClipboardImage(const QImage &image) { m_clipboard = image; }
    void setStartedProcessId(qint64 pid) { m_startedProcessId = pid; } // 0: the program "fails to start"
    void setOpenDocumentResult(bool opened) { m_openDocumentResult = opened; }
    void setDeliverKeys(bool deliver) { m_deliverKeys = deliver; } // default: keys really are posted

    // Record.
    const QList<UiCall> &calls() const { return m_calls; }
    QList<UiCall> calls(UiCall::Kind kind) const;
    QList<UiCall> messages() const { return calls(UiCall::Kind::Message); }
    UiCall lastMessage() const;
    UiCall lastCall() const { return m_calls.value(m_calls.size() - 1); }
    void clearCalls() { m_calls.clear(); }

    // Problems: every failure so far, and the answers the script still holds.
    const QStringList &failures() const { return m_failures; }
    qsizetype pendingExpectations() const { return qsizetype(m_script.size()); }
    QStringList problems() const;

    static RecordingUi &fallback();

    // Forgets the script, the calls and the failures.
    void reset();

    // Where failures go; by default QTest's failure of the running test function. A test of
    // the double itself collects them instead, to keep its own run green.
    void setFailureReporter(FailureReporter reporter) { m_reportFailure = std::move(reporter); }

    int messageBox(const QString &text, int flags = ui::mb::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title = {},
                                    const QString &defaultText = {}) override;
    QString openFileName(const ui::OpenFileRequest &request) override;
    std::optional<QDate> pickDate(const QString &title, const QDate &initial) override;
    int showModal(QWidget *window) override;
    QImage clipboardImage() override;
    bool clipboardHasImage() override;
    void sendKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    bool openDocument(const QString &fileOrAddress) override;
    qint64 startProgram(const QString &program, const QStringList &arguments = {},
                        const QString &workingFolder = {}, const QStringList &environment = {}) override;

private:
    struct Expectation {
        UiCall::Kind kind;
        int answer = 0;
        std::optional<QString> text; // input text, file path, nullopt = cancelled input
        std::optional<QDate> date;
        QString textContains;
        QString titleContains;
        ModalHandler modal;
    };

    // The next scripted answer if it fits `call`; otherwise records and reports the
    // failure, marks the call unscripted and returns nothing.
    std::optional<Expectation> take(UiCall &call);
    void fail(const QString &message);
    RecordingUi &push(Expectation expectation);

    ui::UiServices *m_previous = nullptr;
    std::deque<Expectation> m_script;
    QList<UiCall> m_calls;
    QStringList m_failures;
    FailureReporter m_reportFailure;
    QImage m_clipboard;
    qint64 m_startedProcessId = 4242;
    bool m_openDocumentResult = true;
    bool m_deliverKeys = true;
};

} // namespace vta::test

// In cleanup(): fails the test when the double recorded a failure or still holds answers.
#define VTA_VERIFY_UI(ui)                                                                                    \
    QVERIFY2((ui).problems().isEmpty(), qPrintable((ui).problems().join(QLatin1Char('\n'))))
