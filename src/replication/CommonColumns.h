#pragma once

#include <QList>
#include <QString>

namespace vta::data {
class DB_Dll;
}

namespace vta::replication {

// The columns of a table as the target database has them: "[A],[B],[C]" and their ADO
// type codes in the same order. Empty when the target has no such table.
struct CommonColumns {
    QString list;
    QList<int> types;
    bool isEmpty() const { return list.isEmpty(); }
};

// Read from the target's column schema, keeping only the columns the company's session
// `source` has too: a target whose table has a column more must still get the row.
// Errors go to the error report ("VerificaCampos"): Retry repeats the failing step,
// Ignore goes on, anything else gives an empty list.
CommonColumns commonColumns(const QString &table, data::DB_Dll &source, data::DB_Dll &target);

} // namespace vta::replication
