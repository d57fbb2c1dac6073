/*
 * Reads and writes the settings table's key/value rows and loads them into the process-wide
 * Configuracion. readSetting and writeSetting serve both the main database (Cfg, GrabaCfg) and the
 * statistics one (CfgQX, GrabaCfgQX). For the main database, reads may be answered from a settings
 * snapshot, and every write marks that snapshot stale first. CargaConfiguracion holds a
 * SettingsSnapshot for the whole load and fills each field in its own step through Cfg, the flag
 * helpers, leerEntero and leerColor; loadUserSettings adds the user's business unit and proforma
 * permission. tLastReadFailed keeps, per thread, whether the last read failed.
 */
#include "app/Configuration.h"

#include "app/ErrorReport.h"
#include "app/Session.h"
#include "app/SettingsSnapshot.h"
#include "app/StatisticsSession.h"
#include "data/DB_Dll.h"
#include "data/SqlLiterals.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/MessageFlags.h"

#include "platform/sqldialect/TextLiteral.h"
#include <cmath>

namespace vta::app {

namespace {

// Shows the first error of a routine with an OK button and goes on; later errors of the
// same call go on quietly, so the operator sees one box per failed read or write.
StepErrorHandler reportOnce(const QString &routine) {
    // The flag sits behind a shared pointer so every copy of the handler sees the same "already
    // shown" state for the one call it was made for.
    auto shown = std::make_shared<bool>(false);
    return [routine, shown](const RuntimeError &error, std::size_t) {
        if (!*shown) {
            *shown = true;
            ReportaError(error, ui::mb::OkOnly, routine);
        }
        return answer::Ignore;
    };
}

// Per thread, so a read on one thread does not change what lastSettingReadFailed answers on
// another.
thread_local bool tLastReadFailed = false;

QString readSetting(data::DB_Dll &db, const QString &Clave, QString *ValorAux, const QString &routine) {
    // Set before the early return, so a closed database counts as a failed read.
    tLastReadFailed = true;
    if (!db.gOpenFlag)
        return {};
    QString result;
    QString aux;
    ado::Recordset rs;
    bool found = false;
    bool unread = false;
    // Only the main database uses the snapshot, and a nullopt means the table is read. A snapshot
    // without the key answers a single space, the same as a missing row below.
    const auto snapshot = &db == &data::mainDb() ? snapshotSetting(Clave.trimmed(), &found) : std::nullopt;
    std::vector<Step> readSteps;
    if (snapshot) {
        readSteps.push_back([&] {
            result = found ? snapshot->valor : QStringLiteral(" ");
            aux = snapshot->valorAux;
        });
    } else {
        readSteps = {[&] {
                         const QString key = Clave.trimmed();
                         QString sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + settingsTableName() +
                                       QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
                                       sql::textLiteral(key);
                         // For these two keys the whole statement, key literal included, is
                         // upper-cased.
                         if (key.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0 ||
                             key.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0)
                             sql = sql.toUpper();
                         db.AbrirRecordset(sql, rs);
                     },
                     [&] {
                         // A recordset that could not be opened was reported by the data layer.
                         unread = rs.State() == ado::objectstate::Closed;
                         // No row gives a single space rather than empty text; callers that trim,
                         // such as leerTexto and the flag helpers, see it as empty.
                         if (unread || rs.Eof()) {
                             result = QStringLiteral(" ");
                             aux.clear();
                         } else {
                             result = support::valueToText(rs.Fields()[QStringLiteral("Valor")].Value());
                             aux = support::valueToText(rs.Fields()[QStringLiteral("ValorAux")].Value());
                         }
                     },
                     [&] { db.CierraRecordset(rs); }};
    }
    // Runs after either path: a blank THEME reads as "1".
    readSteps.push_back([&] {
        if (Clave.trimmed().compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 &&
            result.trimmed().isEmpty())
            result = QStringLiteral("1");
    });
    const StepErrorHandler report = reportOnce(routine);
    // Any error marks the read as failed for lastSettingReadFailed, and still goes to the
    // once-per-call report.
    runSteps(readSteps, [&](const RuntimeError &error, std::size_t step) {
        unread = true;
        return report(error, step);
    });
    tLastReadFailed = unread;
    // ValorAux is written even after a failure: empty text, or the snapshot's value.
    if (ValorAux)
        *ValorAux = aux;
    return result;
}

void writeSetting(data::DB_Dll &db, const QString &Clave, const Variant &Valor, const QString &ValorAux,
                  bool PoliticaNegocio, const QString &Grupo, bool Recortar, const QString &routine) {
    // Marked stale before the write, so a later read does not answer the old value from the
    // snapshot.
    if (&db == &data::mainDb())
        snapshotStale();
    ado::Recordset rs;
    const QString key = Clave.trimmed();
    runSteps({[&] {
                  // The key is stored trimmed, so it is looked for trimmed: an untrimmed one
                  // would not find its row and insert a second one under the same key.
                  QString sql = QStringLiteral("SELECT * FROM ") + settingsTableName() +
                                QStringLiteral(" with(nolock)  WHERE CLAVE = ") + sql::textLiteral(key);
                  // A dynamic, optimistic cursor so the row can be edited in place, or added when
                  // the key has none.
                  db.AbrirRecordset(sql, rs, nullptr, ado::cursortype::Dynamic, ado::locktype::Optimistic);
              },
              [&] {
                  if (rs.Eof())
                      rs.AddNew();
                  else
                      rs.MoveFirst();
              },
              [&] { rs.Fields()[QStringLiteral("Grupo")].setValue(Variant(Grupo)); },
              [&] {
                  // A key already stored in its written form is left out of the UPDATE: the
                  // row stays the same, and the engine does not rewrite the key's index
                  // entry (on SQLite a page more to the log at every save of a technician).
                  const QString stored = key.toUpper();
                  if (rs.EditMode() == ado::editmode::Add ||
                      support::valueToText(rs.Fields()[QStringLiteral("Clave")].Value()) != stored)
                      rs.Fields()[QStringLiteral("Clave")].setValue(Variant(stored));
              },
              [&] {
                  const QString value = support::valueToText(Valor);
                  // With Recortar the value is stored trimmed; the key is always stored trimmed
                  // and upper-cased, e.g. " theme " becomes "THEME".
                  rs.Fields()[QStringLiteral("Valor")].setValue(Variant(Recortar ? value.trimmed() : value));
              },
              [&] { rs.Fields()[QStringLiteral("PoliticaNegocio")].setValue(Variant(PoliticaNegocio)); },
              [&] {
                  // An empty ValorAux leaves the stored one as it is, so a write cannot clear that
                  // column.
                  if (!ValorAux.isEmpty())
                      rs.Fields()[QStringLiteral("ValorAux")].setValue(
                          Variant(Recortar ? ValorAux.trimmed() : ValorAux));
              },
              [&] { rs.Update(); }, [&] { db.CierraRecordset(rs); }},
             reportOnce(routine));
    // Whatever step failed, a recordset still open after the steps is closed here.
    if (rs.State() != ado::objectstate::Closed)
        db.CierraRecordset(rs);
}

// The settings' kinds, read with Cfg.
bool leerSi(const char *key) {
    // True only for "SI", in any case and with spaces around it.
    return flagSi(Cfg(QLatin1String(key)));
}
QString leerTexto(const char *key) {
    return Cfg(QLatin1String(key)).trimmed();
}
// A number as the suite reads one (Val): 0 for no number; nothing when out of range, so
// that the setting keeps its value.
std::optional<qint16> leerEntero(const QString &text) {
    // The text read as ten-thousandths, back to a number, then rounded. Under the default rounding
    // mode halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. A result such as
    // 40000, outside qint16, gives nothing.
    const double value = support::textToTenThousandths(text) / 10000.0;
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return qint16(rounded);
}
quint32 leerColor(const char *key) {
    // Integer division drops any fraction, so 255.9 gives 255; a negative value or one beyond 32
    // bits gives 0.
    const qint64 value = support::textToTenThousandths(Cfg(QLatin1String(key))) / 10000;
    return value < 0 || value > 0xFFFFFFFFLL ? 0 : quint32(value);
}

} // namespace

Configuracion &configuracion() {
    // A function-local static: one instance for the process, built on the first call;
    // resetConfiguracion overwrites it with default values.
    static Configuracion instance;
    return instance;
}

void resetConfiguracion() {
    configuracion() = Configuracion{};
}

QString settingsTableName() {
    const QString table = configuracion().TablaConfiguracion;
    // An empty TablaConfiguracion, as after resetConfiguracion, falls back to TA_CONFIGURACION.
    return table.isEmpty() ? QStringLiteral("TA_CONFIGURACION") : table;
}

bool flagSi(const QString &value) {
    return value.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

bool flagNo(const QString &value) {
    // True for anything but "NO", empty included: a missing setting, which reads as " ", counts as
    // on.
    return value.trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
}

bool flagTres(const QString &value) {
    // Like flagNo, but an empty or missing value is off: " " gives false, "NO" gives false, and
    // any other text gives true.
    return !value.trimmed().isEmpty() && flagNo(value);
}

QString Cfg(const QString &Clave, QString *ValorAux) {
    return readSetting(data::mainDb(), Clave, ValorAux, QStringLiteral("Cfg"));
}

void GrabaCfg(const QString &Clave, const Variant &Valor, const QString &ValorAux, bool PoliticaNegocio,
              const QString &Grupo, bool Recortar) {
    writeSetting(data::mainDb(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar,
                 QStringLiteral("GrabaDfg"));
}

bool lastSettingReadFailed() {
    // Whether the calling thread's last readSetting failed: closed database, unopened recordset or
    // an error in a step. A missing key is not a failure.
    return tLastReadFailed;
}

QString CfgQX(const QString &Clave, QString *ValorAux) {
    return readSetting(dbEstadisticas(), Clave, ValorAux, QStringLiteral("CfgQX"));
}

void GrabaCfgQX(const QString &Clave, const Variant &Valor, const QString &ValorAux, bool PoliticaNegocio,
                const QString &Grupo, bool Recortar) {
    writeSetting(dbEstadisticas(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar,
                 QStringLiteral("GrabaCfgQX"));
}

void loadUserSettings() {
    Configuracion &c = configuracion();
    data::DB_Dll &db = data::mainDb();
    const QString usuario = session().gUsuarioSistema;
    // Nothing of an earlier user may stay: a user without a row gets the defaults.
    c.UNegocio.clear();
    ado::Recordset rs;
    runSteps({[&] { c.UsaFacturaProforma = leerSi("UsaFacturaProforma"); },
              [&] {
                  QString sql = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                                sql::textLiteral(usuario);
                  db.AbrirRecordset(sql, rs);
              },
              [&] {
                  if (rs.State() == ado::objectstate::Closed || rs.Eof())
                      return;
                  c.UNegocio = support::valueToText(rs.Fields()[QStringLiteral("Unegocio")].Value());
                  // The proforma permission needs both the setting and the user's verproforma;
                  // with no user row the setting alone decides.
                  if (c.UsaFacturaProforma)
                      c.UsaFacturaProforma = rs.Fields()[QStringLiteral("verproforma")].Value().toBool();
              },
              [&] { db.CierraRecordset(rs); },
              [&] {
                  if (c.UNegocio.isEmpty())
                      c.UNegocio = QStringLiteral("   1");
              }},
             ignoreAllErrors());
}

void CargaConfiguracion(const QString &CarpetaAplicacion) {
    const SettingsSnapshot snapshot;
    Configuracion &c = configuracion();
    Session &s = session();
    const std::vector<Step> steps = {
        [&] { c.TablaConfiguracion = QStringLiteral("ta_configuracion"); },
        [&] { c.MostrarStockenConsultas = leerSi("MostrarStockenConsultas"); },
        [&] { c.TituloClientes = leerTexto("TituloClientes"); },
        [&] { c.TituloProveedores = leerTexto("TituloProveedores"); },
        [&] { c.EXIGECLAVECONSULTALIKEARTICULOS = leerSi("EXIGECLAVECONSULTALIKEARTICULOS"); },
        [&] { c.UsaConsultaLike = leerSi("UsaConsultaLike"); },
        [&] { c.CantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); },
        [&] { c.SS_CONFIDENCIALIDAD = leerSi("SS_CONFIDENCIALIDAD"); },
        [&] { c.UsaMultilesMonedas = leerSi("UsaMultilesMonedas"); },
        [&] { c.USACCOSTO = leerSi("USACCOSTO"); },
        [&] { c.USA_STK_STOCK_UDKG = leerSi("USA_STK_STOCK_UDKG"); },
        [&] { loadUserSettings(); },
        [&] { c.UNIDADDEMEDIDA_M3 = leerTexto("UNIDADDEMEDIDA_M3"); },
        [&] { c.UNIDADDEMEDIDA_BL = leerTexto("UNIDADDEMEDIDA_BL"); },
        [&] { c.UNIDADDEMEDIDA_KG = leerTexto("UNIDADDEMEDIDA_KG"); },
        [&] {
            // An out-of-range PERIODO leaves the field as it was; text that is no number gives 0.
            if (const auto periodo = leerEntero(Cfg(QStringLiteral("PERIODO"))))
                c.PERIODO = *periodo;
        },
        [&] { c.RazonSocialPorUneg = leerSi("RazonSocialPorUneg"); },
        [&] { c.VALIDACODIGOBARRA = leerSi("VALIDACODIGOBARRA"); },
        [&] {
            s.gColorFondo = leerColor("CFondo");
            // A CFondo of 0 (missing, no number or out of range) takes a fixed fallback colour;
            // CLetra keeps 0.
            if (s.gColorFondo == 0)
                s.gColorFondo = 0xFFFF00;
        },
        [&] { s.gColorLetra = leerColor("CLetra"); },
        [&] { c.ModuloOrdenDeTrabajo = flagNo(Cfg(QStringLiteral("ModuloOrdenDeTrabajo"))); },
        [&] { c.V_ModificaCPrecio = flagTres(Cfg(QStringLiteral("V_ModificaCPrecio"))); },
        [&] { c.C_ModificaCPrecio = flagTres(Cfg(QStringLiteral("C_ModificaCPrecio"))); },
        [&] { c.MADERERA = flagTres(Cfg(QStringLiteral("MADERERA"))); },
        [&] { c.MAD_TIRAS = leerTexto("MAD_TIRAS"); },
        [&] { c.MAD_P2 = leerTexto("MAD_P2"); },
        [&] { c.MAD_ML = leerTexto("MAD_ML"); },
        [&] { c.MAD_M2 = leerTexto("MAD_M2"); },
        [&] { c.MAD_HOJAS = leerTexto("MAD_HOJAS"); },
        [&] { c.MAD_ML_P2 = leerTexto("MAD_ML_P2"); },
        [&] { c.MAD_M2_P2 = leerTexto("MAD_M2_P2"); },
        [&] { c.MAD_ML_M2 = leerTexto("MAD_ML_M2"); },
        [&] { c.CuentaCtroDist = leerTexto("CuentaCtroDist"); },
        [&] { c.MaxDto = support::textToTenThousandths(Cfg(QStringLiteral("MaxDto"))); },
        [&] { c.MaxDtoProforma = support::textToTenThousandths(Cfg(QStringLiteral("MaxDtoProforma"))); },
        [&] { c.PideClave_StockNeg = flagTres(Cfg(QStringLiteral("PideClave_StockNeg"))); },
        [&] { c.PideClave_MarkUpBase = flagTres(Cfg(QStringLiteral("PideClave_MarkUpBase"))); },
        [&] { c.PideClave_LimiteCredito = flagTres(Cfg(QStringLiteral("PideClave_LimiteCredito"))); },
        [&] { c.SS_BloqueoActivo = leerSi("SS_BloqueoActivo"); },
        [&] { c.UTILIZARFECHADIA = leerSi("UTILIZARFECHADIA"); },
        [&] { c.AsignacionAutomaticaDeLoteING = leerSi("AsignacionAutomaticaDeLoteING"); },
        [&] { c.AsignacionAutomaticaDeLoteINGOP = leerSi("AsignacionAutomaticaDeLoteINGOP"); },
        [&] {
            // A zero or out-of-range CONDIVAEMPRESA falls back to CONDIVA, and a zero there to 1.
            qint16 condiva = leerEntero(Cfg(QStringLiteral("CONDIVAEMPRESA"))).value_or(0);
            if (condiva == 0)
                condiva = leerEntero(Cfg(QStringLiteral("CONDIVA"))).value_or(0);
            c.CONDIVAEMPRESA = condiva == 0 ? 1 : condiva;
        },
        [&] {
            c.Top_Default = leerTexto("Top_Default");
            if (c.Top_Default.isEmpty())
                c.Top_Default = QStringLiteral("1000");
        },
        [&] { c.RutaDocumentoTareas = CarpetaAplicacion + QStringLiteral("QXDOCTareas.qdx"); },
    };
    runSteps(steps, ignoreAllErrors());
}

} // namespace vta::app
