#pragma once

#include <QString>

namespace vta::forms {

// What an ADO type code means to a control showing the column.
enum class ColumnKind {
    Unknown,    // the table has no such column, or its metadata could not be read
    Text,       // char, varchar, nchar, nvarchar, text
    Integer,    // whole numbers
    Fractional, // money, decimal, numeric, float
    Boolean,    // bit
    Date,       // datetime and date
    Other       // binary and the rest
};

ColumnKind columnKind(int adoType);

// A column as the binding knows it: the name the control carries and what the table says
// about it. `scale` is the number of decimals a fractional column keeps (4 for money), -1
// when it has no fixed number (float).
struct BoundColumn {
    QString name;
    int adoType = 0;
    qint64 definedSize = 0;
    int scale = -1;
    bool known = false; // the table has this column

    ColumnKind kind() const { return known ? columnKind(adoType) : ColumnKind::Unknown; }
};

} // namespace vta::forms
