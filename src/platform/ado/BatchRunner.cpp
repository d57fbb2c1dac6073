/*
 * Wraps a session's batch run in the connection's shared bookkeeping. runBatch checks the session,
 * passes the fault hook, clears Errors and then copies every batch message into them.
 * raiseBatchErrors is called after the caller has taken what it needs from the result, and throws
 * the first of those errors.
 */
#include "platform/ado/BatchRunner.h"

#include "platform/ado/ConnectionCore.h"
#include "platform/core/RuntimeError.h"

namespace vta::ado {

namespace {

// A lone COMMIT is where a transactional script ends: the fault hook counts it as a commit.
bool isCommit(const QString &text) {
    return text.trimmed().startsWith(QLatin1String("commit"), Qt::CaseInsensitive);
}

} // namespace

BatchResult runBatch(ConnectionCore &core, const QString &text, const QString &source) {
    core.requireSession(source.toLatin1().constData());
    core.passFaultPoint(isCommit(text) ? FaultPoint::Commit : FaultPoint::Execute, source);
    core.errors.Clear();
    BatchResult batch;
    try {
        batch = core.session->executeBatch(text);
    } catch (const ProviderFailure &failure) {
        // A provider failure puts its own entries in Errors and throws, so no batch result reaches
        // the caller.
        core.raise(failure.errors());
    }
    core.errors.append(batch.errors);
    return batch;
}

void raiseBatchErrors(ConnectionCore &core, const BatchResult &batch) {
    if (batch.errors.isEmpty())
        return;
    const Error &first = core.errors.Item(0);
    throw RuntimeError(first.Number(), first.Description(), first.Source());
}

} // namespace vta::ado
