/*
 * Takes a message-box flag word apart into buttons, icon and default position, and maps answers to
 * their closing behaviour and Spanish captions. answersOf lists a button set's answers in order,
 * and decodeMessageFlags uses that list to bound the default index.
 */
#include "platform/ui/MessageBoxStyle.h"

namespace vta::ui {

namespace {

QList<int> answersOf(int buttons) {
    switch (buttons) {
    case mb::OkCancel:
        return {answer::Ok, answer::Cancel};
    case mb::AbortRetryIgnore:
        return {answer::Abort, answer::Retry, answer::Ignore};
    case mb::YesNoCancel:
        return {answer::Yes, answer::No, answer::Cancel};
    case mb::YesNo:
        return {answer::Yes, answer::No};
    case mb::RetryCancel:
        return {answer::Retry, answer::Cancel};
    default:
        return {answer::Ok};
    }
}

} // namespace

MessageBoxStyle decodeMessageFlags(int flags) {
    MessageBoxStyle style;
    const int buttons = flags & mb::ButtonsMask;
    // Button values above RetryCancel that still fit the mask (6 and 7) fall back to a lone OK.
    style.buttons = buttons <= mb::RetryCancel ? buttons : mb::OkOnly;
    style.answers = answersOf(style.buttons);

    const int icon = flags & mb::IconMask;
    // Icon values above Information (80, 96 or 112) give no icon.
    style.icon = icon <= mb::Information ? icon : 0;

    // The default bits shift down to a 0-based index. Flags 4 + 48 + 256 give YesNo with index 1,
    // so No is the default. On an OK-only box any nonzero index is past the end and becomes 0.
    const int wantedDefault = (flags & mb::DefaultMask) >> 8;
    style.defaultIndex = wantedDefault < style.answers.size() ? wantedDefault : 0;
    return style;
}

int closeAnswer(int buttons) {
    switch (buttons) {
    case mb::OkCancel:
    case mb::YesNoCancel:
    case mb::RetryCancel:
        return answer::Cancel;
    case mb::YesNo:
        return answer::No;
    case mb::AbortRetryIgnore:
        return answer::Abort;
    default:
        return answer::Ok;
    }
}

QString answerCaption(int answer) {
    switch (answer) {
    case answer::Ok:
        return QStringLiteral("Aceptar");
    case answer::Cancel:
        return QStringLiteral("Cancelar");
    case answer::Abort:
        return QStringLiteral("Anular");
    case answer::Retry:
        return QStringLiteral("Reintentar");
    case answer::Ignore:
        return QStringLiteral("Omitir");
    case answer::Yes:
        return QStringLiteral("Sí");
    case answer::No:
        return QStringLiteral("No");
    default:
        return {};
    }
}

} // namespace vta::ui
