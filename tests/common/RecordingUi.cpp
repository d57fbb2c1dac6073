/*
 * Records every user-interface call the code under test makes and answers dialog calls from a
 * first-in, first-out script built with the expect methods. While an instance lives it is the
 * installed UI service, and on destruction it puts back the service it replaced. A process-wide
 * fallback instance is installed when the core application starts. Each dialog call takes the
 * front expectation and checks its kind, text and title. It answers with that expectation, or with
 * the dialog's default on a mismatch, and every failure is kept for problems().
 */
#include "common/RecordingUi.h"

#include "platform/ui/Keystroke.h"
#include "platform/ui/MessageBoxStyle.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace vta::test {

QString kindName(UiCall::Kind kind) {
    switch (kind) {
    case UiCall::Kind::Message:
        return QStringLiteral("message box");
    case UiCall::Kind::Input:
        return QStringLiteral("input box");
    case UiCall::Kind::OpenFile:
        return QStringLiteral("file dialog");
    case UiCall::Kind::DatePick:
        return QStringLiteral("date picker");
    case UiCall::Kind::Modal:
        return QStringLiteral("modal window");
    case UiCall::Kind::ClipboardImage:
        return QStringLiteral("clipboard picture");
    case UiCall::Kind::SendKey:
        return QStringLiteral("keystroke");
    case UiCall::Kind::OpenDocument:
        return QStringLiteral("open document");
    case UiCall::Kind::StartProgram:
        return QStringLiteral("start program");
    }
    // Reached only for a value outside the enumerators, giving an empty name.
    return {};
}

namespace {

// Example: a message titled "Aviso" with text "Listo" reads: message box titled "Aviso" with
// "Listo".
QString describe(const UiCall &call) {
    return QStringLiteral("%1 titled \"%2\" with \"%3\"").arg(kindName(call.kind), call.title, call.text);
}

// The flags hold the message style for boxes and the key code for keystrokes.
UiCall makeCall(UiCall::Kind kind, const QString &title = {}, const QString &text = {}, int flags = 0) {
    UiCall call;
    call.kind = kind;
    call.title = title;
    call.text = text;
    call.flags = flags;
    return call;
}

void installFallback() {
    RecordingUi::fallback();
}

} // namespace

// Runs as the core application is constructed, so the fallback exists before any test function
// opens a dialog.
Q_COREAPP_STARTUP_FUNCTION(installFallback)

RecordingUi &RecordingUi::fallback() {
    static RecordingUi instance;
    return instance;
}

// Clears script, record and failures but keeps the installed service and the configured clipboard,
// key and program answers.
void RecordingUi::reset() {
    m_script.clear();
    m_calls.clear();
    m_failures.clear();
}

// Nested instances restore the right service only when destroyed in reverse order of creation.
RecordingUi::RecordingUi()
    : m_previous(ui::installServices(this)) {}

RecordingUi::~RecordingUi() {
    ui::installServices(m_previous);
}

RecordingUi &RecordingUi::push(Expectation expectation) {
    m_script.push_back(std::move(expectation));
    return *this;
}

RecordingUi &RecordingUi::expectMessage(int answer, const QString &textContains,
                                        const QString &titleContains) {
    // An empty textContains or titleContains matches any text or title.
    return push({UiCall::Kind::Message, answer, std::nullopt, std::nullopt, textContains, titleContains, {}});
}

RecordingUi &RecordingUi::expectInput(const QString &text, const QString &promptContains) {
    // A set text is typed and confirmed with OK; expectInputCancelled leaves it empty, which
    // inputBox reports as Cancel.
    return push({UiCall::Kind::Input, 0, text, std::nullopt, promptContains, {}, {}});
}

RecordingUi &RecordingUi::expectInputCancelled(const QString &promptContains) {
    return push({UiCall::Kind::Input, 0, std::nullopt, std::nullopt, promptContains, {}, {}});
}

