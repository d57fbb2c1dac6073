/*
 * Opens sessions and creates or drops databases for one ODBC server kind. Each operation builds an
 * OdbcTarget from the address and the ODBC settings, fills in its login, and hands it to an
 * OdbcSession, which connects as it is made. Creating and dropping log in as the settings'
 * administrator, fold the name where the server folds names, and turn the driver's reports of an
 * existing or missing database into server-style errors.
 */
#include "platform/ado/odbc/OdbcEngine.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/odbc/OdbcServer.h"
#include "platform/ado/odbc/OdbcSession.h"

#include <QCoreApplication>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

// The login is left empty; each caller fills it with its own credentials and database.
OdbcTarget targetFor(OdbcServerKind kind, const ServerAddress &address) {
    OdbcTarget target;
    target.kind = kind;
    target.serverName = address.serverName;
    target.location = parseServerLocation(address.location);
    target.settings = readOdbcSettings();
    return target;
}

// A name of only whitespace counts as empty, so "  " fails here with SQLSTATE 42000 before any
// connection is tried.
void requireName(const QString &database) {
    if (database.trimmed().isEmpty())
        throw ProviderFailure(Error(errnum::CommandText, 0, QStringLiteral("42000"),
                                    QStringLiteral("No se indicó el nombre de la base de datos."), kSource));
}

// Uses the administrator credentials from the settings instead of the caller's. The session
// connects in its constructor, so a refused login throws from here.
std::unique_ptr<OdbcSession> adminSession(OdbcServerKind kind, const ServerAddress &address,
                                          const QString &database) {
    OdbcTarget target = targetFor(kind, address);
    target.login.user = target.settings.adminUser;
    target.login.password = target.settings.adminPassword;
    target.login.database = database;
    target.login.applicationName = QStringLiteral("V_TA_Tecnicos (administración)");
    return std::make_unique<OdbcSession>(target);
}

} // namespace

QString OdbcEngine::name() const {
    return odbcServer(m_kind).engineName();
}

std::unique_ptr<SessionBackend> OdbcEngine::connect(const ConnectRequest &request) {
    OdbcTarget target = targetFor(m_kind, request.address);
    target.login.database = request.database;
    target.login.user = request.user;
    target.login.password = request.password;
    // An empty application name falls back to the Qt application's name.
    target.login.applicationName =
        request.applicationName.isEmpty() ? QCoreApplication::applicationName() : request.applicationName;
    return std::make_unique<OdbcSession>(target);
}

void OdbcEngine::createDatabase(const ServerAddress &address, const QString &database) {
    requireName(database);
    const OdbcServer &server = odbcServer(m_kind);
    // a server that folds names reaches the database whatever case the program writes
    const QString name = server.foldsNames() ? database.toLower() : database;
    {
        auto admin = adminSession(m_kind, address, server.administrationDatabase());
        try {
            // The folded name is quoted, so a request for "Ventas" on a folding server creates
            // "ventas".
            admin->runPlain(QStringLiteral("CREATE DATABASE ") + server.quoteName(name));
        } catch (const ProviderFailure &failure) {
            // Only the first error's native number is tested. The message names the database as
            // the caller wrote it, not the folded form.
            if (!failure.errors().isEmpty() &&
                failure.errors().first().NativeError() == native::DatabaseExists)
                throw ProviderFailure(serverError(
                    native::DatabaseExists,
                    QStringLiteral("Database '%1' already exists. Choose a different database name.")
                        .arg(database),
                    kSource));
            // Any other failure passes through unchanged.
            throw;
        }
    }
    // These are statements the server wants run inside the new database. An empty list means no
    // second connection is made.
    const QStringList setup = server.databaseSetup(name);
    if (setup.isEmpty())
        return;
    auto session = adminSession(m_kind, address, name);
    for (const QString &statement : setup)
        session->runPlain(statement);
}

void OdbcEngine::dropDatabase(const ServerAddress &address, const QString &database) {
    requireName(database);
    const OdbcServer &server = odbcServer(m_kind);
    const QString name = server.foldsNames() ? database.toLower() : database;
    auto admin = adminSession(m_kind, address, server.administrationDatabase());
    try {
        admin->runPlain(server.dropDatabaseStatement(name));
    } catch (const ProviderFailure &failure) {
        // value(0) gives a default-constructed Error instead of failing when the list is empty.
        const Error first = failure.errors().value(0);
        // A missing database is recognised by SQLSTATE 3D000 or by the native error for a database
        // that cannot be opened or dropped. All of these become one drop-missing error.
        if (first.SQLState() == QLatin1String("3D000") || first.NativeError() == native::CannotOpenDatabase ||
            first.NativeError() == native::DropMissingDatabase)
            throw ProviderFailure(
                serverError(native::DropMissingDatabase,
                            QStringLiteral("Cannot drop the database '%1', because it does not "
                                           "exist or you do not have permission.")
                                .arg(database),
                            kSource));
        throw;
    }
}

} // namespace vta::ado
