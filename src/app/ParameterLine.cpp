/*
 * Reads the start parameter line. findParameter finds a key without regard to case, skips matches
 * that are only the start of a longer key, and cuts the value at the next ";". parseParameterLine
 * applies the eight keys to the session and to the connection data, and a key without its ";"
 * keeps its earlier value. NombreServidor trims a server name, and applyOracleForm turns a "#"
 * server into Oracle connection data.
 */
#include "app/ParameterLine.h"

#include "data/ConnectionStrings.h"

#include "platform/support/TextFunctions.h"

namespace vta::app {

namespace {

const QString kParametroAdicional = QStringLiteral("@ParametroAdicional");

bool continuesKeyName(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The key's value when it is found, the previous value when it has no ";", empty when absent.
QString valueOr(const ParameterValue &item, const QString &previous) {
    switch (item.state) {
    case ParameterValue::State::Found:
        return item.value;
    case ParameterValue::State::Unterminated:
        return previous;
    case ParameterValue::State::Absent:
        break;
    }
    return {};
}

} // namespace

ParameterValue findParameter(const QString &line, const QString &key) {
    if (key.isEmpty())
        return {};
    qsizetype from = 0;
    for (;;) {
        // Every match becomes a candidate, since `from` only moves past a match that was skipped.
        const qsizetype position = line.indexOf(key, from, Qt::CaseInsensitive);
        if (position < 0)
            return {};
        const qsizetype valueStart = position + key.size();
        // In "@UsuarioLogeado=U;" the search for "@Usuario" is followed by "L", so the search goes
        // on one character later.
        if (valueStart < line.size() && continuesKeyName(line.at(valueStart))) {
            from = position + 1;
            continue;
        }
        QString raw;
        // Only the first whole-key match counts: its value ends at the first ";" after it.
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'), position);
        if (semicolon >= 0) {
            raw = line.mid(valueStart, semicolon - valueStart);
        } else if (key.compare(kParametroAdicional, Qt::CaseInsensitive) == 0) {
            // The suite's own quirk, which lines written by hand rely on: the key's length
            // (19) stands in for the missing end of the value.
            raw = line.mid(valueStart, kParametroAdicional.size());
        } else {
            return {ParameterValue::State::Unterminated, {}};
        }
        // Every "=" in the value is removed, not just the leading one. " = SRV " becomes "SRV",
        // and "a=b" becomes "ab".
        return {ParameterValue::State::Found, support::removeCharacter(raw, QLatin1Char('=')).trimmed()};
    }
}

StartConnection parseParameterLine(const QString &line, Session &session, const StartConnection &previous) {
    const auto parametroAdicional = findParameter(line, kParametroAdicional);
    const auto menu = findParameter(line, QStringLiteral("@Menu"));
    const auto server = findParameter(line, QStringLiteral("@Server"));
    const auto dbName = findParameter(line, QStringLiteral("@DbName"));
    const auto usuario = findParameter(line, QStringLiteral("@Usuario"));
    const auto usuarioLogeado = findParameter(line, QStringLiteral("@UsuarioLogeado"));
    const auto password = findParameter(line, QStringLiteral("@Password"));
    const auto caja = findParameter(line, QStringLiteral("@Caja"));

    StartConnection connection;
    // The order matters: connection.usuario must be set before the gUsuarioSistema fallback below
    // reads it.
    session.gParametroAdicional = valueOr(parametroAdicional, session.gParametroAdicional);
    session.gMenu = valueOr(menu, session.gMenu);
    connection.server = valueOr(server, previous.server);
    connection.dbName = valueOr(dbName, previous.dbName);
    connection.usuario = valueOr(usuario, previous.usuario);

    session.gUsuarioSistema = valueOr(usuarioLogeado, session.gUsuarioSistema);
    if (session.gUsuarioSistema.trimmed().isEmpty())
        session.gUsuarioSistema = connection.usuario.trimmed();

    connection.password = valueOr(password, previous.password);
    // With "@DbName=DEMO; @Password=demo;" the flag is set and gClaveSistema becomes the marker.
    // With password "x" the password itself is stored.
    session.claveDesdeLinea = connection.password.compare(connection.dbName, Qt::CaseInsensitive) == 0;
    session.gClaveSistema =
        session.claveDesdeLinea ? QString::fromLatin1(kClaveAlmacenada) : connection.password;

    // Absent gives "1", unterminated keeps the session's earlier gCaja, and found gives the value.
    session.gCaja =
        caja.state == ParameterValue::State::Absent ? QStringLiteral("1") : valueOr(caja, session.gCaja);
    return connection;
}

QString NombreServidor(const QString &Servidor) {
    QString name = Servidor;
    // Only the text after the first "/" is kept, so "a/b/c" gives "b/c". A name with neither "/"
    // nor ":" comes back unchanged.
    if (const qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0)
        name = name.mid(slash + 1);
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0)
        name = name.left(colon);
    return name;
}

bool applyOracleForm(StartConnection &connection, QString &ConnString) {
    const QString server = connection.server.trimmed();
    // A server that does not start with "#" leaves the connection and ConnString untouched, not
    // even trimmed.
    if (!server.startsWith(QLatin1Char('#')))
        return false;
    // " #ORCL " becomes "ORCL". A ConnString handed in non-empty is kept as it is.
    connection.server = server.mid(1);
    if (ConnString.isEmpty())
        ConnString = data::oracleConnectionString(connection.dbName, connection.usuario, connection.password);
    return true;
}

} // namespace vta::app
