/*
 * Builds statement text: the INSERT column and value lists from a pair list, the transactional
 * batch, a TOP rewrite for Oracle, and the display formats. gCampos is a single function-local
 * list that lives for the whole program.
 */
#include "data/ScriptText.h"

#include "data/OracleDialect.h"

#include "platform/support/TextFunctions.h"

namespace vta::data {

ListaCampos &gCampos() {
    static ListaCampos campos;
    return campos;
}

// For example, pairs A='x' and B=2 append "(A,B) VALUES ('x',2)", with the columns and values in
// list order.
void ArmarInsert(QString &sentencia, ListaCampos &campos, bool borrar) {
    QStringList columns;
    QStringList values;
    for (const CampoValor &pair : campos) {
        columns.append(pair.campo);
        values.append(pair.valor);
    }
    sentencia += QLatin1Char('(') + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                 values.join(QLatin1Char(',')) + QLatin1Char(')');
    if (borrar)
        campos.clear();
}

QString scriptBatch(const QStringList &script) {
    const QChar cr(13);
    QString joined;
    for (const QString &entry : script) {
        if (!entry.trimmed().isEmpty())
            joined += cr + entry;
    }
    if (joined.isEmpty())
        return {};
    // For example, ["x", "  ", "y"] gives "BEGIN TRANSACTION " then CR CR CR x CR y CR; blank
    // entries add nothing.
    return QStringLiteral("BEGIN TRANSACTION ") + cr + cr + joined + cr;
}

QString adaptarSqlFor(const QString &text, const QString &connectionString) {
    if (!isOracleConnection(connectionString))
        return text;
    if (support::wordCount(text) < 2)
        return text.toUpper() == QLatin1String("LEN") ? QStringLiteral("LENGTH") : text;
    const qsizetype top = text.indexOf(QLatin1String("top "), 0, Qt::CaseInsensitive);
    if (top < 0)
        return text;
    // Tracing "select top 5 * from T": top is 7, and the search from 10 finds * at 13. rows is " 5
    // ", and the result is "select  *  from T WHERE ROWNUM <= 5 ".
    const qsizetype star = text.indexOf(QLatin1Char('*'), top + 3);
    if (star < 0) // no select list to put the count in: leave the statement as written
        return text;
    const QString head = text.left(top);
    const QString rows = text.mid(top + 3, star - top - 3);
    const QString tail = text.mid(star + 1);
    return head + QStringLiteral(" * ") + tail + QStringLiteral(" WHERE ROWNUM <= ") + rows;
}

QString FormatoFechaHora() {
    return QStringLiteral("dd/mm/yy hh:mm");
}

QString FormatoFecha() {
    return QStringLiteral("dd/mm/yy");
}

QString FormatoHora() {
    return QStringLiteral("hh:mm");
}

// Qt reads mm as minutes and MM as month, so the moment is written with MM and HH rather than with
// the suite's format text.
QString formatoFechaHora(const QDateTime &moment) {
    return moment.toString(QStringLiteral("dd/MM/yy HH:mm"));
}

QString formatoFecha(const QDateTime &moment) {
    return moment.toString(QStringLiteral("dd/MM/yy"));
}

QString formatoHora(const QDateTime &moment) {
    return moment.toString(QStringLiteral("HH:mm"));
}

} // namespace vta::data
