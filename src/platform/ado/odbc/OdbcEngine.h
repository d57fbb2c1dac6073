#pragma once

#include "platform/ado/Engine.h"
#include "platform/ado/odbc/OdbcErrors.h"

namespace vta::ado {

// A server behind unixODBC: "sqlserver" (FreeTDS; also every name the alias table does
// not list) or "postgresql" (psqlodbc). The location is "host", "host:port" (SQL Server
// also "host,port" and "host\instance").
class OdbcEngine final : public Engine {
public:
    explicit OdbcEngine(OdbcServerKind kind)
        : m_kind(kind) {}
    QString name() const override;
    std::unique_ptr<SessionBackend> connect(const ConnectRequest &request) override;
    // Through the administrator login of the settings (section "ODBC").
    void createDatabase(const ServerAddress &address, const QString &database) override;
    void dropDatabase(const ServerAddress &address, const QString &database) override;

private:
    OdbcServerKind m_kind;
};

} // namespace vta::ado
