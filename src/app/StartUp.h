#pragma once

#include <QString>

#include <functional>

namespace vta::app {

// The start-up sequence: from a freshly started process to a logged-in, configured session.
// Shows the banner, reads the parameter line (`LineaParametros`, or when empty the line
// handed over in the environment, else the process's own command line; with ConDatosIni and no line at all, the workstation's INI
// section), opens the session (asking through the login dialog when the server or the
// user is missing), the statistics session and the settings, checks the application user
// (up to three more attempts through the login dialog) and writes the access-log entry.
// It returns only with a verified session; otherwise the program ends inside it.
// `ConnString` may receive the Oracle connection string; `TipoCursor` goes to the open.
void InicioAplicacion(bool &ConDatosIni, const QString &LineaParametros, QString &ConnString,
                      int &TipoCursor);

// What the start-up runs for the lookups once the session is open, before the settings are
// loaded. The lookups install it (the start-up cannot know them); nothing runs while none is.
void setLookupPreparation(std::function<void()> preparation);

// The workstation's INI section: "HOST|USER" upper-cased, at most 50 characters.
QString seccionIniEstacion();
// The workstation's database section: the same without the cut, followed by "BaseDeDatos".
QString seccionBaseDeDatosEstacion();

// The parameter line the INI file's database section gives.
QString lineaDesdeIni();

// The action text of a failed login in the audit table.
inline constexpr char kIntentoFallido[] = "Intento de inicio de sesion fallido";

} // namespace vta::app
