/*
 * Failure handling shared by a connection and its recordsets. requireSession separates a closed
 * connection (3709) from a lost one, and passFaultPoint fires the test hook. raise replaces Errors
 * with the given entries and throws the first. A lost connection stays open but broken, so every
 * later call fails until Close.
 */
#include "platform/ado/ConnectionCore.h"

#include "platform/ado/ServerErrors.h"
#include "platform/core/RuntimeError.h"

namespace vta::ado {

SessionBackend &ConnectionCore::requireSession(const char *source) {
    if (!open)
        throw RuntimeError(errnum::NoConnection,
                           QStringLiteral("La conexión está cerrada o no es válida para esta operación."),
                           QString::fromLatin1(source));
    // A broken core still reads as open, so it reports a lost connection rather than 3709.
    if (broken || !session)
        raise({connectionLost(QString::fromLatin1(source))});
    return *session;
}

void ConnectionCore::passFaultPoint(FaultPoint point, const QString &source) {
    if (broken)
        raise({connectionLost(source)});
    Fault fault;
    if (!FaultHook::trigger(point, &fault))
        return;
    switch (fault.kind) {
    // Each case ends in raise, which never returns, so no break is needed.
    case FaultKind::ConnectionLost:
        loseConnection();
        raise({connectionLost(source)});
    case FaultKind::Timeout:
        raise({commandTimeout(source)});
    case FaultKind::NativeError:
        raise({serverError(fault.nativeError, fault.description, source)});
    }
}

void ConnectionCore::raise(const QList<Error> &entries) {
    errors.Clear();
    errors.append(entries);
    const Error first = entries.value(0);
    throw RuntimeError(first.Number(), first.Description(), first.Source());
}

void ConnectionCore::loseConnection() {
    if (session && session->transactionCount() > 0) {
        try {
            session->rollbackTransaction();
        } catch (const ProviderFailure &) {
            // the session goes away all the same
        }
    }
    session.reset();
    broken = true;
}

} // namespace vta::ado
