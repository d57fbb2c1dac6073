#pragma once

#include "platform/ado/AdoTypes.h"
#include "platform/ado/Field.h"
#include "platform/ado/ResultSet.h"

#include <QList>
#include <QString>

#include <memory>

namespace vta::ado {

class Connection;
class ConnectionCore;
class RecordsetState;

// A recordset shaped after ADO's. Copies are the same object, as object references are
// in the suite's code: a routine that receives a recordset and opens it opens the
// caller's. Rows are read to the end when it opens; the cursor then moves over them.
class Recordset {
public:
    Recordset();

    // Opens on a query (or, with options command::Table, on a table name). Closes
    // nothing by itself: raises 3705 when already open. A batch behaves as in
    // Connection::Execute; the recordset stays closed when the batch returns no rows.
    void Open(const QString &source, Connection &connection, int cursorType = cursortype::Unspecified,
              int lockType = locktype::Unspecified, int options = command::Unspecified);
    // Raises 3219 while an edit is pending and 3704 when already closed.
    void Close();
    int State() const;
    QString Source() const;

    // Set before Open; after Open they tell what the recordset got (a client-side
    // connection always gives a static cursor).
    int CursorType() const;
    void setCursorType(int cursorType);
    int LockType() const;
    void setLockType(int lockType);

    bool Eof() const;
    bool Bof() const;
    // Moving off a row with a pending edit writes it first, as ADO does.
    void MoveFirst();
    void MoveNext();
    void MovePrevious(); // raise 3251 on a forward-only cursor
    void MoveLast();
    // The number of rows; -1 for a forward-only cursor.
    qint64 RecordCount() const;

    ado::Fields Fields() const;

    // Editing, for a recordset whose columns come from one table and that is not
    // read-only. Update writes the row through the table's primary key (or, without
    // one, through the values the row was read with).
    void AddNew();
    void Update();
    void CancelUpdate();
    int EditMode() const;

    // Up to `rows` rows (all when negative) from the current one, as ADO's array:
    // result[field][row]. The cursor ends after the last row read.
    QList<QList<Variant>> GetRows(int rows = -1);

    // Wraps rows an engine returned (Execute, OpenSchema).
    static Recordset fromResult(std::shared_ptr<ConnectionCore> core, ResultSet result, const QString &source,
                                int cursorType, int lockType);

private:
    void attach(std::shared_ptr<ConnectionCore> core, ResultSet result, const QString &source, int cursorType,
                int lockType);
    std::shared_ptr<RecordsetState> m_state;
};

} // namespace vta::ado
