/*
 * Records each run of the program as one row of Control_Acceso. RegistraIngreso inserts the entry
 * and keeps its identity in the session's gIdAcceso. RegistraEgreso stamps the exit time on that
 * row, and FinAplicacion calls it before letting the shared objects go and closing the main
 * connection. Every routine runs its work as a list of steps through runSteps, with the handler
 * passed deciding what an error does. The order matters: only RegistraIngreso sets gIdAcceso, and
 * RegistraEgreso writes nothing while it is 0.
 */
#include "app/AccessLog.h"

#include "app/Dll_Display.h"
#include "app/Executable.h"
#include "app/ServerClock.h"
#include "app/Session.h"
#include "app/StatisticsSession.h"
#include "data/DB_Dll.h"
#include "data/ScriptRunner.h"
#include "data/SqlLiterals.h"
#include "platform/support/SystemInfo.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/UiServices.h"

#include "platform/sqldialect/TextLiteral.h"
#include <QDateTime>

namespace vta::app {

namespace {

// The user name some of the suite's installations log in with as the owner.
const QString kUsuarioPropietario = QStringLiteral("AZFLWSQGAP HEHCAWY RR");

// The task name for `proceso`: the Nombre of a TA_MENU entry assigned to the session's user in
// TA_TAREAS whose Proceso contains `proceso`. With no such row the result falls back as below, and
// any error leaves whatever was set so far.
QString nombreTarea(data::DB_Dll &db, const QString &proceso) {
    QString tarea;
    ado::Recordset rs;
    runSteps({[&] {
                  QString sql =
                      QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , "
                                     "TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU "
                                     "ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = '") +
                      data::escapeQuotes(session().gUsuarioSistema) +
                      QStringLiteral(" ') AND (TA_MENU.Proceso LIKE '%") + data::escapeQuotes(proceso) +
                      QStringLiteral("%')");
                  db.AbrirRecordset(sql, rs);
              },
              [&] {
                  // A closed recordset (the open failed) and an empty one fall back alike. The
                  // main-menu program gets a fixed title. When the login equals the database name,
                  // or is kUsuarioPropietario, the program's own name stands in; anyone else gets
                  // an empty task.
                  if (rs.State() != ado::objectstate::Closed && !rs.Eof()) {
                      tarea = support::valueToText(rs.Fields()[QStringLiteral("Nombre")].Value());
                  } else if (executableName().compare(QLatin1String("KD000PR"), Qt::CaseInsensitive) == 0) {
                      tarea = QStringLiteral("Menu Principal");
                  } else if (db.gDBName == db.gUsuario || db.gUsuario == kUsuarioPropietario) {
                      tarea = executableName();
                  }
              },
              [&] { db.CierraRecordset(rs); }},
             ignoreAllErrors());
    return tarea;
}

// The id of the entry this run has just inserted: the session's identity. Only asked after
// the insert succeeded; a failed one leaves the identity of whatever was written last (the
// script's error row, or another statement), which names some other row.
qint32 idDelRegistroInsertado(data::DB_Dll &db) {
    const Variant identity = db.gCnn.LastIdentity();
    // A null, empty, zero or negative identity gives 0, which RegistraEgreso reads as "no entry of
    // this run".
    if (identity.isNull() || identity.isEmpty() || identity.toLongLong() <= 0)
        return 0;
    return qint32(identity.toLongLong());
}

} // namespace

QString fechaHoraRegistro() {
    // The time comes from workstationNow, and HH is the 24-hour clock.
    return workstationNow().toString(QStringLiteral("dd/MM/yy HH:mm"));
}

void RegistraIngreso(const QString &Proceso) {
    data::DB_Dll &db = data::mainDb();
    Session &s = session();
    QString proceso;
    QString tarea;
    bool inserted = false;
    // Until this run's entry is written there is none to close.
    s.gIdAcceso = 0;
    // An empty Proceso names the running program, so both the task lookup and the Formulario
    // column use the executable's name.
    runSteps({[&] { proceso = Proceso.isEmpty() ? executableName() : Proceso; },
              [&] {
                  // The login user fills an empty session user, and stays in the session for every
                  // later reader of gUsuarioSistema.
                  if (s.gUsuarioSistema.isEmpty())
                      s.gUsuarioSistema = db.gUsuario;
              },
              [&] { tarea = nombreTarea(db, proceso); },
              [&] {
                  const QString maquina = support::workstationName().trimmed().toUpper();
                  const QString usuario = s.gUsuarioSistema.trimmed().toUpper();
                  data::ListaCampos campos{
                      {QStringLiteral("Maquina"), sql::textLiteral(maquina)},
                      {QStringLiteral("Usuario"), sql::textLiteral(usuario)},
                      {QStringLiteral("Formulario"), sql::textLiteral(proceso.trimmed().toUpper())},
                      {QStringLiteral("Tarea"), sql::textLiteral(tarea.trimmed().toUpper())},
                      {QStringLiteral("Ingreso"), sql::textLiteral(fechaHoraRegistro())},
                      {QStringLiteral("NombreUsuario"), sql::textLiteral(s.gUsuarioSistema)},
                  };
                  QString sql = QStringLiteral("INSERT INTO Control_Acceso ");
                  data::ArmarInsert(sql, campos, true);
                  // inserted is true only when the script reports no failure; only then is the
                  // identity read, so a failed insert leaves gIdAcceso at the 0 set above.
                  inserted = !data::GActualizarDatoScript({sql}, false, false, false).failed;
              },
              [&] {
                  if (inserted)
                      s.gIdAcceso = idDelRegistroInsertado(db);
              }},
             ignoreAllErrors());
}

void RegistraEgreso() {
    data::DB_Dll &db = data::mainDb();
    // Without an entry of this run (its insert failed) there is nothing to close: any other
    // id would stamp the exit on someone else's entry.
    if (!db.gOpenFlag || session().gIdAcceso <= 0)
        return;
    // The EGRESO IS NULL condition makes a second call change nothing, since the row already has
    // its exit time.
    QString sql = QStringLiteral("UPDATE CONTROL_ACCESO  SET EGRESO = '") + fechaHoraRegistro() +
                  QStringLiteral("' WHERE EGRESO IS NULL AND  ID = ") + QString::number(session().gIdAcceso);
    runSteps({[&] { db.EjecutaConsultaSQL(sql); },
              [&] {
                  // Errors the connection collected without throwing are shown one at a time: only
                  // the first description. The collection is cleared so a later call does not show
                  // the same error again.
                  ado::Errors &errors = db.gCnn.Errors();
                  if (errors.Count() == 0)
                      return;
                  const QString text = errors.Item(0).Description();
                  errors.Clear();
                  ui::services().messageBox(text);
              }},
             [](const RuntimeError &error, std::size_t) {
                 // Unlike the other routines, an error thrown here is shown to the operator and
                 // the answer is Abort.
                 ui::services().messageBox(error.description());
                 return answer::Abort;
             });
}

void FinAplicacion() {
    // The exit time is written first, while the main connection is still open. The connection is
    // closed last, and gOpenFlag is cleared so a later RegistraEgreso returns at once.
    runSteps({[] { RegistraEgreso(); }, [] { releaseSharedBanner(); }, [] { releaseDbEstadisticas(); },
              [] {
                  data::DB_Dll &db = data::mainDb();
                  if (db.gCnn.State() != ado::objectstate::Closed)
                      db.gCnn.Close();
                  db.gOpenFlag = false;
              }},
             ignoreAllErrors());
}

} // namespace vta::app
