/*
 * Owns the program's second session, a heap DB_Dll held in a file-level pointer. dbEstadisticas
 * creates it on first use. releaseDbEstadisticas closes it, ignoring errors, deletes it and resets
 * the pointer, so a later call starts fresh. ConectaEstadisticas reopens it on the main session's
 * server and sets the main session's command timeout from the statistics database's "TimeOut"
 * setting. Both functions run their work as steps with every error ignored.
 */
#include "app/StatisticsSession.h"

#include "app/Configuration.h"
#include "app/Session.h"
#include "data/DB_Dll.h"
#include "platform/support/ValueConversions.h"

#include <algorithm>

namespace vta::app {

namespace {
constexpr qint16 kTimeOutPorDefecto = 90;
constexpr qint64 kTimeOutMaximo = 32767; // seconds: the time-out is a 16-bit number
// Null until dbEstadisticas is first called and again after release.
data::DB_Dll *g_estadisticas = nullptr;
} // namespace

data::DB_Dll &dbEstadisticas() {
    if (!g_estadisticas)
        g_estadisticas = new data::DB_Dll;
    return *g_estadisticas;
}

void releaseDbEstadisticas() {
    if (!g_estadisticas)
        return;
    runSteps({[] {
                 // A failing close is ignored so that the object is still deleted.
                 if (g_estadisticas->gCnn.State() != ado::objectstate::Closed)
                     g_estadisticas->gCnn.Close();
             }},
             ignoreAllErrors());
    delete g_estadisticas;
    g_estadisticas = nullptr;
}

void ConectaEstadisticas() {
    Session &current = session();
    data::DB_Dll &stats = dbEstadisticas();
    const QString name = QLatin1String(kBaseEstadisticas);
    // The default is set first, so a failing open still leaves a usable timeout.
    runSteps({[&] { current.gTimeOutComandos = kTimeOutPorDefecto; },
              [&] {
                  if (stats.gCnn.State() != ado::objectstate::Closed)
                      stats.gCnn.Close();
              },
              [&] {
                  // Uses the main session's server, so the main session must be open first.
                  stats.gProveedor = data::DB_Dll::pSQLOLEDB();
                  stats.gServidor = data::mainDb().gServidor;
                  stats.gDBName = name;
                  // The statistics database name serves as both login and password; the open is
                  // told not to ask for missing data.
                  stats.gUsuario = name;
                  stats.gUserPassWord = name;
                  stats.OpenServerADODB(false, 3, QString(), true, false);
              },
              [&] {
                  // When the open failed, the timeout keeps the default and nothing is written.
                  if (!stats.gOpenFlag || stats.gCnn.State() == ado::objectstate::Closed)
                      return;
                  stats.gCnn.setDefaultDatabase(name);
                  // "120" gives 120 seconds, "40000" is used as 32767, and "-5" as 1.
                  const qint64 seconds =
                      support::textToTenThousandths(CfgQX(QStringLiteral("TimeOut"))) / 10000;
                  // A value beyond what the time-out holds is used at its nearest bound and
                  // stays as it was written; only a missing or zero one gets the default.
                  current.gTimeOutComandos =
                      seconds == 0 ? qint16(0) : qint16(std::clamp<qint64>(seconds, 1, kTimeOutMaximo));
                  // Only a missing or zero setting is written back, as 90.
                  if (seconds == 0)
                      GrabaCfgQX(QStringLiteral("TimeOut"), Variant(int(kTimeOutPorDefecto)), QString(),
                                 false, QStringLiteral("BaseDeDatos"), true);
              },
              [&] {
                  // Catches a zero left behind when a step above failed after the assignment.
                  if (current.gTimeOutComandos == 0)
                      current.gTimeOutComandos = kTimeOutPorDefecto;
              }},
             ignoreAllErrors());
}

} // namespace vta::app
