#pragma once

#include <QString>

namespace vta::app {

// The application user's check. A user named like the database (its owner login) passes
// without a query. Otherwise the user must exist in TA_USUARIOS for this program's
// systems ("kd000pr", "QUOR") and its stored password, decoded, must equal `Clave` in any
// letter case. On a found user gUsuarioSistema becomes `Usuario`.
bool ValidaUsuario(const QString &Usuario, const QString &Clave);

// The rights of gUsuarioSistema: whether the session is an administrator's (which decides
// where statements go) and the user's part of the settings (business unit, proforma
// invoices). The session's open works them out for the user it was opened for; the login
// dialog may let another user in, whose rights must replace them.
void loadUserRights();

} // namespace vta::app
