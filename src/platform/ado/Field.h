#pragma once

#include "platform/core/Variant.h"

#include <QString>

#include <memory>

namespace vta::ado {

class RecordsetState;

// A column of a recordset, seen on the current row. It is a handle: it stays valid as
// the recordset moves and always reads the row the recordset is on.
class Field {
public:
    QString Name() const;
    int Type() const;           // ADO type code (adotype)
    qint64 DefinedSize() const; // declared size: characters for text
    int Precision() const;
    int NumericScale() const;
    // Raise 3021 when the recordset is at BOF or EOF.
    Variant Value() const;
    qint64 ActualSize() const; // length of the value's text; 0 for Null
    // Changes the value of the current row; the row is written by Update. Raises 3251
    // on a read-only recordset or on a column that is not a column of the table.
    void setValue(const Variant &value);

private:
    friend class Fields;
    Field(std::shared_ptr<RecordsetState> state, int index)
        : m_state(std::move(state))
        , m_index(index) {}
    std::shared_ptr<RecordsetState> m_state;
    int m_index;
};

// The columns of a recordset, by index (from 0) or by name without regard to case.
class Fields {
public:
    int Count() const;
    Field Item(int index) const;           // raises 3265 when out of range
    Field Item(const QString &name) const; // raises 3265 when no column has that name
    Field operator[](int index) const { return Item(index); }
    Field operator[](const QString &name) const { return Item(name); }

private:
    friend class Recordset;
    explicit Fields(std::shared_ptr<RecordsetState> state)
        : m_state(std::move(state)) {}
    std::shared_ptr<RecordsetState> m_state;
};

} // namespace vta::ado