RecordingUi &RecordingUi::expectOpenFile(const QString &path, const QString &titleContains) {
    // The filter is recorded as the call's text, and since textContains stays empty it is never
    // checked.
    return push({UiCall::Kind::OpenFile, 0, path, std::nullopt, {}, titleContains, {}});
}

RecordingUi &RecordingUi::expectDate(std::optional<QDate> date) {
    return push({UiCall::Kind::DatePick, 0, std::nullopt, date, {}, {}, {}});
}

RecordingUi &RecordingUi::expectModal(ModalHandler handler, const QString &objectName) {
    // showModal records the window's object name as the call's text, so the object name is stored
    // as the text to match.
    return push({UiCall::Kind::Modal, 0, std::nullopt, std::nullopt, objectName, {}, std::move(handler)});
}

QList<UiCall> RecordingUi::calls(UiCall::Kind kind) const {
    QList<UiCall> result;
    for (const UiCall &call : m_calls) {
        if (call.kind == kind)
            result << call;
    }
    return result;
}

UiCall RecordingUi::lastMessage() const {
    const QList<UiCall> all = messages();
    return all.isEmpty() ? UiCall{} : all.last();
}

// A leftover expectation counts as a problem, because it means the code never asked for that
// answer.
QStringList RecordingUi::problems() const {
    QStringList result = m_failures;
    for (const Expectation &expectation : m_script) {
        result << QStringLiteral("The script still holds an answer for a %1%2 that no routine asked for")
                      .arg(kindName(expectation.kind),
                           expectation.textContains.isEmpty()
                               ? QString()
                               : QStringLiteral(" with \"%1\"").arg(expectation.textContains));
    }
    return result;
}

