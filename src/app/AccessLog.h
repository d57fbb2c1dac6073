#pragma once

#include <QString>

namespace vta::app {

// One row of Control_Acceso per run: written after the user check, closed when the main
// window unloads. A row whose EGRESO stays empty marks a run that ended abnormally.
//
// Writes the entry (workstation, user, program and task upper-cased; NombreUsuario as
// spelled) and keeps its id in gIdAcceso; when the insert fails gIdAcceso is 0. The task is
// the user's menu entry that starts this program, if any. Every error is ignored.
void RegistraIngreso(const QString &Proceso = {});
// Writes the exit time into this run's entry, once: a second call changes nothing, and
// without an entry of this run nothing is written.
void RegistraEgreso();
// The end of the session: the exit time, then the shared objects are let go.
void FinAplicacion();

// The date-time text the log is written with: "dd/mm/yy hh:mm".
QString fechaHoraRegistro();

} // namespace vta::app
