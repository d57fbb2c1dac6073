#include "app/StatisticsSession.h"

#include "app/Configuration.h"
#include "app/Session.h"
#include "data/DB_Dll.h"
#include "platform/support/ValueConversions.h"

namespace vta::app {

namespace {
constexpr qint16 kTimeOutPorDefecto = 90;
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
    runSteps({[&] { current.gTimeOutComandos = kTimeOutPorDefecto; },
              [&] {
                  if (stats.gCnn.State() != ado::objectstate::Closed)
                      stats.gCnn.Close();
              },
              [&] {
                  stats.gProveedor = data::DB_Dll::pSQLOLEDB();
                  stats.gServidor = data::mainDb().gServidor;
                  stats.gDBName = name;
                  stats.gUsuario = name;
                  stats.gUserPassWord = name;
                  stats.OpenServerADODB(false, 3, QString(), true, false);
              },
              [&] {
                  if (!stats.gOpenFlag || stats.gCnn.State() == ado::objectstate::Closed)
                      return;
                  stats.gCnn.setDefaultDatabase(name);
                  const qint64 seconds =
                      support::textToTenThousandths(CfgQX(QStringLiteral("TimeOut"))) / 10000;
                  current.gTimeOutComandos = seconds > 0 && seconds <= 32767 ? qint16(seconds) : 0;
                  if (current.gTimeOutComandos == 0)
                      GrabaCfgQX(QStringLiteral("TimeOut"), Variant(int(kTimeOutPorDefecto)), QString(),
                                 false, QStringLiteral("BaseDeDatos"), true);
              },
              [&] {
                  if (current.gTimeOutComandos == 0)
                      current.gTimeOutComandos = kTimeOutPorDefecto;
              }},
             ignoreAllErrors());
}

} // namespace vta::app
