/*
 * Answers lookups against the open connection gCnn: whether a key is in a table, a field of the
 * first matching row, and the highest or lowest value of a column used to make codes. The SQL text
 * comes from the LookupStatements builders. The existence tests and DatosTabla run their work as a
 * list of steps through runSteps, and each call keeps one reconnect counter that lookupErrorAnswer
 * uses after an error. A key that holds a NUL is turned away before any statement is built. MAX
 * and MIN results pass through codeNumber, so callers get a whole number, a currency value or
 * Empty.
 */
#include "data/DB_Dll.h"

#include "data/LookupStatements.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/core/StepRunner.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

namespace vta::data {

namespace {

// A code read from MAX or MIN: a whole number stays whole, anything else keeps its
// decimals; Null (no rows to aggregate) gives Empty.
Variant codeNumber(const Variant &value) {
    if (value.isNull() || value.isEmpty())
        return {};
    // The value is turned into text and then into a count of ten-thousandths. 12 gives 120000,
    // which divides evenly by 10000 and becomes the whole 12. 12.5 gives 125000, which does not,
    // so 125000 goes to Variant::fromCurrency.
    const qint64 tenThousandths = support::textToTenThousandths(support::valueToText(value));
    if (tenThousandths % 10000 == 0)
        return Variant(tenThousandths / 10000);
    return Variant::fromCurrency(tenThousandths);
}

// Opens the statement forward-only and read-only and returns the named column of its first row, or
// an Empty Variant when there is no row; the recordset is closed before returning. Nothing here
// catches an error from Open or from the field read, so the caller gets it.
Variant firstColumn(QString sql, ado::Connection &connection, const char *column) {
    ado::Recordset rs;
    rs.Open(sql, connection, ado::cursortype::ForwardOnly, ado::locktype::ReadOnly, -1);
    Variant value;
    if (!rs.Eof())
        value = rs.Fields()[QLatin1String(column)].Value();
    rs.Close();
    return value;
}

// No engine takes a NUL inside a statement, so no stored text holds one: a value with a
// NUL (pasted into a box) is found nowhere, without a statement the engine would refuse
// in words meant for a programmer.
bool cannotBeStored(const QString &value) {
    return value.contains(QChar(0));
}

} // namespace

// The handler the existence tests and DatosTabla share: a lost connection is recovered as
// in EjecutaConsultaSQL (the failing step then runs again); any other error is the
// operator's choice.
int DB_Dll::lookupErrorAnswer(const RuntimeError &error, int &reconnectAttempts) {
    if (lostConnection())
        return recoverLostConnection(reconnectAttempts) == Recovery::Reconnected ? answer::Retry
                                                                                 : answer::Abort;
    // The button the operator presses is the answer handed back to runSteps.
    return ui::services().messageBox(error.description(), ui::mb::AbortRetryIgnore | ui::mb::Critical,
                                     QStringLiteral("Aviso al Operador"));
}

// The steps run in order: build the statement, run it, close the private recordset. A caller's
// LRCS is reopened on the statement and left open on the match, so the caller can read it. Without
// LRCS the private recordset is used instead.
bool DB_Dll::ExisteEnTabla(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                           ado::Recordset *LRCS, const Variant &Tipodato, const QString &Condicion,
                           bool SoloLectura) {
    if (cannotBeStored(ValorBuscado))
        return false;
    bool found = false;
    QString sql;
    ado::Recordset own;
    const std::vector<Step> steps = {
        [&] { sql = SS_TSinonimos(existeEnTablaSql(Tabla, ValorBuscado, Campo, Tipodato, Condicion)); },
        [&] {
            if (LRCS) {
                if (LRCS->State() != ado::objectstate::Closed)
                    LRCS->Close();
                // A read-only call gets a forward-only, read-only cursor; otherwise the cursor and
                // lock types already set on LRCS are used again.
                if (SoloLectura)
                    LRCS->Open(sql, gCnn, ado::cursortype::ForwardOnly, ado::locktype::ReadOnly);
                else
                    LRCS->Open(sql, gCnn, LRCS->CursorType(), LRCS->LockType());
                found = !LRCS->Eof();
            } else {
                // Only this private path sends the statement through ORACLE_Dicc; LRCS above gets
                // sql as built.
                own.Open(ORACLE_Dicc(sql), gCnn);
                found = !own.Eof();
            }
        },
        [&] {
            // Runs whichever branch ran; when LRCS was given, own was never opened and nothing is
            // closed.
            if (own.State() != ado::objectstate::Closed)
                own.Close();
        },
    };
    // One counter for the whole call, so reconnect attempts add up across every step of this
    // lookup.
    int attempts = 0;
    runSteps(steps,
             [&](const RuntimeError &error, std::size_t) { return lookupErrorAnswer(error, attempts); });
    return found;
}

bool DB_Dll::ExisteEnTablaST(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                             ado::Recordset *LRCS, const Variant &Tipodato, const QString &Condicion,
                             bool SoloLectura) {
    if (cannotBeStored(ValorBuscado))
        return false;
    bool found = false;
    const QString sql = existeEnTablaStSql(Tabla, ValorBuscado, Campo, Tipodato, Condicion);
    ado::Recordset own;
    // rs is the caller's recordset when one is given, else the local one, so the single step below
    // serves both cases.
    ado::Recordset &rs = LRCS ? *LRCS : own;
    const std::vector<Step> steps = {
        [&] {
            if (rs.State() != ado::objectstate::Closed)
                rs.Close();
            // The local recordset always opens forward-only and read-only, because it has no
            // cursor settings of its own to reuse.
            if (SoloLectura || !LRCS)
                rs.Open(sql, gCnn, ado::cursortype::ForwardOnly, ado::locktype::ReadOnly);
            else
                rs.Open(sql, gCnn, rs.CursorType(), rs.LockType());
            found = !rs.Eof();
        },
        [&] {
            // A caller's recordset stays open on every matching row; only the local one is closed.
            if (!LRCS && own.State() != ado::objectstate::Closed)
                own.Close();
        },
    };
    int attempts = 0;
    runSteps(steps,
             [&](const RuntimeError &error, std::size_t) { return lookupErrorAnswer(error, attempts); });
    return found;
}

Variant DB_Dll::DatosTabla(const QString &Tabla, const QString &ValorBuscado, const QString &CampoDevuelto,
                           const QString &Campo, const Variant &Tipodato, const QString &Condicion,
                           bool UsaTrim, bool IgnoraError) {
    // m_lastLookupFailed tells the caller afterwards whether the lookup could not be answered.
    // With no open connection it is set and an Empty Variant comes back, not the empty string that
    // means "not found".
    m_lastLookupFailed = !gOpenFlag;
    if (!gOpenFlag)
        return {};
    // A key with a NUL gives the empty string, as a key that is not found does, and leaves
    // m_lastLookupFailed clear.
    if (cannotBeStored(ValorBuscado))
        return Variant(QString());
    Variant result;
    QString sql = datosTablaSql(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim);
    ado::Recordset rs;
    const std::vector<Step> steps = {
        [&] {
            AbrirRecordset(sql, rs, nullptr, ado::cursortype::ForwardOnly, ado::locktype::ReadOnly, -1, true);
        },
        [&] {
            // A recordset that could not be opened was already reported by AbrirRecordset.
            m_lastLookupFailed = rs.State() == ado::objectstate::Closed;
            if (m_lastLookupFailed || rs.Eof())
                result = Variant(QString());
            else
                result = Variant(support::valueToText(rs.Fields()[CampoDevuelto].Value()));
        },
        [&] { CierraRecordset(rs); },
    };
    int attempts = 0;
    // With IgnoraError the first error aborts without asking the operator or trying to reconnect.
    const StepOutcome outcome = runSteps(steps, [&](const RuntimeError &error, std::size_t) {
        if (IgnoraError)
            return answer::Abort;
        return lookupErrorAnswer(error, attempts);
    });
    // A run that did not complete marks the lookup failed, even if the second step had already
    // cleared the flag.
    if (!outcome.completed)
        m_lastLookupFailed = true;
    // Only IgnoraError turns an unfinished run into the empty string. Otherwise result keeps
    // whatever the steps had set, which is Empty if they never reached the second one.
    if (!outcome.completed && IgnoraError)
        return Variant(QString());
    return result;
}

// The loop runs at most twice. The second pass happens only for V_MA_ARTICULOS, when the first
// maximum starts with 0.
Variant DB_Dll::BuscaMaximo(const QString &QueTabla, const QString &QueCampo, const Variant &Tipo,
                            QString *Condicion) {
    // Works on a copy; the caller's Condicion is written only when the article condition is added.
    QString condition = Condicion ? *Condicion : QString();
    const bool articles = QueTabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0;
    bool extended = false;
    for (;;) {
        ado::Recordset rs;
        rs.Open(buscaMaximoSql(QueTabla, QueCampo, condition), gCnn, ado::cursortype::ForwardOnly,
                ado::locktype::ReadOnly, -1);
        // MAX without GROUP BY still returns one row, holding Null when nothing matches;
        // codeNumber turns that Null into Empty.
        if (rs.Eof())
            return {};
        const Variant highest = rs.Fields()[QStringLiteral("MAYOR")].Value();
        rs.Close();
        // Article codes that start with 0 are not numbered: the highest code is looked for
        // among the others. Once is enough, as the extended condition excludes them all.
        if (articles && !extended && support::valueToText(highest).trimmed().startsWith(QLatin1Char('0'))) {
            condition = articlesWithoutLeadingZeroCondition(condition);
            if (Condicion)
                *Condicion = condition;
            extended = true;
            continue;
        }
        // Type code 7 returns the highest value as text instead of as a number.
        if (Tipo.toString() == QLatin1String("7"))
            return highest.isNull() ? Variant() : Variant(support::valueToText(highest));
        return codeNumber(highest);
    }
}

// The type argument is ignored; the value is read from the MENOR column.
Variant DB_Dll::BuscaMinimo(const QString &QueTabla, const QString &QueCampo, const Variant &,
                            const QString &Condicion) {
    return codeNumber(firstColumn(buscaMinimoSql(QueTabla, QueCampo, Condicion), gCnn, "MENOR"));
}

// This is the statement of BuscaMaximo's first pass, but without the article retry, the type 7
// case or writing back the condition.
Variant DB_Dll::BuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const Variant &,
                                  const QString &Condicion) {
    return codeNumber(firstColumn(buscaMaximoSql(QueTabla, QueCampo, Condicion), gCnn, "MAYOR"));
}

} // namespace vta::data
