#pragma once

#include "platform/ui/UiServices.h"

class QUrl;

namespace vta::ui {

// The real services: Qt dialogs with Spanish captions, the system clipboard, the desktop's
// document opener and detached processes.
class QtUiServices : public UiServices {
public:
    int messageBox(const QString &text, int flags = mb::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title = {},
                                    const QString &defaultText = {}) override;
    QString openFileName(const OpenFileRequest &request) override;
    std::optional<QDate> pickDate(const QString &title, const QDate &initial) override;
    int showModal(QWidget *window) override;
    QImage clipboardImage() override;
    bool clipboardHasImage() override;
    void sendKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    bool openDocument(const QString &fileOrAddress) override;
    qint64 startProgram(const QString &program, const QStringList &arguments = {},
                        const QString &workingFolder = {}, const QStringList &environment = {}) override;
};

// The address openDocument hands to the desktop: a text with a scheme ("https:", "mailto:")
// as it is, "www." addresses as https, anything else as a local file (relative to the
// current folder). A one-letter scheme is a Windows drive, hence a file.
QUrl urlForDocument(const QString &fileOrAddress);

// The title a box shows when the caller gives none: the application's name, as the
// suite's boxes do.
QString effectiveTitle(const QString &title);

} // namespace vta::ui
