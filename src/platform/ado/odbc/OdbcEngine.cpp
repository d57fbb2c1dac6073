#include "platform/ado/odbc/OdbcEngine.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/odbc/OdbcSession.h"
#include "platform/ado/odbc/PostgresSetup.h"

#include <QCoreApplication>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

OdbcTarget targetFor(OdbcServerKind kind, const ServerAddress &address) {
    OdbcTarget target;
    target.kind = kind;
    target.serverName = address.serverName;
    target.location = parseServerLocation(address.location);
    target.settings = readOdbcSettings();
    return target;
}

void requireName(const QString &database) {
    if (database.trimmed().isEmpty())
        throw ProviderFailure(Error(errnum::CommandText, 0, QStringLiteral("42000"),
                                    QStringLiteral("No se indicó el nombre de la base de datos."), kSource));
}

std::unique_ptr<OdbcSession> adminSession(OdbcServerKind kind, const ServerAddress &address,
                                          const QString &database) {
    OdbcTarget target = targetFor(kind, address);
    target.login.user = target.settings.adminUser;
    target.login.password = target.settings.adminPassword;
    target.login.database = database;
    target.login.applicationName = QStringLiteral("V_TA_Tecnicos (administración)");
    return std::make_unique<OdbcSession>(target);
}

QString quotedName(OdbcServerKind kind, const QString &name) {
    if (kind == OdbcServerKind::SqlServer)
        return QLatin1Char('[') + QString(name).replace(u']', QLatin1String("]]")) + QLatin1Char(']');
    return QLatin1Char('"') + QString(name).replace(u'"', QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QString OdbcEngine::name() const {
    return m_kind == OdbcServerKind::Postgres ? QStringLiteral("postgresql") : QStringLiteral("sqlserver");
}

std::unique_ptr<SessionBackend> OdbcEngine::connect(const ConnectRequest &request) {
    OdbcTarget target = targetFor(m_kind, request.address);
    target.login.database = request.database;
    target.login.user = request.user;
    target.login.password = request.password;
    target.login.applicationName =
        request.applicationName.isEmpty() ? QCoreApplication::applicationName() : request.applicationName;
    return std::make_unique<OdbcSession>(target);
}

void OdbcEngine::createDatabase(const ServerAddress &address, const QString &database) {
    requireName(database);
    // PostgreSQL folds names: the database is reached whatever case the program writes
    const QString name = m_kind == OdbcServerKind::Postgres ? database.toLower() : database;
    {
        auto admin = adminSession(m_kind, address,
                                  m_kind == OdbcServerKind::Postgres ? QStringLiteral("postgres")
                                                                     : QStringLiteral("master"));
        try {
            admin->runPlain(QStringLiteral("CREATE DATABASE ") + quotedName(m_kind, name));
        } catch (const ProviderFailure &failure) {
            if (!failure.errors().isEmpty() &&
                failure.errors().first().NativeError() == native::DatabaseExists)
                throw ProviderFailure(serverError(
                    native::DatabaseExists,
                    QStringLiteral("Database '%1' already exists. Choose a different database name.")
                        .arg(database),
                    kSource));
            throw;
        }
    }
    if (m_kind != OdbcServerKind::Postgres)
        return;
    auto session = adminSession(m_kind, address, name);
    for (const QString &statement : postgresDatabaseSetup(name))
        session->runPlain(statement);
    // [otra].dbo.tabla: the program's own login imports the other database's tables, which
    // takes the foreign data wrapper that only the administrator may hand out
    session->runPlain(QStringLiteral("GRANT USAGE ON FOREIGN DATA WRAPPER postgres_fdw TO PUBLIC"));
}

void OdbcEngine::dropDatabase(const ServerAddress &address, const QString &database) {
    requireName(database);
    const QString name = m_kind == OdbcServerKind::Postgres ? database.toLower() : database;
    auto admin = adminSession(m_kind, address,
                              m_kind == OdbcServerKind::Postgres ? QStringLiteral("postgres")
                                                                 : QStringLiteral("master"));
    try {
        admin->runPlain(m_kind == OdbcServerKind::Postgres
                            ? QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quotedName(m_kind, name))
                            : QStringLiteral("DROP DATABASE ") + quotedName(m_kind, name));
    } catch (const ProviderFailure &failure) {
        const Error first = failure.errors().value(0);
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
