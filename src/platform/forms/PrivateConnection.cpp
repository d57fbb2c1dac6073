/*
 * Sets the client cursor location before Open so that it holds for this connection. An Open error
 * propagates, and the unique_ptr frees the object.
 */
#include "platform/forms/PrivateConnection.h"

namespace vta::forms {

std::unique_ptr<ado::Connection> openPrivateConnection(const QString &connectionString) {
    auto connection = std::make_unique<ado::Connection>();
    connection->setCursorLocation(ado::cursorlocation::Client);
    connection->Open(connectionString);
    return connection;
}

} // namespace vta::forms
