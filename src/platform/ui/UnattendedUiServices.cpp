/*
 * Records each message under the mutex and answers it with the close answer for its buttons, as if
 * the operator had dismissed it.
 */
#include "platform/ui/UnattendedUiServices.h"

#include "platform/ui/MessageBoxStyle.h"

namespace vta::ui {

QList<UnattendedUiServices::Message> UnattendedUiServices::takeMessages() {
    const QMutexLocker lock(&m_mutex);
    return std::exchange(m_messages, {});
}

int UnattendedUiServices::messageBox(const QString &text, int flags, const QString &title) {
    const QMutexLocker lock(&m_mutex);
    m_messages.append({text, flags, title});
    return closeAnswer(decodeMessageFlags(flags).buttons);
}

} // namespace vta::ui
