#pragma once

#include "app/Session.h"

#include <QString>

namespace vta::app {

// One key of the start parameter line ("@Server=SRV; @DbName=DEMO; ...").
struct ParameterValue {
    enum class State {
        Absent,       // the key is not in the line
        Unterminated, // found, but no ";" follows it: the target keeps its previous value
        Found,
    };
    State state = State::Absent;
    QString value; // Found: the text up to the next ";", without "=" and trimmed
};

// Looks for `key` without regard to case. An occurrence followed by a letter, digit or "_"
// belongs to a longer key ("@Usuario" inside "@UsuarioLogeado") and is skipped. Only
// "@ParametroAdicional" still yields a value without a ";" after it: at most the 19
// characters that follow the key.
ParameterValue findParameter(const QString &line, const QString &key);

// The connection data the line gives the start-up.
struct StartConnection {
    QString server;
    QString dbName;
    QString usuario;
    QString password;
};

// Reads every key of the line, in the suite's order, into the session (gParametroAdicional,
// gMenu, gUsuarioSistema, gClaveSistema, gCaja) and returns the connection data. A key
// without its ";" leaves its target as it was (`previous` for the connection data).
// gUsuarioSistema is "@UsuarioLogeado", or the trimmed "@Usuario" when that is missing or
// blank; gClaveSistema is the marker kClaveAlmacenada when the password equals the database
// name in any letter case (two empty texts are equal), otherwise the password.
StartConnection parseParameterLine(const QString &line, Session &session,
                                   const StartConnection &previous = {});

// The server name without a protocol prefix ("tcp/") and without a port (":1433"):
// "tcp/SRV:1433" is "SRV".
QString NombreServidor(const QString &Servidor);

// A server written "#name" means Oracle: the "#" is dropped and, when no connection string
// was handed in, one for Oracle is built from the line's database (the data source), user
// and password. Returns whether the server was an Oracle one.
bool applyOracleForm(StartConnection &connection, QString &ConnString);

} // namespace vta::app
