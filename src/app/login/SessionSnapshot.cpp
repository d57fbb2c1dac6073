/*
 * Copies the shared DB_Dll session's login, connection string, flags and open state when
 * constructed, and restore writes them back. Restore first closes the connection, then reassigns
 * the fields and re-opens with the saved string only when it was open. Errors are ignored
 * throughout.
 */
#include "app/login/SessionSnapshot.h"

#include "data/DB_Dll.h"
#include "platform/core/StepRunner.h"

namespace vta::app {

SessionSnapshot::SessionSnapshot(const data::DB_Dll &db)
    : m_servidor(db.gServidor)
    , m_usuario(db.gUsuario)
    , m_password(db.gUserPassWord)
    , m_dbName(db.gDBName)
    , m_connString(db.gConnString)
    , m_openFlag(db.gOpenFlag)
    , m_esAdmin(db.gEsAdmin)
    , m_wasOpen(db.gCnn.State() != ado::objectstate::Closed) {}

void SessionSnapshot::restore(data::DB_Dll &db) const {
    runSteps({[&] {
                  if (db.gCnn.State() != ado::objectstate::Closed)
                      db.gCnn.Close();
              },
              [&] {
                  db.gServidor = m_servidor;
                  db.gUsuario = m_usuario;
                  db.gUserPassWord = m_password;
                  db.gDBName = m_dbName;
                  db.gConnString = m_connString;
                  db.gOpenFlag = m_openFlag;
                  if (m_wasOpen)
                      db.OpenServerADODB(false, 3, m_connString, false, false);
                  // The admin flag is assigned after the re-open, so the saved value is the one
                  // that remains, whatever the open sets.
                  db.gEsAdmin = m_esAdmin;
              }},
             ignoreAllErrors());
}

} // namespace vta::app
