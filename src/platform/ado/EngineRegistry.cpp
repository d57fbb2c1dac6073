/*
 * Turns a server name from a connection string into an engine and a location, then hands the open,
 * create or drop to that engine. resolveServer tries the direct "engine:location" form first. It
 * then tries an alias found through a replaceable lookup, which reads the INI file by default. A
 * name found in neither becomes a SQL Server reached at the name itself. The engine table is built
 * on first use with the SQLite engine and the two ODBC kinds, and registerEngine adds to it.
 * Failures to reach an engine are thrown as ProviderFailure with native 17; createDatabase and
 * dropDatabase turn a ProviderFailure into a RuntimeError built from its first entry.
 */
#include "platform/ado/EngineRegistry.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/odbc/OdbcEngine.h"
#include "platform/ado/sqlite/SqliteEngine.h"
#include "platform/support/IniFile.h"

#include <QHash>

namespace vta::ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Connection");

QString iniAliasLookup(const QString &serverName) {
    return support::readIni(QString::fromLatin1(support::kIniFileName),
                            QString::fromLatin1(kServerAliasSection), serverName);
}

ServerAliasLookup &aliasLookup() {
    // A function-local static, so the default exists from the first call; setServerAliasLookup
    // assigns through this same reference.
    static ServerAliasLookup lookup = iniAliasLookup;
    return lookup;
}

QHash<QString, std::shared_ptr<Engine>> &engines() {
    // Built once, on the first call; registerEngine inserts into this same table under the
    // lower-cased name, so an engine with an existing name replaces the built-in one.
    static QHash<QString, std::shared_ptr<Engine>> registry = [] {
        QHash<QString, std::shared_ptr<Engine>> builtIn;
        auto sqlite = std::make_shared<SqliteEngine>();
        builtIn.insert(sqlite->name(), sqlite);
        for (const auto kind : {OdbcServerKind::Postgres, OdbcServerKind::SqlServer}) {
            auto odbc = std::make_shared<OdbcEngine>(kind);
            builtIn.insert(odbc->name(), odbc);
        }
        return builtIn;
    }();
    return registry;
}

const QStringList &knownEngineNames() {
    static const QStringList names{QStringLiteral("sqlite"), QStringLiteral("postgresql"),
                                   QStringLiteral("sqlserver")};
    return names;
}

// "sqlite:/folder" gives {"sqlite", "/folder"}; a text without a known engine prefix
// gives an empty engine.
bool splitEngineForm(const QString &text, QString *engine, QString *location) {
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return false;
    const QString prefix = text.left(colon).trimmed().toLower();
    // A prefix that is no engine name, as in "host:1433", is not the direct form and goes on to
    // the alias lookup.
    if (!knownEngineNames().contains(prefix))
        return false;
    *engine = prefix;
    *location = text.mid(colon + 1).trimmed();
    return true;
}

[[noreturn]] void failOpen(const QString &description) {
    // Every open failure here carries native 17 (ServerNotFound) with ADODB.Connection as its
    // source.
    throw ProviderFailure(serverError(native::ServerNotFound, description, kSource));
}

std::shared_ptr<Engine> requireEngine(const ServerAddress &address) {
    // Reached when the name or alias names an engine that is not in the table.
    auto engine = findEngine(address.engine);
    if (!engine) {
        failOpen(QStringLiteral("No se puede conectar con el servidor %1: motor no disponible (%2) en esta "
                                "instalación.")
                     .arg(address.serverName, address.engine));
    }
    return engine;
}

[[noreturn]] void raiseFirst(const ProviderFailure &failure) {
    // value(0) yields a default Error (number 0, empty texts) when the failure carries no entries.
    const Error first = failure.errors().value(0);
    throw RuntimeError(first.Number(), first.Description(), first.Source());
}

} // namespace

void setServerAliasLookup(ServerAliasLookup lookup) {
    // An empty std::function restores the INI reader rather than leaving a lookup that cannot be
    // called.
    aliasLookup() = lookup ? std::move(lookup) : ServerAliasLookup(iniAliasLookup);
}

ServerAddress resolveServer(const QString &serverName) {
    ServerAddress address;
    // The trimmed name is kept as given and appears in every failure message.
    address.serverName = serverName.trimmed();
    if (address.serverName.isEmpty())
        failOpen(QStringLiteral("No se indicó el nombre del servidor en la cadena de conexión."));
    // The direct form wins: the alias table is not consulted for "sqlite:/folder" and the like.
    if (splitEngineForm(address.serverName, &address.engine, &address.location))
        return address;

    const QString alias = aliasLookup()(address.serverName).trimmed();
    // An unlisted name is taken as a SQL Server host, with the location equal to the name.
    if (alias.isEmpty()) {
        address.engine = QStringLiteral("sqlserver");
        address.location = address.serverName;
        return address;
    }
    if (!splitEngineForm(alias, &address.engine, &address.location)) {
        failOpen(
            QStringLiteral("El alias del servidor %1 en la sección [%2] tiene una forma desconocida: \"%3\". "
                           "Se esperaba sqlite:<carpeta>, postgresql:<equipo>:<puerto> o sqlserver:<equipo>.")
                .arg(address.serverName, QString::fromLatin1(kServerAliasSection), alias));
    }
    // An alias such as "sqlite:" passes the form check above but leaves nothing after the colon.
    if (address.location.isEmpty()) {
        failOpen(QStringLiteral("El alias del servidor %1 no indica dónde está el servidor: \"%2\".")
                     .arg(address.serverName, alias));
    }
    return address;
}

std::shared_ptr<Engine> findEngine(const QString &name) {
    return engines().value(name.toLower());
}

void registerEngine(std::shared_ptr<Engine> engine) {
    if (engine)
        engines().insert(engine->name().toLower(), std::move(engine));
}

std::unique_ptr<SessionBackend> connectSession(const QString &serverName, const QString &database,
                                               const QString &user, const QString &password,
                                               const QString &applicationName) {
    // Only the database is trimmed; user, password and application name pass unchanged.
    ConnectRequest request{resolveServer(serverName), database.trimmed(), user, password, applicationName};
    return requireEngine(request.address)->connect(request);
}

void createDatabase(const QString &serverName, const QString &database) {
    // The try covers both resolving the server and the engine's own failure, so either one
    // surfaces as a RuntimeError.
    try {
        const ServerAddress address = resolveServer(serverName);
        requireEngine(address)->createDatabase(address, database.trimmed());
    } catch (const ProviderFailure &failure) {
        raiseFirst(failure);
    }
}

void dropDatabase(const QString &serverName, const QString &database) {
    try {
        const ServerAddress address = resolveServer(serverName);
        requireEngine(address)->dropDatabase(address, database.trimmed());
    } catch (const ProviderFailure &failure) {
        raiseFirst(failure);
    }
}

} // namespace vta::ado
