#pragma once

#include <QString>

namespace vta::data {
class DB_Dll;
}

namespace vta::app {

// What a data-access session was when taken: its login, its string, whether it was open and
// whether it is an administrator's. The dialog's registration opens and closes the shared
// session for its test; restoring puts it back as it was, re-opened when it was open.
class SessionSnapshot {
public:
    explicit SessionSnapshot(const data::DB_Dll &db);
    // Every error is ignored: a session that cannot be re-opened stays closed.
    void restore(data::DB_Dll &db) const;

private:
    QString m_servidor;
    QString m_usuario;
    QString m_password;
    QString m_dbName;
    QString m_connString;
    bool m_openFlag;
    bool m_esAdmin;
    bool m_wasOpen;
};

} // namespace vta::app
