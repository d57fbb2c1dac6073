/*
 * Implements the UI services with Qt widgets. Each dialog gets the active window as parent, takes
 * the application name as title when none is given, and runs modally through exec. Its Qt result
 * is turned back into the suite's answer codes, optional values or empty strings. Message-box
 * flags go through decodeMessageFlags, and button captions come from answerCaption. showModal runs
 * any other widget modally inside a local event loop that HideWatcher stops. The remaining methods
 * wrap the clipboard, posted keystrokes, the desktop's document opener and detached process start.
 */
#include "platform/ui/QtUiServices.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/Keystroke.h"
#include "platform/ui/MessageBoxStyle.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vta::ui {

namespace {

// Null when no application window is active; the dialogs then open without a parent.
QWidget *dialogParent() {
    return QApplication::activeWindow();
}

QMessageBox::StandardButton standardButtonOf(int answer) {
    switch (answer) {
    case answer::Ok:
        return QMessageBox::Ok;
    case answer::Cancel:
        return QMessageBox::Cancel;
    case answer::Abort:
        return QMessageBox::Abort;
    case answer::Retry:
        return QMessageBox::Retry;
    case answer::Ignore:
        return QMessageBox::Ignore;
    case answer::Yes:
        return QMessageBox::Yes;
    case answer::No:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Exclamation maps to Qt's Warning icon; 0 or any other value shows no icon.
QMessageBox::Icon qtIconOf(int icon) {
    switch (icon) {
    case mb::Critical:
        return QMessageBox::Critical;
    case mb::Question:
        return QMessageBox::Question;
    case mb::Exclamation:
        return QMessageBox::Warning;
    case mb::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The suite writes line breaks as a carriage return alone or followed by a line feed.
QString withUnixLineBreaks(QString text) {
    // "\r\n" must be replaced first, or each pair would turn into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Ends a local event loop when the window it waits for is hidden or closed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *window, QEventLoop *loop)
        : m_loop(loop) {
        window->installEventFilter(this);
    }

protected:
    // Returning false lets the hide still reach the window; the filter only watches.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

} // namespace

QUrl urlForDocument(const QString &fileOrAddress) {
    const QUrl asUrl(fileOrAddress);
    // A single-letter scheme is a Windows drive ("C:"), not an address.
    if (asUrl.isValid() && asUrl.scheme().size() > 1)
        return asUrl;
    if (fileOrAddress.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + fileOrAddress);
    return QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath());
}

QString effectiveTitle(const QString &title) {
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

int QtUiServices::messageBox(const QString &text, int flags, const QString &title) {
    const MessageBoxStyle style = decodeMessageFlags(flags);
    QMessageBox box(dialogParent());
    box.setWindowTitle(effectiveTitle(title));
    // Error descriptions may hold "<" and "&": never let them be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(withUnixLineBreaks(text));
    box.setIcon(qtIconOf(style.icon));

    // answerOfButton turns the clicked button back into an answer, and buttonOfAnswer finds the
    // buttons for the default and Escape.
    QHash<QAbstractButton *, int> answerOfButton;
    QHash<int, QPushButton *> buttonOfAnswer;
    for (int answer : style.answers) {
        QPushButton *button = box.addButton(standardButtonOf(answer));
        button->setText(answerCaption(answer));
        answerOfButton.insert(button, answer);
        buttonOfAnswer.insert(answer, button);
    }
    box.setDefaultButton(buttonOfAnswer.value(style.defaultAnswer()));
    box.setEscapeButton(buttonOfAnswer.value(closeAnswer(style.buttons)));

    box.exec();
    // When no added button was clicked, the result falls back to the close answer, so the result
    // is always one of the style's answers.
    return answerOfButton.value(box.clickedButton(), closeAnswer(style.buttons));
}

std::optional<QString> QtUiServices::inputBox(const QString &prompt, const QString &title,
                                              const QString &defaultText) {
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(effectiveTitle(title));
    dialog.setLabelText(withUnixLineBreaks(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(answerCaption(answer::Ok));
    dialog.setCancelButtonText(answerCaption(answer::Cancel));
    // Cancel or closing gives nullopt, so callers can tell it apart from accepted empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtUiServices::openFileName(const OpenFileRequest &request) {
    QFileDialog dialog(dialogParent(), effectiveTitle(request.title), request.folder);
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only opening with mustExist limits the choice to existing files; saving always accepts a new
    // name.
    dialog.setFileMode(request.mustExist && !request.saving ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    const QStringList filters = nameFiltersFromVb(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is 1-based. An index out of range, such as 0, selects the first filter.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    dialog.setLabelText(QFileDialog::Accept,
                        request.saving ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
    dialog.setLabelText(QFileDialog::Reject, answerCaption(answer::Cancel));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Accepting with nothing selected returns empty, the same as a cancel.
    return dialog.selectedFiles().value(0);
}

std::optional<QDate> QtUiServices::pickDate(const QString &title, const QDate &initial) {
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("datePicker"));
    dialog.setWindowTitle(effectiveTitle(title));
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    // Day and month names are in Spanish and weeks start on Monday, whatever the system locale.
    calendar->setLocale(QLocale(QLocale::Spanish));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(answerCaption(answer::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(answerCaption(answer::Cancel));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click or Enter on a day picks it at once.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

int QtUiServices::showModal(QWidget *window) {
    if (!window)
        return 0;
    // A QDialog runs its own modal loop and its exec result is returned. Any other widget gets a
    // local loop and the result 0.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return dialog->exec();

    // The window may be deleted while it is shown, so it is guarded, and the destroyed connection
    // also ends the loop.
    QPointer<QWidget> guarded(window);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    loop.exec(QEventLoop::DialogExec);
    // On a window that still exists, the filter comes off and modality goes back to none, so a
    // later plain show is not modal.
    if (guarded) {
        guarded->removeEventFilter(&watcher);
        guarded->setWindowModality(Qt::NonModal);
    }
    return 0;
}

QImage QtUiServices::clipboardImage() {
    return QGuiApplication::clipboard()->image();
}

bool QtUiServices::clipboardHasImage() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // A null mimeData counts as no image.
    return data && data->hasImage();
}

void QtUiServices::sendKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers) {
    postKeystroke(target, qtKey, modifiers);
}

bool QtUiServices::openDocument(const QString &fileOrAddress) {
    if (fileOrAddress.trimmed().isEmpty())
        return false;
    // Blank input returns false without calling the desktop; other input is trimmed before being
    // turned into a URL.
    return QDesktopServices::openUrl(urlForDocument(fileOrAddress.trimmed()));
}

qint64 QtUiServices::startProgram(const QString &program, const QStringList &arguments,
                                  const QString &workingFolder, const QStringList &environment) {
    // A blank program name returns 0, the same value as a failed start.
    if (program.trimmed().isEmpty())
        return 0;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // With no entries, the child inherits the environment unchanged. Otherwise each NAME=value
    // entry is set on a copy of the system environment, replacing any variable of the same name.
    if (!environment.isEmpty()) {
        QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : environment) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            // Entries without "=" or starting with it, like "=x", are skipped; "A=" sets A to
            // empty.
            if (equals > 0)
                inherited.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(inherited);
    }
    qint64 pid = 0;
    // Started detached, so the child outlives the QProcess object. The result is its process id,
    // or 0 when it could not start.
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

} // namespace vta::ui
