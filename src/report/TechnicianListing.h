#pragma once

#include "platform/print/PrintTable.h"

#include <QList>
#include <QString>

#include <optional>

namespace vta::data {
class DB_Dll;
}

// The technicians' list the report program prints.
namespace vta::report {

enum class ListingOrder { Code, Name };
enum class ListingRows { Active, Deleted, All };

// One technician as the list shows it, every value already as text.
struct TechnicianLine {
    QString code;
    QString name;
    QString position;
    QString locality;
    QString province; // the province's name, its code when it has none
    QString telephone;
    QString hourlyCost; // in the operator's locale, two decimals; empty when Null
    QString supplier;   // the supplier's account name, its code when it has none
    QString photoFile;  // the smallest picture of the technician there is, empty when none
    bool deleted = false;
};

// The statement that reads the list: the technicians with their province's name, only
// those not deleted (Baja 0 or Null), only the deleted ones, or all; by name (then code)
// or by code.
QString listingStatement(ListingOrder order, ListingRows rows);

// Orders codes as the operator reads them: numbers by their value ("   2" before "  10",
// also when some are not padded), then the codes with letters in their text's order.
bool codeComesFirst(const QString &a, const QString &b);

// Reads the list on the session. `photoFolder` is the technicians' photo folder as the
// window resolves it (empty: no photos). Nothing when the rows could not be read (the data
// layer told the operator why).
std::optional<QList<TechnicianLine>> readTechnicianLines(data::DB_Dll &db, ListingOrder order,
                                                         ListingRows rows, const QString &photoFolder);

// What the page header says under the title: "Ordenados por nombre · Activos".
QString listingSubtitle(ListingOrder order, ListingRows rows);

// The list as a printed table: code, name, position, locality, province, telephone,
// hourly cost, supplier and a small photo, under `company`'s name.
print::PrintTable technicianTable(const QList<TechnicianLine> &lines, ListingOrder order, ListingRows rows,
                                  const QString &company);

} // namespace vta::report
