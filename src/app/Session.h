#pragma once

#include <QString>
#include <QtGlobal>

namespace vta::app {

// The password marker: "use the stored password of the user". The suite's menu passes it
// implicitly (a password equal to the database name) so that a program it starts needs no
// password typed again.
inline constexpr char kClaveAlmacenada[] = "~ ~";

// The session state of the global module: who is logged in and what the start parameter
// line said. One instance lives for the whole process (session()); it depends on nothing
// but Qt, so the data layer and the windows can read it without pulling in the start-up.
struct Session {
    QString gUsuarioSistema;     // the application user (TA_USUARIOS.NOMBRE)
    QString gClaveSistema;       // its password as typed, or kClaveAlmacenada
    QString gSeccionIni;         // the workstation's INI section
    int gFlatToolbars = 0;       // numeric value of "FlatToolbars"
    QString gParametroAdicional; // "@ParametroAdicional"
    QString gMenu;               // "@Menu"
    QString gCaja;               // "@Caja"; "1" when the key is absent
    qint16 gTimeOutComandos = 90;
    quint32 gColorFondo = 0xFFFFFF; // 0x00BBGGRR
    quint32 gColorLetra = 0;
    qint32 gIdAcceso = 0; // the access-log row of this run
    QString archivoAyuda; // the help file, in the application folder

    // Whether gClaveSistema holds the marker because the parameter line asked for it. A
    // marker typed into the login dialog is only a password (and a wrong one): it must
    // never unlock the stored password of whatever user was typed beside it.
    bool claveDesdeLinea = false;
};

Session &session();

// Back to the state of a freshly started process (for tests).
void resetSession();

} // namespace vta::app
