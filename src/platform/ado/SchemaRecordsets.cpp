/*
 * Builds the rows OpenSchema returns for tables and columns. schemaRecordset picks a builder by
 * kind, and each builder sets its column list first and then reads the session's tables or
 * columns, keeping those that every restriction admits. Restrictions are read by position:
 * catalog, schema, table name, then table type or column name. The schema is always the fixed
 * owner dbo, so a restriction naming another catalog or owner returns the columns with no rows.
 */
#include "platform/ado/SchemaRecordsets.h"

#include "platform/ado/AdoTypes.h"
#include "platform/ado/ColumnType.h"
#include "platform/ado/ErrorNumbers.h"

namespace vta::ado {

namespace {

// Every table and column is reported under this one schema name, whatever the engine.
const QString kOwner = QStringLiteral("dbo");

// Text columns default to a defined size of 128; callers pass 32, 255 or 4000 where a column needs
// another size.
ColumnInfo textColumn(const char *name, qint64 size = 128) {
    ColumnInfo column;
    column.name = QString::fromLatin1(name);
    column.adoType = adotype::VarWChar;
    column.definedSize = size;
    return column;
}

ColumnInfo column(const char *name, int adoType, qint64 size) {
    ColumnInfo c;
    c.name = QString::fromLatin1(name);
    c.adoType = adoType;
    c.definedSize = size;
    return c;
}

// True when the restriction at index is absent, Empty or Null, or equals value.
bool admits(const QList<Variant> &restrictions, int index, const QString &value) {
    // An index past the list means the caller gave fewer restrictions, and a missing one admits
    // anything.
    if (index >= restrictions.size())
        return true;
    const Variant &r = restrictions.at(index);
    // Only the restriction is trimmed before the case-insensitive compare, so " orders " matches a
    // table named Orders, but a value with its own blanks does not match a trimmed restriction.
    if (r.isEmpty() || r.isNull())
        return true;
    return r.toString().trimmed().compare(value, Qt::CaseInsensitive) == 0;
}

// The value a restriction asks for; empty when it asks for any.
QString restrictedTo(const QList<Variant> &restrictions, int index) {
    if (index >= restrictions.size() || restrictions.at(index).isEmpty() || restrictions.at(index).isNull())
        return {};
    return restrictions.at(index).toString().trimmed();
}

// Gives Null for a measure that does not apply to the column's type, so an integer column has Null
// rather than 0 as its CHARACTER_MAXIMUM_LENGTH.
Variant sizeOrNull(bool applies, qint64 value) {
    return applies ? Variant(value) : Variant::null();
}

ResultSet tablesRowset(SessionBackend &session, const QList<Variant> &restrictions) {
    ResultSet result;
    result.columns = {textColumn("TABLE_CATALOG"), textColumn("TABLE_SCHEMA"), textColumn("TABLE_NAME"),
                      textColumn("TABLE_TYPE", 32), textColumn("DESCRIPTION", 255)};
    const QString catalog = session.databaseName();
    // A catalog or schema restriction that differs from the session's database or dbo returns the
    // column list alone, so the caller still gets the rowset's shape.
    if (!admits(restrictions, 0, catalog) || !admits(restrictions, 1, kOwner))
        return result;
    // With a name restricted, tablesNamed lets the session look up that name alone; admits still
    // rechecks the name, and restriction 3 keeps only TABLE or VIEW.
    const QString named = restrictedTo(restrictions, 2);
    for (const SchemaTable &table : named.isEmpty() ? session.tables() : session.tablesNamed(named)) {
        const QString type = table.isView ? QStringLiteral("VIEW") : QStringLiteral("TABLE");
        if (!admits(restrictions, 2, table.name) || !admits(restrictions, 3, type))
            continue;
        result.rows.append({catalog, kOwner, table.name, type, Variant::null()});
    }
    return result;
}

ResultSet columnsRowset(SessionBackend &session, const QList<Variant> &restrictions) {
    ResultSet result;
    result.columns = {textColumn("TABLE_CATALOG"),
                      textColumn("TABLE_SCHEMA"),
                      textColumn("TABLE_NAME"),
                      textColumn("COLUMN_NAME"),
                      column("ORDINAL_POSITION", adotype::Integer, 4),
                      column("COLUMN_HASDEFAULT", adotype::Boolean, 2),
                      textColumn("COLUMN_DEFAULT", 4000),
                      column("IS_NULLABLE", adotype::Boolean, 2),
                      column("DATA_TYPE", adotype::SmallInt, 2),
                      column("CHARACTER_MAXIMUM_LENGTH", adotype::Integer, 4),
                      column("NUMERIC_PRECISION", adotype::SmallInt, 2),
                      column("NUMERIC_SCALE", adotype::SmallInt, 2)};
    const QString catalog = session.databaseName();
    if (!admits(restrictions, 0, catalog) || !admits(restrictions, 1, kOwner))
        return result;
    // The restricted table name, empty for any, narrows what the session reads; restriction 3 here
    // is the column name, not a table type.
    for (const SchemaColumn &c : session.columns(restrictedTo(restrictions, 2))) {
        if (!admits(restrictions, 2, c.tableName) || !admits(restrictions, 3, c.columnName))
            continue;
        // Length is filled only for text types, and precision and scale only for Numeric; every
        // other type gets Null there.
        const bool text = isTextType(c.adoType);
        const bool numeric = c.adoType == adotype::Numeric;
        // COLUMN_DEFAULT is Null when the column has no default, so an empty default text stays
        // distinct from none.
        result.rows.append({catalog, kOwner, c.tableName, c.columnName, Variant(c.ordinal),
                            Variant(c.hasDefault), c.hasDefault ? Variant(c.defaultText) : Variant::null(),
                            Variant(c.nullable), Variant(schemaDataType(c.adoType)),
                            sizeOrNull(text, c.definedSize), sizeOrNull(numeric, c.precision),
                            sizeOrNull(numeric, c.scale)});
    }
    return result;
}

} // namespace

ResultSet schemaRecordset(SessionBackend &session, int schemaKind, const QList<Variant> &restrictions) {
    switch (schemaKind) {
    case schema::Tables:
        return tablesRowset(session, restrictions);
    case schema::Columns:
        return columnsRowset(session, restrictions);
    default:
        // Any kind other than Tables or Columns throws NotSupported instead of returning an empty
        // rowset.
        throw RuntimeError(
            adoerr::NotSupported,
            QStringLiteral("El proveedor no admite el esquema %1 que se pidió.").arg(schemaKind),
            QStringLiteral("ADODB.Connection"));
    }
}

} // namespace vta::ado
