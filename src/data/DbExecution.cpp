#include "data/DB_Dll.h"

#include "data/AsciiWords.h"
#include "data/DataContext.h"
#include "data/OracleDialect.h"
#include "data/OracleScript.h"
#include "data/Synonyms.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/core/StepRunner.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>

namespace vta::data {

namespace {

// A statement of a transaction script is never repeated on its own after a reconnect:
// the transaction it belonged to is gone with the connection.
bool isTransactionText(const QString &sql) {
    return sql.contains(QLatin1String("TRANS"), Qt::CaseInsensitive);
}

constexpr int kAutomaticReconnects = 3;
constexpr qint32 kSuccessWithInfo = 265929;

} // namespace

QString DB_Dll::SS_TSinonimos(const QString &sql) const {
    return synonymsFor(sql, gEsAdmin, dataContext().confidencialidad);
}

QString DB_Dll::ORACLE_Dicc(const QString &sql) const {
    return isOracleConnection(gConnString) ? oracleDictionary(sql) : sql;
}

bool DB_Dll::lostConnection() const {
    return gCnn.Errors().Count() > 0 && gCnn.Errors().Item(0).NativeError() == ado::native::ConnectionLost;
}

DB_Dll::Recovery DB_Dll::recoverLostConnection(int &attempts) {
    for (;;) {
        if (attempts >= kAutomaticReconnects) {
            // A worker's session is not the program's: losing it fails the worker's
            // statement, and the program goes on.
            if (onWorkerThread())
                return Recovery::Ended;
            const QString text = QStringLiteral("\n\nSe perdio la conexion con la base de datos ") + gDBName +
                                 QStringLiteral("\n Servidor ") + gServidor +
                                 QStringLiteral("\n\nElija SI para reintentar conectarse\n"
                                                "Elija NO para cerrar la aplicacion\n\n");
            const int answer = ui::services().messageBox(text, ui::mb::YesNo | ui::mb::Critical,
                                                         QStringLiteral("AVISO AL OPERADOR"));
            if (answer != answer::Yes) {
                endProgram();
                return Recovery::Ended;
            }
        }
        ReintentaConectar();
        ++attempts;
        if (gOpenFlag)
            return Recovery::Reconnected;
    }
}

void DB_Dll::runOracleScript(const QString &script) {
    for (const OracleAction &action : oracleScriptActions(script)) {
        switch (action.kind) {
        case OracleAction::Kind::Begin:
            gCnn.BeginTrans();
            break;
        case OracleAction::Kind::Commit:
            gCnn.CommitTrans();
            break;
        case OracleAction::Kind::Rollback:
            gCnn.RollbackTrans();
            break;
        case OracleAction::Kind::Execute:
            gCnn.Execute(action.sql);
            break;
        }
    }
    if (gCnn.Errors().Count() == 1 && gCnn.Errors().Item(0).Number() == kSuccessWithInfo)
        gCnn.Errors().Clear();
}

void DB_Dll::executeOnce(const QString &sql, qint64 *RecordsAffected, ado::Recordset *LRCS) {
    if (isOracleConnection(gCnn.ConnectionString())) {
        runOracleScript(sql);
        return;
    }
    qint64 affected = 0;
    ado::Recordset returned;
    gCnn.Execute(sql, &affected, &returned, -1);
    if (RecordsAffected)
        *RecordsAffected = affected;
    if (LRCS)
        *LRCS = returned;
}

// A statement that fails with "string or binary data would be truncated" (8152) was not
// carried out: its errors stay in the collection for the caller to read, so that a row
// that was never written is not taken for a saved one.
void DB_Dll::EjecutaConsultaSQL(QString &SentenciaSQL, qint64 *RecordsAffected, ado::Recordset *LRCS) {
    SentenciaSQL = rewriteForExecution(SentenciaSQL, gEsAdmin, dataContext().confidencialidad);
    int attempts = 0;
    runSteps(
        {[&] { executeOnce(SentenciaSQL, RecordsAffected, LRCS); }}, [&](const RuntimeError &, std::size_t) {
            // Anything but a lost connection ends quietly: the caller reads gCnn.Errors().
            if (isTransactionText(SentenciaSQL) || !lostConnection())
                return answer::Abort;
            return recoverLostConnection(attempts) == Recovery::Reconnected ? answer::Retry : answer::Abort;
        });
}

void DB_Dll::EjecutaConsultaRSQL(QString &SentenciaSQL, qint64 *RecordsAffected, ado::Recordset *LRCS) {
    SentenciaSQL = rewriteForExecution(SentenciaSQL, gEsAdmin, dataContext().confidencialidad);
    try {
        executeOnce(SentenciaSQL, RecordsAffected, LRCS);
    } catch (const RuntimeError &error) {
        if (isTransactionText(SentenciaSQL))
            return;
        if (gCnn.Errors().Count() > 0 && gCnn.Errors().Item(0).NativeError() == ado::native::Truncation)
            return; // quiet, but the errors stay for the caller (see EjecutaConsultaSQL)
        const qint32 number = error.number();
        if (number == errnum::Unspecified || number == errnum::IntegrityViolation ||
            number == errnum::NoSuchTable || number == errnum::CommandText)
            return;
        ui::services().messageBox(error.description(), ui::mb::Critical,
                                  QStringLiteral("Aviso al operador!!!"));
    }
}

void DB_Dll::AbrirRecordset(QString &SentenciaSQL, ado::Recordset &LRCS, ado::Connection *Conexionactiva,
                            int CursorType, int LockType, int Options, bool ConvOracle) {
    ado::Connection &connection = Conexionactiva ? *Conexionactiva : gCnn;
    int attempts = kAutomaticReconnects - 1; // one automatic reconnect, then the operator decides
    const std::vector<Step> steps = {
        [&] { CierraRecordset(LRCS); },
        [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
        [&] {
            const QString text = connection.ConnectionString();
            const bool oracle = ConvOracle && indexOfAsciiWord(text, QLatin1StringView("ORACLE"), 1) > 0;
            LRCS.Open(oracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL, connection, CursorType, LockType,
                      Options);
        },
        // The window repaints while it waits; what the operator types meanwhile waits too,
        // and reaches the field that has the cursor once the routine that asked is done,
        // instead of a field this very load is about to fill or leave.
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
    };
    runSteps(steps, [&](const RuntimeError &error, std::size_t) {
        const bool lost = (error.number() == errnum::Unspecified || error.number() == errnum::NoConnection) &&
                          connection.Errors().Count() > 0;
        if (lost && recoverLostConnection(attempts) == Recovery::Ended)
            return answer::Abort;
        return TratamientoErrores(error, {}, QStringLiteral("AbrirRecordset"));
    });
}

void DB_Dll::CierraRecordset(ado::Recordset &LRCSTEMP) {
    const std::vector<Step> steps = {[&] {
        if (LRCSTEMP.State() != ado::objectstate::Closed)
            LRCSTEMP.Close();
    }};
    runSteps(steps, [&](const RuntimeError &error, std::size_t) {
        if (error.number() != errnum::OperationNotAllowed)
            return TratamientoErrores(error, {}, QStringLiteral("CierraRecordset"));
        // A pending edit: drop it and close, whatever else goes wrong.
        runSteps({[&] { LRCSTEMP.CancelUpdate(); },
                  [&] {
                      if (LRCSTEMP.State() != ado::objectstate::Closed)
                          LRCSTEMP.Close();
                  }},
                 ignoreAllErrors());
        return answer::Ignore;
    });
}

} // namespace vta::data
