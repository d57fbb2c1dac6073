#pragma once

#include "platform/ui/MessageFlags.h"

#include <QList>
#include <QString>

namespace vta::ui {

// What a message-box flag word asks for, taken apart. Bits the suite never relies on
// (modality, help button, right-to-left) are ignored; an unknown button set is an OK box.
struct MessageBoxStyle {
    int buttons = mb::OkOnly;
    int icon = 0;         // 0, mb::Critical, mb::Question, mb::Exclamation or mb::Information
    int defaultIndex = 0; // 0-based position in answers(); past the last button it is the first
    QList<int> answers;   // the buttons' answers, left to right as the suite names them

    int defaultAnswer() const { return answers.value(defaultIndex, answers.value(0)); }
};

MessageBoxStyle decodeMessageFlags(int flags);

// The answer a box gives when the operator closes it with Escape or the close box:
// Cancel where there is a Cancel button; No for Yes/No (the choice that changes nothing);
// Abort for Abort/Retry/Ignore (callers leave on it); OK for a lone OK button.
int closeAnswer(int buttons);

// The Spanish caption of the button that gives `answer`: "Aceptar", "Cancelar", "Anular",
// "Reintentar", "Omitir", "Sí", "No".
QString answerCaption(int answer);

} // namespace vta::ui
