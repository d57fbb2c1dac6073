#pragma once

#include "platform/ado/Connection.h"

#include <QString>

#include <memory>

namespace vta::forms {

// A connection of the library's own, for the calls that receive a connection string
// rather than a connection: opened on the client side, closed when released. Raises
// vta::RuntimeError as Connection::Open does.
std::unique_ptr<ado::Connection> openPrivateConnection(const QString &connectionString);

} // namespace vta::forms
