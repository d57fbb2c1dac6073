/*
 * Builds the statement that reads the families tree and the narrowing a tree search adds.
 * narrowedToDescription works on plain text: it cuts at the first "order by" it finds and chooses
 * its joiner by whether "where" occurs anywhere in the statement.
 */
#include "lookup/TreeStatements.h"

#include "platform/sqldialect/TextLiteral.h"

namespace vta::lookup {

QString familiesTreeStatement() {
    // The subquery orders the candidates by code, descending, and takes the first one, which gives
    // each row its parent.
    return QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
           QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
           QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                          "Len(LTrim(RTrim(b.IdFamilia)))) ") +
           QStringLiteral(
               " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' "
               "ORDER BY IdFamilia");
}

bool readsFamilies(const QString &statement) {
    return statement.contains(QLatin1String("v_ta_familias"), Qt::CaseInsensitive);
}

QString narrowedToDescription(const QString &statement, const QString &text) {
    QString base = statement;
    QString tail;
    // The first occurrence of "order by" is matched without regard to case; when there is none,
    // the base is the whole statement.
    const qsizetype orderBy = statement.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    if (orderBy >= 0) {
        base = statement.left(orderBy);
        tail = statement.mid(orderBy);
    }
    const QString joiner = statement.contains(QLatin1String("where"), Qt::CaseInsensitive)
                               ? QStringLiteral(" and ")
                               : QStringLiteral(" where ");
    // For example "select * from F order by Id" with text "ab" gets " where Descripcion like ",
    // the %ab% literal and then " order by Id".
    return base + joiner + QStringLiteral("Descripcion like ") +
           sql::textLiteral(QLatin1Char('%') + text + QLatin1Char('%')) + QLatin1Char(' ') + tail;
}

} // namespace vta::lookup
