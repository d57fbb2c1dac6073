#pragma once

#include "common/RecordingUi.h"

#include <QString>

#include <functional>
#include <utility>

namespace vta::test {

// The operator's double, and what happens elsewhere while a given message is on the
// screen: another workstation saving, another program taking a lock.
class UiWithInterlude : public RecordingUi {
public:
    void during(const QString &textContains, std::function<void()> interlude) {
        m_text = textContains;
        m_interlude = std::move(interlude);
    }
    int messageBox(const QString &text, int flags, const QString &title) override {
        if (m_interlude && text.contains(m_text))
            std::exchange(m_interlude, {})();
        return RecordingUi::messageBox(text, flags, title);
    }

private:
    QString m_text;
    std::function<void()> m_interlude;
};

} // namespace vta::test
