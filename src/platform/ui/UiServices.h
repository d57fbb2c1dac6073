#pragma once

#include "platform/ui/MessageFlags.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

class QWidget;

namespace vta::ui {

// What the file dialog is asked for: a file to open, or (saving) one to write.
struct OpenFileRequest {
    QString title;
    QString filter;      // the suite's form: "Description|*.a;*.b", possibly several pairs
    int filterIndex = 1; // 1-based: which pair is selected when the dialog opens
    bool mustExist = true;
    QString folder; // where the dialog starts; empty for the current folder
    // A file to write: the dialog offers "Guardar", starts on `folder` + `suggestedName` and
    // asks before replacing a file that exists.
    bool saving = false;
    QString suggestedName;
};

// Everything the program asks of the desktop: modal questions, the clipboard, keystrokes,
// documents, other programs. Every routine goes through services(), never straight to a
// QMessageBox or QProcess, so that a test can install a double that records each call and
// answers from a script. The program installs QtUiServices at start.
class UiServices {
public:
    virtual ~UiServices() = default;

    // Modal message box. `flags` are the mb:: buttons, icon and default button; the
    // result is the vta::answer of the button pressed (see closeAnswer() for Escape).
    virtual int messageBox(const QString &text, int flags = mb::OkOnly, const QString &title = {}) = 0;

    // Modal one-line question. nullopt when cancelled, which an empty answer is not.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title = {},
                                            const QString &defaultText = {}) = 0;

    // Modal file dialog: the chosen file's path, empty when cancelled.
    virtual QString openFileName(const OpenFileRequest &request) = 0;

    // Modal calendar: the chosen date, nullopt when cancelled.
    virtual std::optional<QDate> pickDate(const QString &title, const QDate &initial) = 0;

    // Shows `window` modally and returns when it is closed: a QDialog's result code
    // (QDialog::Accepted / Rejected), 0 for any other window.
    virtual int showModal(QWidget *window) = 0;

    // The picture on the clipboard (a null image when there is none).
    virtual QImage clipboardImage() = 0;
    virtual bool clipboardHasImage() = 0;

    // Queues a keystroke (press and release of a Qt::Key) for the widget that has the
    // focus inside `target`, or for `target` itself, as if the operator had typed it.
    virtual void sendKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;

    // Opens a document with its desktop application, or a web address in the browser.
    // False when the desktop could not open it.
    virtual bool openDocument(const QString &fileOrAddress) = 0;

    // Starts a program detached, without a shell. `environment` ("NAME=value" each) is
    // added to the environment the program inherits: only that program and the user's own
    // processes can read it, never other users as they read a command line. The new
    // process's id, 0 when it could not be started.
    virtual qint64 startProgram(const QString &program, const QStringList &arguments = {},
                                const QString &workingFolder = {}, const QStringList &environment = {}) = 0;
};

// The services in use: those installed for the calling thread, else the last installed
// ones, or the Qt implementation when nothing was installed.
UiServices &services();

// Installs `instance` (not owned) as the services in use; nullptr goes back to the Qt
// implementation. Returns what was installed before, so a scope can restore it.
UiServices *installServices(UiServices *instance);

// Installs `instance` for the life of the scope, then puts back what was there; e.g. a test
// that drives the real dialogs: QtUiServices qt; ScopedServices useReal(&qt);
class ScopedServices {
public:
    explicit ScopedServices(UiServices *instance)
        : m_previous(installServices(instance)) {}
    ~ScopedServices() { installServices(m_previous); }
    ScopedServices(const ScopedServices &) = delete;
    ScopedServices &operator=(const ScopedServices &) = delete;

private:
    UiServices *m_previous;
};

// Installs `instance` for the calling thread alone, for the life of the scope: a worker
// thread's routines ask it instead of the interface's services (which only the interface
// thread may touch).
class ScopedThreadServices {
public:
    explicit ScopedThreadServices(UiServices *instance);
    ~ScopedThreadServices();
    ScopedThreadServices(const ScopedThreadServices &) = delete;
    ScopedThreadServices &operator=(const ScopedThreadServices &) = delete;

private:
    UiServices *m_previous;
};

} // namespace vta::ui
