#pragma once

#include "platform/core/Variant.h"
#include "technicians/OperatorNotice.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vta::data {
class DB_Dll;
}

// What the technicians window reads about one technician, apart from the widgets.
namespace vta::technicians {

inline constexpr char kTablaTecnicos[] = "V_TA_Tecnicos";
// The suite's code for this program's system: its users and its technicians carry it.
inline constexpr char kSistema[] = "KD000PR";

// The largest code the code field and its column hold.
inline constexpr int kHighestCode = 9999;

// The code proposed for a new technician: the highest code that is a number, plus one; "1"
// when no code is one. Codes with letters ("ab") are left aside, and a number is taken
// whatever blanks or zeros pad it ("0005" takes 5), so the proposal is never a code that
// exists. Past kHighestCode, the lowest free number; empty when every one is taken. Nothing
// when the codes could not be read (the data layer told the operator why).
std::optional<QString> proposedCode(data::DB_Dll &db);
// What the operator is told when no code is left to propose.
QString noFreeCodeMessage();
// Picks the proposal from the codes that exist, as proposedCode does.
QString proposedCodeAmong(const QStringList &codes);

// The configuration key of a technician's supplier: "TECNICO_PROVEEDOR_" + trimmed code.
QString supplierKey(const QString &code);
// The supplier code kept for the technician, trimmed; empty when none is. Nothing when the
// setting could not be read (the operator was told why).
std::optional<QString> supplierOf(const QString &code);
// The description of the supplier's account in MA_CUENTAS, trimmed; empty when the code
// is blank or has no account.
QString supplierDescription(data::DB_Dll &db, const QString &supplier);

// Whether a loaded record carries the "deleted" mark that the operator is warned about:
// its Baja column reads as true. A Null (or missing) Baja is no mark.
bool bajaNoticeDue(const Variant &baja);
// Whether OcultarCliente checks its box: not Null and true.
bool hidesCustomer(const Variant &ocultarCliente);

} // namespace vta::technicians
