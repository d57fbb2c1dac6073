#pragma once

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ResultSet.h"

#include <QStringList>

#include <memory>

namespace vta::ado {

class ConnectionCore;

// The object behind Recordset handles and their Field handles.
class RecordsetState {
public:
    std::shared_ptr<ConnectionCore> core;
    ResultSet result;
    QString source;
    bool open = false;
    int cursorType = cursortype::ForwardOnly;
    int lockType = locktype::ReadOnly;
    qsizetype position = 0; // -1 before the first row, rows.size() after the last
    int editMode = editmode::None;
    qsizetype positionBeforeAdd = 0;
    Row editValues;
    QList<bool> assigned;
    QString baseTable; // the one table every plain column comes from; empty otherwise

    bool eof() const { return position >= result.rows.size(); }
    bool bof() const { return position < 0 || result.rows.isEmpty(); }

    // The checks run on every value read: the passing case stays inline, the raising one
    // out of line.
    void requireOpen() const {
        if (!open) [[unlikely]]
            failClosed();
    }
    int columnIndex(const QString &name) const; // raises 3265
    void requireColumn(int index) const {       // raises 3265
        if (!open || index < 0 || index >= result.columns.size()) [[unlikely]]
            failColumn(index);
    }
    Variant value(int index) const;
    void setValue(int index, const Variant &value);

    void addNew();
    void update();
    void cancelUpdate();
    // Writes a pending edit before the cursor leaves the row.
    void settleEdit();
    void passFetchPoint();

private:
    [[noreturn]] void failClosed() const;
    [[noreturn]] void failColumn(int index) const;
    [[noreturn]] void failNoCurrentRecord() const;
    void requireUpdatable() const;
    void insertPending();
    void updatePending();
};

} // namespace vta::ado
