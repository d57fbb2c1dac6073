/*
 * Builds COMMENT ON statements from a CREATE TABLE or ALTER TABLE ... ADD as the program wrote it.
 * There is one statement for the table, holding the last part of its name, and one for each
 * column, holding the name as written, kNoteSeparator, and the declared type with its
 * parenthesised size. declaredNotes finds the verb, the table name and the definitions. columnNote
 * reads each definition and drops constraints and computed columns. Names inside the statements
 * are spelled for the target by running rewriteNames on a copy.
 */
#include "platform/sqldialect/DeclaredNotes.h"

#include "platform/sqldialect/TextLiteral.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// A name (or dotted chain) as the target spells it.
QString targetName(const Tokens &name, const RewriteContext &context) {
    Tokens copy = name;
    // Only the rules and current database are carried over; the other members start empty for this
    // lone name.
    RewriteContext scratch{context.rules, context.currentDatabase, {}, {}, {}};
    rewriteNames(copy, scratch);
    return joinTokens(copy).trimmed();
}

bool isConstraint(const Token &token) {
    return isAnyKeyword(token, {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX", "COLUMN"});
}

// "<table>.<column> IS '<name>\t<type>'" for one column definition; empty for a constraint
// or a computed column.
QString columnNote(const Tokens &column, const QString &table, const RewriteContext &context) {
    qsizetype name = nextSignificant(column, 0);
    // ALTER TABLE ... ADD COLUMN x int puts COLUMN in front of the name, so the name is the token
    // after it.
    if (name >= 0 && column[name].isKeyword(QLatin1StringView("COLUMN")))
        name = nextSignificant(column, name + 1);
    // Table constraints such as PRIMARY KEY (a) or CONSTRAINT pk ... give no note.
    if (name < 0 || !column[name].isName() || isConstraint(column[name]))
        return {};
    const qsizetype type = nextSignificant(column, name + 1);
    // A computed column, c AS (a + b), has AS where the type would stand, so it gets no note.
    if (type < 0 || !column[type].isName() || column[type].isKeyword(QLatin1StringView("AS")))
        return {};
    QString declared = column[type].value();
    const qsizetype open = nextSignificant(column, type + 1);
    // A size or precision is kept with the type: Name nvarchar(50) gives the note text "Name",
    // tab, "nvarchar(50)".
    if (open >= 0 && column[open].kind == TokenKind::OpenParen) {
        const qsizetype close = matchingClose(column, open);
        // With no matching close parenthesis, only the bare type name goes into the note.
        if (close > 0)
            declared += joinTokens(column.mid(open, close - open + 1)).simplified();
    }
    // The qualified column uses the target's spelling, while the note text keeps
    // column[name].value() as written.
    return QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
        .arg(table, targetName(column.mid(name, 1), context),
             textLiteral(column[name].value() + QLatin1Char(kNoteSeparator) + declared));
}

} // namespace

QStringList declaredNotes(const Tokens &original, const RewriteContext &context) {
    const qsizetype verb = nextSignificant(original, 0);
    if (verb < 0 || !isAnyKeyword(original[verb], {"CREATE", "ALTER"}))
        return {};
    const bool create = original[verb].isKeyword(QLatin1StringView("CREATE"));
    const qsizetype tableKeyword = nextSignificant(original, verb + 1);
    if (!isKeywordAt(original, tableKeyword, QLatin1StringView("TABLE")))
        return {};
    const qsizetype nameStart = nextSignificant(original, tableKeyword + 1);
    if (nameStart < 0)
        return {};
    // The chain runs over dots and the token after each dot, so dbo.Orders or [db].dbo.t is taken
    // whole.
    qsizetype nameEnd = nameStart + 1;
    while (nameEnd < original.size() &&
           (original[nameEnd].kind == TokenKind::Dot || original[nameEnd - 1].kind == TokenKind::Dot))
        ++nameEnd;
    const Tokens nameTokens = original.mid(nameStart, nameEnd - nameStart);
    // A chain ending in a dot or a non-name gives no notes at all.
    if (!nameTokens.last().isName())
        return {};
    const QString table = targetName(nameTokens, context);

    QList<Tokens> columns;
    QStringList notes;
    if (create) {
        const qsizetype open = nextSignificant(original, nameEnd);
        if (open < 0 || original[open].kind != TokenKind::OpenParen)
            return {};
        const qsizetype close = matchingClose(original, open);
        if (close < 0)
            return {};
        columns = splitAtCommas(original, open + 1, close);
        // The table note comes first and holds only the last part, e.g. "Orders" for dbo.Orders.
        notes.append(
            QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(table, textLiteral(nameTokens.last().value())));
    } else {
        const qsizetype add = nextSignificant(original, nameEnd);
        if (!isKeywordAt(original, add, QLatin1StringView("ADD")))
            return {};
        // Everything after ADD, to the end, is split at commas: ADD a int, b bit gives two
        // definitions.
        columns = splitAtCommas(original, add + 1, original.size());
    }
    // Column notes follow in declaration order, and definitions that yield an empty note are
    // dropped.
    for (const Tokens &column : columns) {
        const QString note = columnNote(column, table, context);
        if (!note.isEmpty())
            notes.append(note);
    }
    return notes;
}

} // namespace vta::sql
