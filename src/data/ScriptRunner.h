#pragma once

#include "data/ScriptText.h"

#include "platform/ado/Error.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vta::ado {
class Recordset;
}

// The module-level services on top of the main session: scripts that run as one
// transaction, the error table AUX_ERR and the audit table V_MV_CPTEACCIONES.
namespace vta::data {

// What GActualizarDatoScript reports besides the failure flag.
struct ScriptResult {
    bool failed = false;
    int nativeError = 0;  // the first server error's native number; 0 on success
    QString batch;        // the batch that was sent
    QString errorText;    // the collected messages (or the description alone, see below)
    bool refused = false; // the caller's check turned the script down before the commit
};

// Asked once the script's statements ran without an error, before the commit, with the
// first result they gave (an empty recordset when none gave one); false rolls the whole
// script back and shows nothing: the caller explains why.
using ScriptCheck = std::function<bool(ado::Recordset &firstResult)>;

// Runs the non-empty entries of `script` as one transaction on the main session. On any
// server error the transaction is rolled back, one AUX_ERR row is written and, with
// `showMessage`, the operator sees the messages. `reportDuplicates` (2627) and
// `reportReferences` (547) hand back the first description alone and show nothing, for
// callers that explain those errors themselves. A script without text sends nothing; then
// nativeError keeps the value it came in with.
void GActualizarDatoScript(const QStringList &script, bool &failed, int &nativeError, bool reportDuplicates,
                           bool reportReferences, QString &batch, QString &errorText, bool showMessage);
ScriptResult GActualizarDatoScript(const QStringList &script, bool reportDuplicates = false,
                                   bool reportReferences = false, bool showMessage = true,
                                   const ScriptCheck &check = {});

// The server's messages as the operator reads them: "native : description" and CR LF per
// entry; with more than one entry the last is left out (SQL Server closes a failed
// statement with "The statement has been terminated.", which adds nothing).
QString scriptErrorText(const ado::Errors &errors);

// Appends one row to AUX_ERR; every failure is swallowed. The process name given is
// replaced by the executable's.
void RegistrarErrorScript(const QString &batch, const QString &proceso, int nativeError,
                          const QString &errorText);

// Appends one audit row; every failure is swallowed.
void RegistrarAccion(const QString &tipoComprobante, const QString &idComprobante, const QString &complemento,
                     bool alta, bool modificacion, const QVariant &sinUso, const QString &descripcion,
                     const QString &cuenta, bool error);

// The row limit and LEN written for Oracle when the main session is on Oracle.
QString AdaptarSQL(const QString &text);

} // namespace vta::data
