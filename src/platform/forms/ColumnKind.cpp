/*
 * Sorts ADO type codes into the few kinds that a bound control treats differently, with currency
 * and decimal counted among the fractional ones.
 */
#include "platform/forms/ColumnKind.h"

#include "platform/ado/AdoTypes.h"

namespace vta::forms {

ColumnKind columnKind(int adoType) {
    using namespace ado::adotype;
    switch (adoType) {
    case Char:
    case WChar:
    case VarChar:
    case LongVarChar:
    case VarWChar:
    case LongVarWChar:
        return ColumnKind::Text;
    case SmallInt:
    case Integer:
    case TinyInt:
    case UnsignedTinyInt:
    case BigInt:
        return ColumnKind::Integer;
    case Single:
    case Double:
    case Currency:
    case Decimal:
    case Numeric:
        return ColumnKind::Fractional;
    case Boolean:
        return ColumnKind::Boolean;
    case Date:
    case DBDate:
    case DBTimeStamp:
        return ColumnKind::Date;
    // The Empty code gives Unknown, the same kind as a column the table lacks. Any code not listed
    // here, binary ones included, falls to Other.
    case ado::adotype::Empty:
        return ColumnKind::Unknown;
    default:
        return ColumnKind::Other;
    }
}

} // namespace vta::forms
