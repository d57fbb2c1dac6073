#pragma once

#include "platform/ado/RowStore.h"
#include "platform/core/Variant.h"

#include <QList>
#include <QString>

namespace vta::ado {

// A column of a result as the engine describes it.
struct ColumnInfo {
    QString name;
    int adoType = 0;
    qint64 definedSize = 0;
    int precision = 0;
    int scale = 0;
    // Where the value comes from, when it is a plain column of a table (not an
    // expression): what lets a recordset write its rows back.
    QString baseTable;
    QString baseColumn;
    bool isKey = false; // part of the table's primary key
    bool nullable = true;
};

// The rows a statement returned, read to the end.
struct ResultSet {
    QList<ColumnInfo> columns;
    RowStore rows;
};

// One table or view of the database, for the tables schema.
struct SchemaTable {
    QString name;
    bool isView = false;
};

// One column of a table, for the columns schema.
struct SchemaColumn {
    QString tableName;
    QString columnName;
    int ordinal = 0;     // from 1
    QString defaultText; // as declared, empty when none
    bool hasDefault = false;
    bool nullable = true;
    int adoType = 0;
    qint64 definedSize = 0;
    int precision = 0;
    int scale = 0;
};

} // namespace vta::ado
