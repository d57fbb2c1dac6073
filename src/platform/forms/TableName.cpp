/*
 * Builds the bracket-quoted form of a possibly dotted table name: nameParts splits the trimmed
 * name into unquoted parts, then quotedTableName brackets each part again and doubles any ']' in
 * it, so no part can close its identifier early.
 */
#include "platform/forms/TableName.h"

#include <QStringList>

namespace vta::forms {

namespace {

// Splits at the dots that are outside brackets, and unquotes bracketed parts.
QStringList nameParts(const QString &table) {
    QStringList parts;
    QString part;
    bool inBrackets = false;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QChar c = table[i];
        if (inBrackets) {
            // Inside brackets a doubled ']]' stands for one literal ']' and a single ']' closes
            // the bracket; for example '[a]]b]' yields the part 'a]b', which is quoted back as
            // '[a]]]b]'.
            if (c == u']' && i + 1 < table.size() && table[i + 1] == u']') {
                part += c;
                ++i;
            } else if (c == u']') {
                inBrackets = false;
            } else {
                part += c;
            }
        } else if (c == u'[' && part.trimmed().isEmpty()) {
            part.clear();
            inBrackets = true;
        } else if (c == u'.') {
            parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty; text of a bracket never closed is kept untrimmed.
    parts << (inBrackets ? part : part.trimmed());
    return parts;
}

} // namespace

QString quotedTableName(const QString &table) {
    QStringList quoted;
    for (const QString &part : nameParts(table.trimmed()))
        quoted << QLatin1Char('[') + QString(part).replace(QLatin1String("]"), QLatin1String("]]")) +
                      QLatin1Char(']');
    return quoted.join(QLatin1Char('.'));
}

} // namespace vta::forms
