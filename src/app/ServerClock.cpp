/*
 * Provides the program's clocks. workstationNow calls a replaceable function held in a static and
 * falls back to the system clock when that function is empty. FechaServidor asks the open main
 * connection for getDate() in three steps (open, read, close), with ignoreAllErrors as the error
 * handler. Without a valid server value it tries the configured "FECHAOPERHASTA", and after that
 * workstationNow.
 */
#include "app/ServerClock.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"

namespace vta::app {

namespace {
std::function<QDateTime()> &workstationClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime workstationNow() {
    const auto &clock = workstationClock();
    // An empty function means the system clock.
    return clock ? clock() : QDateTime::currentDateTime();
}

void setWorkstationClock(std::function<QDateTime()> clock) {
    workstationClock() = std::move(clock);
}

QDateTime FechaServidor() {
    data::DB_Dll &db = data::mainDb();
    QDateTime fromServer;
    ado::Recordset rs;
    runSteps({[&] {
                  // Without a session there is no server to ask (and nothing to report).
                  if (!db.gOpenFlag || db.gCnn.State() == ado::objectstate::Closed)
                      return;
                  QString sql = QStringLiteral("select  getDate() as fecha");
                  db.AbrirRecordset(sql, rs);
              },
              [&] {
                  // A closed or empty recordset leaves fromServer invalid, which sends the code to
                  // the fallbacks below.
                  if (rs.State() == ado::objectstate::Open && !rs.Eof()) {
                      const QDateTime value = rs.Fields()[QStringLiteral("fecha")].Value().toDateTime();
                      // To the second, as the suite always wrote it.
                      if (value.isValid())
                          fromServer =
                              QDateTime(value.date(), QTime(value.time().hour(), value.time().minute(),
                                                            value.time().second()));
                  }
              },
              [&] { db.CierraRecordset(rs); }},
             ignoreAllErrors());
    if (fromServer.isValid())
        return fromServer;

    if (configuracion().UTILIZARFECHADIA) {
        const QString text = Cfg(QStringLiteral("FECHAOPERHASTA")).trimmed();
        // Formats are tried in this order, each with the day before the month. A text that matches
        // none of them falls through to the workstation clock.
        for (const char *format : {"d/M/yyyy", "d/M/yy", "yyyy-MM-dd"}) {
            const QDate hasta = QDate::fromString(text, QLatin1String(format));
            if (hasta.isValid())
                return QDateTime(hasta, QTime(0, 0));
        }
    }
    return workstationNow();
}

} // namespace vta::app
