#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The text side of the transactional scripts and the audit: building the batch, the
// INSERT of a pair list, the row limit for Oracle and the suite's display formats.
namespace vta::data {

// One pending column and its value, already written as an SQL literal (or the word
// Null) by SQLValue.
struct CampoValor {
    QString campo;
    QString valor;

    friend bool operator==(const CampoValor &, const CampoValor &) = default;
};
using ListaCampos = QList<CampoValor>;

// The module-level list the save helpers fill and the statement builders empty.
ListaCampos &gCampos();

// Appends "(col1,col2) VALUES (val1,val2)" to `sentencia`; with `borrar` the list is
// emptied afterwards.
void ArmarInsert(QString &sentencia, ListaCampos &campos, bool borrar);

// The statements of a script joined into the batch that runs as one transaction:
// "BEGIN TRANSACTION " CR CR, each non-blank entry after a CR, a final CR. Empty when
// no entry has text, so that nothing is sent.
QString scriptBatch(const QStringList &script);

// AdaptarSQL's rewrite for a given connection string: on Oracle, "LEN" alone becomes
// "LENGTH" and a "top n *" select list becomes "*" with " WHERE ROWNUM <= n" at the end;
// everything else, and every text on another engine, is returned unchanged.
QString adaptarSqlFor(const QString &text, const QString &connectionString);

// The suite's display formats, as the format text and as a moment written with it.
QString FormatoFechaHora(); // "dd/mm/yy hh:mm"
QString FormatoFecha();     // "dd/mm/yy"
QString FormatoHora();      // "hh:mm"
QString formatoFechaHora(const QDateTime &moment);
QString formatoFecha(const QDateTime &moment);
QString formatoHora(const QDateTime &moment);

} // namespace vta::data
