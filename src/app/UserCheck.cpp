/*
 * Checks an application user's name and password against the main database, and loads the rights
 * of the user the session then holds. ValidaUsuario sets session().gUsuarioSistema, which
 * loadUserRights reads, so a check comes before the rights are loaded. Both functions run their
 * work as steps of runSteps under ignoreAllErrors().
 */
#include "app/UserCheck.h"

#include "app/Configuration.h"
#include "app/Session.h"
#include "data/DB_Dll.h"
#include "data/SqlLiterals.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/Codec.h"
#include "platform/support/ValueConversions.h"

namespace vta::app {

bool ValidaUsuario(const QString &Usuario, const QString &Clave) {
    data::DB_Dll &db = data::mainDb();
    // Letter case does not count here: with database "DEMO", the user "demo" passes without any
    // query or password.
    if (db.gDBName.compare(Usuario, Qt::CaseInsensitive) == 0) {
        session().gUsuarioSistema = Usuario;
        return true;
    }
    // No user name holds a NUL (no engine takes one in a statement): such a name is simply
    // wrong, not an error of the database to show the operator.
    if (Usuario.contains(QChar(0)))
        return false;
    // Stays false unless the second step reaches the comparison, so an unknown user, a closed
    // recordset or a step that fails before it all give false.
    bool valid = false;
    ado::Recordset rs;
    runSteps({[&] {
                  // Only the query uses the trimmed name, so " ana " finds the row "ana";
                  // gUsuarioSistema still receives the untrimmed Usuario.
                  QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") +
                                sql::textLiteral(Usuario.trimmed()) +
                                QStringLiteral(" AND SISTEMA IN ('kd000pr', 'QUOR')");
                  db.AbrirRecordset(sql, rs);
              },
              [&] {
                  // No row leaves gUsuarioSistema as it was.
                  if (rs.State() == ado::objectstate::Closed || rs.Eof())
                      return;
                  session().gUsuarioSistema = Usuario;
                  const QString stored =
                      support::decode(support::valueToText(rs.Fields()[QStringLiteral("Password")].Value()));
                  valid = stored.compare(Clave, Qt::CaseInsensitive) == 0;
              },
              [&] { db.CierraRecordset(rs); }},
             ignoreAllErrors());
    return valid;
}

void loadUserRights() {
    data::DB_Dll &db = data::mainDb();
    runSteps({[&] {
                  // gEsAdmin is only replaced when TA_USUARIOS exists; otherwise it keeps its
                  // earlier value.
                  if (db.ExisteTablaDB(QStringLiteral("TA_USUARIOS")))
                      db.gEsAdmin = db.isAdministrator(session().gUsuarioSistema);
              },
              [] { loadUserSettings(); }},
             ignoreAllErrors());
}

} // namespace vta::app
