#pragma once

#include <QString>
#include <QStringList>

namespace vta::ado {
class Recordset;
}
namespace vta::data {
class DB_Dll;
}

// Two workstations may load the same technician and both save it: without a check the
// second save would silently write over the first. The window remembers what the row held
// when it loaded it; its save locks the row, reads it again inside the same transaction
// and stores nothing when another workstation changed it meanwhile.
namespace vta::technicians {

class LoadedRow {
public:
    // Remembers what the current row of `rs` holds in `columns` (the columns the save
    // writes).
    void remember(const ado::Recordset &rs, const QStringList &columns);
    // The same, read from the table now: what this workstation itself just stored.
    void rememberStored(data::DB_Dll &db, const QString &table, const QString &keyCondition,
                        const QStringList &columns);
    void forget();
    bool isEmpty() const { return m_columns.isEmpty(); }

    // The statements that go first in the save's script: the row's write lock (a
    // workstation saving the same row at that moment is waited for), then the row read
    // again, which is the script's first result.
    QStringList lockAndReadStatements(const QString &table, const QString &keyCondition) const;
    // Whether the row read again (the first result of those statements) still holds what
    // was remembered. A row that is gone counts as unchanged here: the save tells of it.
    bool stillHeldBy(ado::Recordset &reread) const;

private:
    QStringList m_columns;
    QStringList m_values; // each value as the fingerprint writes it
};

// What the operator is told when another workstation changed the technician first.
QString editConflictMessage(const QString &code);

} // namespace vta::technicians
