#include "data/Synonyms.h"

#include "data/AsciiWords.h"
#include "data/OutsideLiterals.h"

#include "platform/support/TextFunctions.h"

#include <QList>
#include <QPair>

namespace vta::data {

namespace {

constexpr QLatin1StringView kAdminMarker("@Admin_");

bool containsWord(const QString &sql, const char *word) {
    return containsAsciiWord(sql, QLatin1StringView(word));
}

QString replaceText(const QString &text, const QString &find, const QString &replacement) {
    return support::replaceAll(text, find, replacement, Qt::CaseInsensitive);
}

// A shared table is named through its synonym where the name follows a blank or "(" and
// is followed by a blank, or where it is followed by "." after a blank, "(" or ",".
QString toSynonym(QString text, const QString &table, const QString &synonym) {
    static const QList<QPair<QString, QString>> kContexts = {
        {QStringLiteral(" "), QStringLiteral(" ")}, {QStringLiteral("("), QStringLiteral(" ")},
        {QStringLiteral(" "), QStringLiteral(".")}, {QStringLiteral("("), QStringLiteral(".")},
        {QStringLiteral(","), QStringLiteral(".")},
    };
    for (const auto &[before, after] : kContexts)
        text = replaceText(text, before + table + after, before + synonym + after);
    return text;
}

QString sharedTablesToSynonyms(QString text) {
    text = toSynonym(text, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"));
    text = replaceText(text, QStringLiteral("{MA_CUENTAS."), QStringLiteral("{SS_MA_CUENTAS."));
    // A reference marked explicitly stays on the company's own table.
    text = replaceText(text, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));

    for (const char *table :
         {"V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS", "AC_CUENTASDIARIO"})
        text = toSynonym(text, QLatin1String(table), QStringLiteral("SS_") + QLatin1String(table));
    text = toSynonym(text, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"),
                     QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"));

    return replaceText(text, QString(kAdminMarker), {});
}

QString withoutMarkers(const QString &text) {
    return replaceText(text, QString(kAdminMarker), {});
}

// Every name the synonym rewrite looks for (the longer ones contain these). A text that
// holds none of them anywhere comes out of the rewrite unchanged, so it is not even
// split around its literals: nearly every statement the program sends is such a text.
bool mayNeedSynonyms(const QString &sql) {
    for (const char *name : {"@Admin_", "MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS",
                             "V_TA_CAJAS", "AC_CUENTASDIARIO"}) {
        if (containsWord(sql, name))
            return true;
    }
    return false;
}

} // namespace

QString removeAdminMarkers(const QString &sql) {
    if (!containsAsciiWord(sql, kAdminMarker))
        return sql; // nothing to remove: spare the split around literals
    return rewriteOutsideLiterals(sql, withoutMarkers);
}

QString synonymsFor(const QString &sql, bool esAdmin, bool confidencialidad) {
    if (esAdmin)
        return removeAdminMarkers(sql);
    if (containsWord(sql, "MV_ASIENTOS") && !confidencialidad)
        return removeAdminMarkers(sql);
    if (!mayNeedSynonyms(sql))
        return sql;
    return rewriteOutsideLiterals(sql, sharedTablesToSynonyms);
}

QString rewriteForExecution(const QString &sql, bool esAdmin, bool confidencialidad) {
    if (!(containsWord(sql, "CREATE") && containsWord(sql, "DROP")))
        return removeAdminMarkers(sql);
    const bool marked = containsWord(sql, "@ADMIN_");
    if (!containsWord(sql, "DELETE"))
        return marked ? removeAdminMarkers(sql) : synonymsFor(sql, esAdmin, confidencialidad);
    return marked ? removeAdminMarkers(sql) : sql;
}

} // namespace vta::data
