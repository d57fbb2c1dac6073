#pragma once

#include "platform/ui/UiServices.h"

#include <QList>
#include <QMutex>

namespace vta::ui {

// The services of a thread nobody watches: every message is recorded and answered as the
// operator who closes it would (its close answer: Cancel, No, Abort or OK); nothing else is
// shown, picked or started. The interface thread shows the recorded messages afterwards.
class UnattendedUiServices : public UiServices {
public:
    struct Message {
        QString text;
        int flags = 0;
        QString title;
    };

    // What was recorded so far, emptied.
    QList<Message> takeMessages();

    int messageBox(const QString &text, int flags = mb::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const OpenFileRequest &) override { return {}; }
    std::optional<QDate> pickDate(const QString &, const QDate &) override { return {}; }
    int showModal(QWidget *) override { return 0; }
    QImage clipboardImage() override { return {}; }
    bool clipboardHasImage() override { return false; }
    void sendKey(QWidget *, int, Qt::KeyboardModifiers) override {}
    bool openDocument(const QString &) override { return false; }
    qint64 startProgram(const QString &, const QStringList &, const QString &, const QStringList &) override {
        return 0;
    }

private:
    QMutex m_mutex; // one object may serve several workers
    QList<Message> m_messages;
};

} // namespace vta::ui