// Each failure is kept for problems() and reported at once: through the set reporter, or else as a
// QTest failure located in this file.
void RecordingUi::fail(const QString &message) {
    m_failures << message;
    if (m_reportFailure)
        m_reportFailure(message);
    else
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

std::optional<RecordingUi::Expectation> RecordingUi::take(UiCall &call) {
    if (m_script.empty()) {
        call.unscripted = true;
        fail(QStringLiteral("Unscripted %1").arg(describe(call)));
        return std::nullopt;
    }
    const Expectation next = m_script.front();
    if (next.kind != call.kind) {
        // Left in the script: the call it answers may still come.
        call.unscripted = true;
        fail(QStringLiteral("The script's next answer is for a %1, but the routine opened a %2")
                 .arg(kindName(next.kind), describe(call)));
        return std::nullopt;
    }
    // From here the expectation is used up even if the text or title does not match, so later
    // calls are compared with the entries after it.
    m_script.pop_front();
    if (!next.textContains.isEmpty() && !call.text.contains(next.textContains)) {
        call.unscripted = true;
        fail(QStringLiteral("Expected a %1 with \"%2\", got the %3")
                 .arg(kindName(next.kind), next.textContains, describe(call)));
        return std::nullopt;
    }
    if (!next.titleContains.isEmpty() && !call.title.contains(next.titleContains)) {
        call.unscripted = true;
        fail(QStringLiteral("Expected a %1 titled with \"%2\", got the %3")
                 .arg(kindName(next.kind), next.titleContains, describe(call)));
        return std::nullopt;
    }
    return next;
}

int RecordingUi::messageBox(const QString &text, int flags, const QString &title) {
    UiCall call = makeCall(UiCall::Kind::Message, title, text, flags);
    const ui::MessageBoxStyle style = ui::decodeMessageFlags(flags);
    // The default is what closing the box gives and is kept for unscripted calls. A scripted
    // answer replaces it only if the box has that button; for example, Yes scripted for an OK-only
    // box fails and keeps the close answer.
    int result = ui::closeAnswer(style.buttons);
    if (const auto expected = take(call)) {
        if (style.answers.contains(expected->answer)) {
            result = expected->answer;
        } else {
            call.unscripted = true;
            fail(QStringLiteral("The scripted answer %1 is not a button of the %2 (flags %3)")
                     .arg(expected->answer)
                     .arg(describe(call))
                     .arg(flags));
        }
    }
    call.answer = result;
    m_calls << call;
    return result;
}

std::optional<QString> RecordingUi::inputBox(const QString &prompt, const QString &title,
                                             const QString &defaultText) {
    UiCall call = makeCall(UiCall::Kind::Input, title, prompt);
    // The prompt is the call's text, so promptContains is matched against the prompt, not against
    // the default text.
    call.arguments << defaultText;
    std::optional<QString> result;
    if (const auto expected = take(call))
        result = expected->text;
    call.answerText = result.value_or(QString());
    // Cancel whenever no text comes back, unscripted calls included.
    call.answer = result ? answer::Ok : answer::Cancel;
    m_calls << call;
    return result;
}

QString RecordingUi::openFileName(const ui::OpenFileRequest &request) {
    UiCall call = makeCall(UiCall::Kind::OpenFile, request.title, request.filter);
    call.arguments << QString::number(request.filterIndex) << (request.mustExist ? "mustExist" : "any");
    if (request.saving)
        call.arguments << "save" << request.suggestedName;
    QString result;
    // With no usable expectation, or one without a path, the chosen name is empty.
    if (const auto expected = take(call))
        result = expected->text.value_or(QString());
    call.answerText = result;
    m_calls << call;
    return result;
}

std::optional<QDate> RecordingUi::pickDate(const QString &title, const QDate &initial) {
    UiCall call = makeCall(UiCall::Kind::DatePick, title, initial.toString(Qt::ISODate));
    std::optional<QDate> result;
    if (const auto expected = take(call))
        result = expected->date;
    call.answerText = result ? result->toString(Qt::ISODate) : QString();
    m_calls << call;
    return result;
}

int RecordingUi::showModal(QWidget *window) {
    UiCall call = makeCall(UiCall::Kind::Modal, window ? window->windowTitle() : QString(),
                           window ? window->objectName() : QString());
    // Rejected unless a scripted handler returns something else; a handler-less expectation also
    // rejects.
    int result = QDialog::Rejected;
    if (const auto expected = take(call)) {
        if (expected->modal)
            result = expected->modal(window);
    }
    // Written back so code that reads the dialog's result() afterwards sees the scripted answer.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->setResult(result);
    call.answer = result;
    m_calls << call;
    return result;
}

QImage RecordingUi::clipboardImage() {
    m_calls << makeCall(UiCall::Kind::ClipboardImage);
    // The image configured on the recorder; a null image also makes clipboardHasImage() false.
    return m_clipboard;
}

bool RecordingUi::clipboardHasImage() {
    return !m_clipboard.isNull();
}

void RecordingUi::sendKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers) {
    UiCall call = makeCall(UiCall::Kind::SendKey, {}, target ? target->objectName() : QString(), qtKey);
    m_calls << call;
    // Keys are only recorded unless delivery is switched on.
    if (m_deliverKeys)
        ui::postKeystroke(target, qtKey, modifiers);
}

bool RecordingUi::openDocument(const QString &fileOrAddress) {
    UiCall call = makeCall(UiCall::Kind::OpenDocument, {}, fileOrAddress);
    call.answer = m_openDocumentResult ? 1 : 0;
    m_calls << call;
    return m_openDocumentResult;
}

qint64 RecordingUi::startProgram(const QString &program, const QStringList &arguments,
                                 const QString &workingFolder, const QStringList &environment) {
    // The working folder sits in the title field and the program in the text, and the configured
    // process id comes back without starting anything.
    UiCall call = makeCall(UiCall::Kind::StartProgram, workingFolder, program);
    call.arguments = arguments;
    call.environment = environment;
    call.answer = int(m_startedProcessId);
    m_calls << call;
    return m_startedProcessId;
}

} // namespace vta::test
