#pragma once

#include <QString>

// The workstation's cash register, as the status bar shows it.
namespace vta::app {

// Register codes are stored right-aligned in a four-character column ("1" is "   1").
inline constexpr int kCashRegisterCodeWidth = 4;

// The statement that creates a missing register in the company's own table, described
// as "CAJA " and its number. Both values are text literals, so a number holding a quote
// cannot end the literal early.
QString cashRegisterInsertSql(const QString &caja);

// The description of register `caja` (the session's register; "1" when it is empty, and
// the session then keeps "1"). A register missing from the company's own table is created
// there first. The description is read through the synonyms as every other read is.
QString descripcionCaja(QString &caja);

} // namespace vta::app
