#pragma once

#include <QString>

namespace vta::replication {

// The kinds of master data a point-of-sale terminal can be told not to receive, and the
// configuration, which every terminal always receives.
enum class TerminalGroup { None, Articles, Prices, Accounts, ReferenceTables, Configuration };

// The group a table belongs to for the terminals (letter case does not count); None for
// a table that is never sent to a terminal.
TerminalGroup terminalGroupOf(const QString &table);

// The V_TA_TPV column whose True value keeps the group away from a terminal; empty for
// the groups every terminal receives.
QString exceptionFlagOf(TerminalGroup group);

} // namespace vta::replication
