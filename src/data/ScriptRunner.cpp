/*
 * Runs a list of T-SQL statements as one transaction on the main session and writes the AUX_ERR
 * and V_MV_CPTEACCIONES rows. runScript joins the script with scriptBatch and sends it. It reads
 * the outcome from the connection's Errors collection, asks the optional check, and then commits
 * or rolls back. A failure is logged through RegistrarErrorScript. Each piece of work is a Step
 * lambda passed to runSteps. The lambdas share the surrounding locals by reference, so their list
 * order is the order of effect.
 */
#include "data/ScriptRunner.h"

#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "data/SqlLiterals.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/core/StepRunner.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/CodeFormat.h"
#include "platform/support/TextFunctions.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

namespace vta::data {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A name the operator typed, as an audit column holds it: cut to the column's width and
// without NULs, which no engine takes in a statement. Otherwise the row, dropped quietly
// when it cannot be written, would lose exactly the attempts worth auditing.
QString auditText(const QString &text, int width) {
    return support::fitText(QString(text).remove(QChar(0)), width);
}

} // namespace

QString scriptErrorText(const ado::Errors &errors) {
    auto line = [](const ado::Error &e) {
        return QString::number(e.NativeError()) + QStringLiteral(" : ") + e.Description() + kCrLf;
    };
    // A single error is returned whole. With none, the loop below never runs and the text is
    // empty.
    if (errors.Count() == 1)
        return line(errors.Item(0));
    QString text;
    // Stops before the last entry: with two errors only the first line is kept.
    for (int i = 0; i < errors.Count() - 1; ++i)
        text += line(errors.Item(i));
    return text;
}

namespace {

void runScript(const QStringList &script, bool &failed, int &nativeError, bool reportDuplicates,
               bool reportReferences, QString &batch, QString &errorText, bool showMessage,
               const ScriptCheck &check, bool *refused) {
    // Reset first, so an empty script reports success while nativeError keeps the caller's value.
    failed = false;
    const QString joined = scriptBatch(script);
    if (joined.isEmpty())
        return;

    DB_Dll &db = mainDb();
    int native = 0;
    QString collected;
    QString sent = joined;
    ado::Recordset firstResult;
    bool turnedDown = false;
    // The outcome of what was sent is read from the connection's errors.
    auto readErrors = [&] {
        ado::Errors &errors = db.gCnn.Errors();
        if (errors.Count() == 0)
            return;
        native = errors.Item(0).NativeError();
        nativeError = native;
        failed = true;
        collected = scriptErrorText(errors);
        errorText = collected;
        if ((reportDuplicates && native == ado::native::DuplicateKey) ||
            (reportReferences && native == ado::native::ConstraintConflict)) {
            errorText = errors.Item(0).Description();
            collected.clear();
        }
        errors.Clear();
    };
    // The order is: record the batch, check the session and send it, read its errors, then check,
    // commit or roll back.
    const std::vector<Step> steps = {
        [&] { batch = joined; },
        [&] {
            // A closed session would take nothing and report nothing: the save did not
            // happen, and the operator is told so.
            if (db.gCnn.State() != ado::objectstate::Open) {
                failed = true;
                throw RuntimeError(
                    errnum::NoConnection,
                    QStringLiteral("No hay conexión con la base de datos: los datos no se grabaron."),
                    dataContext().executableName);
            }
            failed = false;
            // A first result is asked for only when a check exists to read it.
            db.EjecutaConsultaSQL(sent, nullptr, check ? &firstResult : nullptr);
        },
        [&] { readErrors(); },
        [&] {
            // The check is consulted only when the statements raised no error. A refusal is marked
            // turnedDown so that it is rolled back without a log row or a message.
            if (!failed && check && !check(firstResult)) {
                failed = true;
                turnedDown = true;
            }
            if (!failed) {
                QString commit = QStringLiteral("COMMIT TRANSACTION");
                db.EjecutaConsultaSQL(commit);
                // A commit the server did not take (a connection lost at that moment) undid
                // the batch: that is a failure, not a save.
                readErrors();
                // A taken commit ends the step: nothing is rolled back or logged, and nativeError
                // receives native.
                if (!failed) {
                    nativeError = native;
                    return;
                }
            }
            // Reached on a statement error, a refused check, or a commit that reported errors.
            QString rollback = QStringLiteral("ROLLBACK TRANSACTION");
            db.EjecutaConsultaSQL(rollback);
            failed = true;
            if (!turnedDown)
                RegistrarErrorScript(joined, dataContext().executableName, native, collected);
            // The message needs both showMessage and non-blank collected text, so the
            // reportDuplicates and reportReferences cases stay silent.
            if (!collected.trimmed().isEmpty() && showMessage)
                ui::services().messageBox(collected, ui::mb::Critical, QStringLiteral("Aviso al Operador!"));
        },
    };
    // A RuntimeError thrown by a step, such as the closed-session one, goes to reportaError with
    // Abort/Retry/Ignore buttons. Its answer is handed back to runSteps.
    runSteps(steps, [](const RuntimeError &error, std::size_t) {
        return reportaError(error, ui::mb::AbortRetryIgnore | ui::mb::Critical,
                            QStringLiteral("GActualizarDatoScript"));
    });
    // Refusal is reported only to callers that passed a place for it.
    if (refused)
        *refused = turnedDown;
}

} // namespace

