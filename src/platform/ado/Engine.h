#pragma once

#include "platform/ado/SessionBackend.h"

#include <QString>

#include <memory>

namespace vta::ado {

// Where a server name leads: an engine ("sqlite", "postgresql", "sqlserver") and the
// engine's own address (a folder, host:port ...).
struct ServerAddress {
    QString serverName; // as the connection string named it
    QString engine;
    QString location;
};

struct ConnectRequest {
    ServerAddress address;
    QString database; // empty: the server's default database
    QString user;
    QString password;
    QString applicationName; // empty: the program's own name
};

// One kind of database engine. Each creates sessions of its own; failures throw
// ProviderFailure with the entries SQL Server would send (17, 4060, 18456 ...).
class Engine {
public:
    virtual ~Engine() = default;
    virtual QString name() const = 0;
    virtual std::unique_ptr<SessionBackend> connect(const ConnectRequest &request) = 0;
    // Creates an empty database with this program's settings; a connect never creates.
    virtual void createDatabase(const ServerAddress &address, const QString &database) = 0;
    virtual void dropDatabase(const ServerAddress &address, const QString &database) = 0;
};

} // namespace vta::ado
