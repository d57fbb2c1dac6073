/*
 * Spells an operator's answer in Spanish for the error logs; Ok and any number outside the answer
 * set give an empty text.
 */
#include "platform/core/Answers.h"

namespace vta {

QString answerLogText(int answer) {
    switch (answer) {
    case answer::Retry:
        return QStringLiteral("Reintentar");
    case answer::Ignore:
        return QStringLiteral("Ignorar");
    case answer::Abort:
        return QStringLiteral("Abortar");
    case answer::Cancel:
        return QStringLiteral("Cancelar");
    case answer::Yes:
        return QStringLiteral("Sí");
    case answer::No:
        return QStringLiteral("No");
    default:
        return {};
    }
}

} // namespace vta
