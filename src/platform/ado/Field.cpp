/*
 * Field and Fields are thin handles on a shared RecordsetState. Each Field holds that state and a
 * column index, so every read goes to the recordset's current row. The metadata getters check the
 * index with requireColumn and then read the column description in result.columns. Value and
 * setValue are passed straight to the state.
 */
#include "platform/ado/Field.h"

#include "platform/ado/RecordsetState.h"

namespace vta::ado {

QString Field::Name() const {
    m_state->requireColumn(m_index);
    return m_state->result.columns.at(m_index).name;
}

int Field::Type() const {
    m_state->requireColumn(m_index);
    return m_state->result.columns.at(m_index).adoType;
}

qint64 Field::DefinedSize() const {
    m_state->requireColumn(m_index);
    return m_state->result.columns.at(m_index).definedSize;
}

int Field::Precision() const {
    m_state->requireColumn(m_index);
    return m_state->result.columns.at(m_index).precision;
}

int Field::NumericScale() const {
    m_state->requireColumn(m_index);
    return m_state->result.columns.at(m_index).scale;
}

Variant Field::Value() const {
    return m_state->value(m_index);
}

qint64 Field::ActualSize() const {
    // Binary values count bytes; any other value counts the characters of its string form; Null
    // and Empty count 0.
    const Variant v = m_state->value(m_index);
    if (v.isNull() || v.isEmpty())
        return 0;
    if (v.type() == Variant::Type::Binary)
        return v.toByteArray().size();
    return v.toString().size();
}

void Field::setValue(const Variant &value) {
    m_state->setValue(m_index, value);
}

int Fields::Count() const {
    m_state->requireOpen();
    return int(m_state->result.columns.size());
}

Field Fields::Item(int index) const {
    m_state->requireColumn(index);
    return Field(m_state, index);
}

Field Fields::Item(const QString &name) const {
    // Name matching and the error for an unknown name are left to columnIndex, so no requireColumn
    // is needed here.
    return Field(m_state, m_state->columnIndex(name));
}

} // namespace vta::ado
