#pragma once

#include "data/DataContext.h"

#include <optional>

namespace vta::app {

// Shows frmAcceso modally, filled with the request, the first platform (SQL Server)
// selected. After "Conectar" the session's user and password are the typed ones and the
// answer carries the boxes; nothing after a cancel (which ends the program).
std::optional<data::LoginAnswer> showLoginDialog(const data::LoginRequest &request);

// Makes the data layer ask through showLoginDialog.
void installLoginPrompt();

} // namespace vta::app
