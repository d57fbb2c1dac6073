/*
 * Builds the text pieces of the statements that copy a row to a target: the row's WHERE clause,
 * the columns inserts and updates leave out, each copied value's literal, and the test for a
 * clause that names no row. The functions keep no state, and column names are compared without
 * regard to letter case.
 */
#include "replication/RowStatements.h"

#include "platform/ado/AdoTypes.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/ValueConversions.h"

namespace vta::replication {

namespace {

bool oneOf(const QString &column, std::initializer_list<const char *> names) {
    for (const char *name : names)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Never copied to any target, whatever the statement.
bool neverCopied(const QString &column) {
    return oneOf(column, {"OBSERVACIONES", "RECEPCION", "TRANSMISION", "IMAGEN", "ID"});
}

} // namespace

QString rowWhereClause(const QString &condition, const QStringList &keyColumns, const QStringList &keyValues,
                       bool *ok) {
    if (ok)
        *ok = true;
    QString clause;
    // A condition holding "WHERE " anywhere, in any letter case, is used whole; any other
    // condition gets " WHERE " in front of it.
    if (!condition.isEmpty())
        clause = condition.contains(QLatin1String("WHERE "), Qt::CaseInsensitive)
                     ? condition
                     : QStringLiteral(" WHERE ") + condition;
    for (qsizetype i = 0; i < keyValues.size(); ++i) {
        // Empty key values are skipped outright, so they never clear `ok`, even when they have no
        // column.
        if (keyValues[i].isEmpty())
            continue;
        const QString column = keyColumns.value(i);
        // The clause is still extended, here with " = value" and no column in front, so the caller
        // must check `ok` before using it.
        if (column.isEmpty() && ok)
            *ok = false;
        const QString joint = !clause.isEmpty() ? QStringLiteral(" AND ")
                              : i == 1          ? QStringLiteral(" Where ")
                                                : QStringLiteral(" WHERE ");
        // Example: condition "Baja = 0", columns {"A","B"}, values {"1","'x'"} gives " WHERE Baja
        // = 0 AND A = 1 AND B = 'x'".
        clause += joint + column + QStringLiteral(" = ") + keyValues[i];
    }
    return clause;
}

bool skippedOnInsert(const QString &column) {
    return neverCopied(column) || oneOf(column, {"IMAGE"});
}

bool skippedOnUpdate(const QString &column) {
    return neverCopied(column) || oneOf(column, {"IMAGE", "DescripcionAdicional"});
}

QString copiedValueLiteral(const Variant &value, int adoType) {
    if (value.isNull())
        return QStringLiteral("NULL");
    // Quotes are stripped before the type is looked at, so a text such as O'Brien reaches the
    // literal as OBrien.
    const QString text = support::valueToText(value).remove(QLatin1Char('\''));
    switch (adoType) {
    case ado::adotype::Integer:
    case ado::adotype::Double:
    case ado::adotype::Currency:
        return text;
    case ado::adotype::Boolean:
        // An empty text or a false value gives "0"; only a non-empty text whose value is true
        // gives "1".
        return !text.isEmpty() && value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return sql::textLiteral(text);
    }
}

bool touchesEveryRow(const QString &whereClause) {
    // A clause made only of blanks counts as empty too.
    return whereClause.trimmed().isEmpty();
}

} // namespace vta::replication
