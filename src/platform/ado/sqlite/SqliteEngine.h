#pragma once

#include "platform/ado/Engine.h"

namespace vta::ado {

// The embedded engine: the server is a folder, each database a file "<name>.sqlite" in it.
class SqliteEngine final : public Engine {
public:
    QString name() const override { return QStringLiteral("sqlite"); }
    std::unique_ptr<SessionBackend> connect(const ConnectRequest &request) override;
    void createDatabase(const ServerAddress &address, const QString &database) override;
    void dropDatabase(const ServerAddress &address, const QString &database) override;
};

} // namespace vta::ado