// Runs without a check and without a refusal flag; results come back through the reference
// parameters.
void GActualizarDatoScript(const QStringList &script, bool &failed, int &nativeError, bool reportDuplicates,
                           bool reportReferences, QString &batch, QString &errorText, bool showMessage) {
    runScript(script, failed, nativeError, reportDuplicates, reportReferences, batch, errorText, showMessage,
              {}, nullptr);
}

// The fields start at their defaults, so an empty script returns failed false and nativeError 0.
ScriptResult GActualizarDatoScript(const QStringList &script, bool reportDuplicates, bool reportReferences,
                                   bool showMessage, const ScriptCheck &check) {
    ScriptResult result;
    runScript(script, result.failed, result.nativeError, reportDuplicates, reportReferences, result.batch,
              result.errorText, showMessage, check, &result.refused);
    return result;
}

// The process-name parameter is unnamed and unused; the executable name from the data context is
// written instead.
void RegistrarErrorScript(const QString &batch, const QString &, int nativeError, const QString &errorText) {
    DB_Dll &db = mainDb();
    ado::Recordset rs;
    // The single-row query only opens a dynamic, optimistic recordset for AddNew to append to.
    QString sql = QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) ");
    // The time goes in as a date value cut to the minute: the same moment the suite's
    // "dd/mm/yy hh:mm" text stands for, without depending on the server's date order.
    QDateTime now = QDateTime::currentDateTime();
    // Seconds and milliseconds are dropped: 14:37:52.120 becomes 14:37:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    // Each field assignment is its own step, handed with the rest to runSteps with
    // ignoreAllErrors.
    const std::vector<Step> steps = {
        [&] {
            db.AbrirRecordset(sql, rs, nullptr, ado::cursortype::Dynamic, ado::locktype::Optimistic, -1,
                              true);
        },
        [&] { rs.AddNew(); },
        [&] { rs.Fields()[QStringLiteral("Proceso")].setValue(Variant(dataContext().executableName)); },
        [&] { rs.Fields()[QStringLiteral("fecha")].setValue(Variant(now)); },
        [&] { rs.Fields()[QStringLiteral("Error")].setValue(Variant(nativeError)); },
        [&] {
            rs.Fields()[QStringLiteral("Descripcion")].setValue(Variant(support::fitText(errorText, 250)));
        },
        [&] { rs.Fields()[QStringLiteral("SQL")].setValue(Variant(batch)); },
        [&] { rs.Fields()[QStringLiteral("PC")].setValue(Variant(workstation())); },
        [&] { rs.Fields()[QStringLiteral("Usuario")].setValue(Variant(dataContext().usuarioSistema)); },
        [&] { rs.Update(); },
        [&] { db.CierraRecordset(rs); },
    };
    runSteps(steps, ignoreAllErrors());
}

// The QVariant parameter is unnamed and unused.
void RegistrarAccion(const QString &tipoComprobante, const QString &idComprobante, const QString &complemento,
                     bool alta, bool modificacion, const QVariant &, const QString &descripcion,
                     const QString &cuenta, bool error) {
    DB_Dll &db = mainDb();
    const DataContext &context = dataContext();
    QString sql;
    const std::vector<Step> steps = {
        [&] {
            // The checks run in order: error wins over alta, and alta wins over modificacion. For
            // example, error and alta both true give "ER", and all three false give "B".
            const QString tipoAccion = error          ? QStringLiteral("ER")
                                       : alta         ? QStringLiteral("A")
                                       : modificacion ? QStringLiteral("M")
                                                      : QStringLiteral("B");
            const QDateTime fechaHora = serverClock();
            // A blank complemento is written as the number 0, so the IdComplemento literal is
            // never empty.
            const QString number = complemento.trimmed().isEmpty() ? QStringLiteral("0") : complemento;
            ListaCampos campos{
                {QStringLiteral("TC"),
                 sql::textLiteral(support::fixedWidthCode(tipoComprobante.trimmed(), 4))},
                {QStringLiteral("IdComprobante"), sql::textLiteral(auditText(idComprobante, 50))},
                {QStringLiteral("IdComplemento"), numberText(number)},
                {QStringLiteral("Tipo_accion"), sql::textLiteral(tipoAccion)},
                {QStringLiteral("FECHAHORA"),
                 sql::textLiteral(fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))},
                {QStringLiteral("Usuario"), sql::textLiteral(auditText(context.usuarioSistema, 50))},
                {QStringLiteral("PC"), sql::textLiteral(workstation())},
                {QStringLiteral("SYSTEMUSER"),
                 sql::textLiteral(support::fitText(descripcion, 255).trimmed())},
                {QStringLiteral("Proceso"),
                 sql::textLiteral(support::fitText(
                     context.executableName.trimmed() + QLatin1Char(' ') + context.parametroAdicional, 255))},
                {QStringLiteral("ProcesoLote"), sql::textLiteral(QString())},
                {QStringLiteral("Cuenta"),
                 sql::textLiteral(support::fitText(cuenta.trimmed(), 15).trimmed())},
            };
            // ArmarInsert appends the column and value lists and empties campos.
            sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
            ArmarInsert(sql, campos, true);
        },
        [&] { db.EjecutaConsultaSQL(sql); },
        [&] {
            // An audit row that could not be written is dropped quietly.
            if (db.gCnn.Errors().Count() > 0)
                db.gCnn.Errors().Clear();
        }};
    runSteps(steps, ignoreAllErrors());
}

QString AdaptarSQL(const QString &text) {
    return adaptarSqlFor(text, mainDb().gConnString);
}

} // namespace vta::data
