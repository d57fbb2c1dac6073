/*
 * Rewrites data-definition statements for the target. rewriteDefinitions reads the leading
 * keywords and sends CREATE TABLE, CREATE INDEX, CREATE SYNONYM and ALTER TABLE ... ADD to their
 * helpers, and returns any other statement unchanged as a one-item list. For a table, the list
 * inside the parentheses is split at top-level commas. A first pass finds the identity column; a
 * second pass rewrites each column with columnDefinition and each table constraint with
 * tableConstraint, and both read the same ColumnRules. The rebuilt text is tokenized again, and
 * ALTER TABLE ADD can yield one statement per column.
 */
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/SqlDialect.h"
#include "platform/sqldialect/TokenNav.h"

// Table definitions in the target's terms. The declared type stays as written, because
// the engine reads the column's ADO type and size from it; what the target lacks is
// added around it: the case-insensitive collation on text columns, a CHECK for the
// declared size, the identity column as the target makes one. Storage clauses
// (CLUSTERED, ON [PRIMARY], WITH (...) options) have no meaning there and go.
namespace vta::sql {

namespace {

// The declared T-SQL type is compared without regard to case. text and ntext get the collation but
// no length check, because they carry no size.
bool isTextType(const QString &type) {
    static const QStringList types = {QStringLiteral("char"),  QStringLiteral("varchar"),
                                      QStringLiteral("nchar"), QStringLiteral("nvarchar"),
                                      QStringLiteral("text"),  QStringLiteral("ntext")};
    return types.contains(type.toLower());
}

bool isSizedTextType(const QString &type) {
    static const QStringList types = {QStringLiteral("char"), QStringLiteral("varchar"),
                                      QStringLiteral("nchar"), QStringLiteral("nvarchar")};
    return types.contains(type.toLower());
}

// An element of a table's list that starts with one of these words is a table-level constraint;
// every other element is read as a column.
bool isTableConstraint(const Token &token) {
    return isAnyKeyword(token, {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"});
}

QString joinPieces(const QList<QString> &pieces) {
    return pieces.join(QLatin1Char(','));
}

// Removes the storage words and clauses SQL Server keeps with keys and indexes.
void removeStorageClauses(Tokens &tokens) {
    // a removal may also take the blank before it: the next index is kept in range
    for (qsizetype i = tokens.size() - 1; i >= 0; i = qMin(i, tokens.size()) - 1) {
        // The walk runs backwards, so a removal never shifts tokens that are still to be visited.
        const Token &token = tokens[i];
        if (isAnyKeyword(token, {"CLUSTERED", "NONCLUSTERED", "ROWGUIDCOL", "SPARSE"})) {
            removeRange(tokens, i, i + 1);
        } else if (token.isKeyword(QLatin1StringView("NOT")) &&
                   isKeywordAt(tokens, nextSignificant(tokens, i + 1), QLatin1StringView("FOR"))) {
            // NOT is removed only when FOR REPLICATION follows it; any other NOT, such as NOT
            // NULL, stays.
            const qsizetype replication = nextSignificant(tokens, nextSignificant(tokens, i + 1) + 1);
            if (isKeywordAt(tokens, replication, QLatin1StringView("REPLICATION")))
                removeRange(tokens, i, replication + 1);
        } else if (token.isKeyword(QLatin1StringView("ON"))) {
            // ON [PRIMARY] (a filegroup), never ON DELETE / ON UPDATE of a reference
            const qsizetype group = nextSignificant(tokens, i + 1);
            // "ON [PRIMARY]" goes, but "ON DELETE CASCADE" stays because DELETE and UPDATE are
            // excluded.
            if (group >= 0 && tokens[group].isName() && !isAnyKeyword(tokens[group], {"DELETE", "UPDATE"}))
                removeRange(tokens, i, group + 1);
        } else if (isAnyKeyword(token, {"WITH", "INCLUDE"})) {
            const qsizetype open = nextSignificant(tokens, i + 1);
            // WITH or INCLUDE goes only together with a parenthesised list that has a matching
            // close; a WITH without one stays as written.
            if (open >= 0 && tokens[open].kind == TokenKind::OpenParen) {
                const qsizetype close = matchingClose(tokens, open);
                if (close > 0)
                    removeRange(tokens, i, close + 1);
            }
        }
    }
}

// Holds a reference to the dialect rules, so it lives only as long as one table's rewrite.
// alterTableAdd leaves identityColumn empty, which turns off the primary-key changes there.
struct ColumnRules {
    const DialectRules &rules;
    QString identityColumn; // lower case; empty when the table has none
};

// Any IDENTITY word in the element counts, wherever it stands.
bool isIdentityColumn(const Tokens &column) {
    for (const Token &token : column) {
        if (token.isKeyword(QLatin1StringView("IDENTITY")))
            return true;
    }
    return false;
}

QString columnName(const Tokens &column) {
    const qsizetype name = nextSignificant(column, 0);
    // The unwrapped name is returned: "[Order Id] int" gives "Order Id".
    return name < 0 ? QString() : column[name].value();
}

QString columnDefinition(const Tokens &column, const ColumnRules &table) {
    const DialectRules &rules = table.rules;
    const qsizetype nameIndex = nextSignificant(column, 0);
    const qsizetype typeIndex = nextSignificant(column, nameIndex + 1);
    if (typeIndex < 0 || !column[typeIndex].isName())
        return joinTokens(column); // a computed column (name AS expression) or something unknown
    const QString name = column[nameIndex].value();
    const QString type = column[typeIndex].value();
    QString targetType = type;
    // The loop does not stop at the first match, so if the list names a type twice, the last entry
    // wins.
    for (const auto &[tsqlType, renamed] : rules.renamedTypes) {
        if (type.compare(tsqlType, Qt::CaseInsensitive) == 0)
            targetType = renamed;
    }
    qsizetype restBegin = typeIndex + 1;
    QString typeArguments;
    QString size;
    const qsizetype open = nextSignificant(column, typeIndex + 1);
    if (open >= 0 && column[open].kind == TokenKind::OpenParen) {
        const qsizetype close = matchingClose(column, open);
        if (close > 0) {
            typeArguments = joinTokens(column.mid(open, close - open + 1));
            const qsizetype first = nextSignificant(column, open + 1);
            // A size is recorded only when the first argument is a number. varchar(max) therefore
            // gets no length check.
            if (first >= 0 && column[first].kind == TokenKind::Number)
                size = column[first].text;
            restBegin = close + 1;
        }
    }

    // `rest` holds everything after the type and its arguments. Any blank between the type and its
    // '(' is dropped, because typeArguments is appended directly to the type.
    Tokens rest = column.mid(restBegin);
    // This must be read before the loop below, because the loop deletes the IDENTITY words.
    const bool identity = isIdentityColumn(rest);
    bool hasCollation = false;
    for (qsizetype i = rest.size() - 1; i >= 0; i = qMin(i, rest.size()) - 1) {
        const Token &token = rest[i];
        if (token.isKeyword(QLatin1StringView("COLLATE"))) {
            hasCollation = true;
        } else if (token.isKeyword(QLatin1StringView("IDENTITY"))) {
            qsizetype end = i + 1;
            const qsizetype seed = nextSignificant(rest, i + 1);
            if (seed >= 0 && rest[seed].kind == TokenKind::OpenParen && matchingClose(rest, seed) > 0)
                end = matchingClose(rest, seed) + 1;
            removeRange(rest, i, end);
        } else if (token.isKeyword(QLatin1StringView("PRIMARY")) && !table.identityColumn.isEmpty() &&
                   rules.identityIsPrimaryKey) {
            const qsizetype key = nextSignificant(rest, i + 1);
            if (identity)
                removeRange(rest, i, key + 1); // the identity column is the key already
            else {
                rest[i] = wordToken(QStringLiteral("UNIQUE"));
                removeRange(rest, i + 1, key + 1);
            }
        } else if (token.isKeyword(QLatin1StringView("DEFAULT"))) {
            // a function call as default must be parenthesised: DEFAULT (getdate())
            const qsizetype value = nextSignificant(rest, i + 1);
            // "DEFAULT getdate()" becomes "DEFAULT (getdate())". The ')' is inserted first so that
            // the index `value` still points at the name when the '(' goes in before it.
            const qsizetype open = nextSignificant(rest, value + 1);
            if (value >= 0 && rest[value].isName() && open >= 0 && rest[open].kind == TokenKind::OpenParen) {
                const qsizetype close = matchingClose(rest, open);
                if (close > 0) {
                    rest.insert(close + 1, makeToken(TokenKind::CloseParen, QStringLiteral(")")));
                    rest.insert(value, makeToken(TokenKind::OpenParen, QStringLiteral("(")));
                }
            }
        }
    }
    // Column-level storage words, such as ROWGUIDCOL or NOT FOR REPLICATION, go at this point.
    removeStorageClauses(rest);

    // Leading blanks, the name and the gap before the type are copied as written.
    QString text = joinTokens(column.mid(0, typeIndex));
    if (identity) {
        // When the rules name an identity type, it replaces the declared type and its arguments.
        // An identity column gets no collation and no length check.
        text += rules.identityType.isEmpty() ? targetType + typeArguments : rules.identityType;
        text += QLatin1Char(' ') + rules.identityConstraint;
        return text + joinTokens(rest);
    }
    // a renamed type keeps the size only where it still takes one: nvarchar(20) -> varchar(20)
    if (targetType != type && !isSizedTextType(targetType))
        typeArguments.clear();
    text += targetType + typeArguments;
    // The test looks at the declared type, not the renamed one. A COLLATE already written in the
    // column is kept instead of adding the target's.
    if (isTextType(type) && !rules.textCollation.isEmpty() && !hasCollation)
        text += QStringLiteral(" COLLATE ") + rules.textCollation;
    if (rules.lengthChecks && isSizedTextType(type) && !size.isEmpty()) {
        // The constraint name is the prefix plus the column name, so the engine can map a failed
        // check to the truncation error. nvarchar(20) gets CHECK (length(name) <= 20).
        text += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                    .arg(rules.quoteName(QString::fromLatin1(kLengthCheckPrefix) + name),
                         rules.quoteName(name), size);
    }
    return text + joinTokens(rest);
}

// A table's PRIMARY KEY (...) constraint: its column names, lower case.
QStringList keyColumns(const Tokens &constraint) {
    // Only the first KEY is used. If it is not followed by '(', the result is empty; if the list
    // is unmatched, it runs to the end of the constraint.
    QStringList columns;
    for (qsizetype i = 0; i < constraint.size(); ++i) {
        if (!constraint[i].isKeyword(QLatin1StringView("KEY")))
            continue;
        const qsizetype open = nextSignificant(constraint, i + 1);
        if (open < 0 || constraint[open].kind != TokenKind::OpenParen)
            break;
        const qsizetype close = matchingClose(constraint, open);
        for (const Tokens &piece : splitAtCommas(constraint, open + 1, close < 0 ? constraint.size() : close))
            columns.append(columnName(piece).toLower());
        break;
    }
    return columns;
}

// Returns an empty text when the constraint is to be dropped.
QString tableConstraint(Tokens constraint, const ColumnRules &table) {
    removeStorageClauses(constraint);
    // PRIMARY KEY (a ASC): the order is an index matter, and PostgreSQL refuses it in a key
    for (qsizetype i = constraint.size() - 1; i >= 0; i = qMin(i, constraint.size()) - 1) {
        if (isAnyKeyword(constraint[i], {"ASC", "DESC"}))
            removeRange(constraint, i, i + 1);
    }
    if (!table.identityColumn.isEmpty() && table.rules.identityIsPrimaryKey) {
        for (qsizetype i = 0; i < constraint.size(); ++i) {
            if (!constraint[i].isKeyword(QLatin1StringView("PRIMARY")))
                continue;
            // A key made of the identity column alone is dropped, and createTable skips the empty
            // piece. A composite key becomes UNIQUE, and any CONSTRAINT name before it stays.
            if (keyColumns(constraint) == QStringList{table.identityColumn})
                return {};
            const qsizetype key = nextSignificant(constraint, i + 1);
            constraint[i] = wordToken(QStringLiteral("UNIQUE"));
            removeRange(constraint, i + 1, key + 1);
            break;
        }
    }
    return joinTokens(constraint);
}

Tokens createTable(const Tokens &tokens, qsizetype tableKeyword, const DialectRules &rules) {
    qsizetype open = tableKeyword + 1;
    while (open < tokens.size() && tokens[open].kind != TokenKind::OpenParen)
        ++open;
    const qsizetype close = open < tokens.size() ? matchingClose(tokens, open) : -1;
    if (close < 0)
        return tokens;
    const QList<Tokens> elements = splitAtCommas(tokens, open + 1, close);
    ColumnRules table{rules, {}};
    // The identity column is found first because a column with its own PRIMARY KEY may come before
    // it in the list.
    for (const Tokens &element : elements) {
        const qsizetype first = nextSignificant(element, 0);
        if (first >= 0 && !isTableConstraint(element[first]) && isIdentityColumn(element))
            table.identityColumn = columnName(element).toLower();
    }
    QList<QString> pieces;
    for (const Tokens &element : elements) {
        const qsizetype first = nextSignificant(element, 0);
        if (first < 0)
            continue;
        const QString piece = isTableConstraint(element[first]) ? tableConstraint(element, table)
                                                                : columnDefinition(element, table);
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    // what follows the list (ON [PRIMARY], TEXTIMAGE_ON, WITH options) is storage only
    return tokenize(joinTokens(tokens.mid(0, open + 1)) + joinPieces(pieces) + QLatin1Char(')'));
}

QList<Tokens> alterTableAdd(const Tokens &tokens, qsizetype add, const DialectRules &rules) {
    const qsizetype first = nextSignificant(tokens, add + 1);
    // ADD CONSTRAINT, ADD PRIMARY KEY and ADD COLUMN are returned unchanged.
    if (first < 0 || isTableConstraint(tokens[first]) || tokens[first].isKeyword(QLatin1StringView("COLUMN")))
        return {tokens};
    const QString head =
        joinTokens(tokens.mid(0, add + 1)) + (rules.addColumnKeyword ? QStringLiteral(" COLUMN") : QString());
    const ColumnRules table{rules, {}};
    QList<Tokens> statements;
    // "ALTER TABLE t ADD a int, b varchar(5)" gives two statements, one "... ADD a int" and one
    // "... ADD b varchar(5) ...", each with its column rewritten by columnDefinition.
    for (const Tokens &column : splitAtCommas(tokens, add + 1, tokens.size()))
        statements.append(tokenize(head + QLatin1Char(' ') + columnDefinition(column, table).trimmed()));
    return statements;
}

Tokens createIndex(Tokens tokens, qsizetype indexKeyword) {
    // CLUSTERED and NONCLUSTERED are removed anywhere from the start up to INDEX; walking down
    // keeps the earlier indices valid.
    for (qsizetype i = indexKeyword; i >= 0; --i) {
        if (isAnyKeyword(tokens[i], {"CLUSTERED", "NONCLUSTERED"}))
            removeRange(tokens, i, i + 1);
    }
    qsizetype open = indexKeyword;
    while (open < tokens.size() && tokens[open].kind != TokenKind::OpenParen)
        ++open;
    const qsizetype close = open < tokens.size() ? matchingClose(tokens, open) : -1;
    if (close < 0)
        return tokens;
    // Only the part after the column list loses storage clauses, such as WITH (...), INCLUDE (...)
    // or ON [PRIMARY]. The column list itself stays untouched.
    Tokens tail = tokens.mid(close + 1);
    removeStorageClauses(tail);
    return tokens.mid(0, close + 1) + tail;
}

// CREATE SYNONYM s FOR t: a view over the table, the nearest the targets have.
Tokens createSynonym(const Tokens &tokens, qsizetype synonymKeyword) {
    // "CREATE SYNONYM s FOR dbo.t" becomes "CREATE VIEW s AS SELECT * FROM dbo.t". When FOR does
    // not come right after the name, the statement stays as it is.
    const qsizetype name = nextSignificant(tokens, synonymKeyword + 1);
    const qsizetype forKeyword = nextSignificant(tokens, name + 1);
    if (name < 0 || !isKeywordAt(tokens, forKeyword, QLatin1StringView("FOR")))
        return tokens;
    const QString target = joinTokens(tokens.mid(forKeyword + 1)).trimmed();
    return tokenize(QStringLiteral("CREATE VIEW ") +
                    joinTokens(tokens.mid(name, forKeyword - name)).trimmed() +
                    QStringLiteral(" AS SELECT * FROM ") + target);
}

} // namespace

QList<Tokens> rewriteDefinitions(const Tokens &tokens, const DialectRules &rules) {
    const qsizetype first = nextSignificant(tokens, 0);
    if (first < 0)
        return {tokens};
    if (tokens[first].isKeyword(QLatin1StringView("CREATE"))) {
        qsizetype what = nextSignificant(tokens, first + 1);
        // CREATE UNIQUE CLUSTERED INDEX reaches INDEX here. UNIQUE is kept; createIndex removes
        // CLUSTERED.
        while (what >= 0 && isAnyKeyword(tokens[what], {"UNIQUE", "CLUSTERED", "NONCLUSTERED"}))
            what = nextSignificant(tokens, what + 1);
        if (isKeywordAt(tokens, what, QLatin1StringView("TABLE")))
            return {createTable(tokens, what, rules)};
        if (isKeywordAt(tokens, what, QLatin1StringView("INDEX")))
            return {createIndex(tokens, what)};
        if (isKeywordAt(tokens, what, QLatin1StringView("SYNONYM")))
            return {createSynonym(tokens, what)};
        return {tokens};
    }
    if (tokens[first].isKeyword(QLatin1StringView("ALTER")) &&
        isKeywordAt(tokens, nextSignificant(tokens, first + 1), QLatin1StringView("TABLE"))) {
        // This starts just after the first part of the table name and moves over dots and the
        // parts that follow them. For "dbo.t ADD" it steps over '.' and 't' and stops at the blank
        // before ADD.
        qsizetype afterName = nextSignificant(tokens, nextSignificant(tokens, first + 1) + 1) + 1;
        while (afterName > 0 && afterName < tokens.size() &&
               (tokens[afterName].kind == TokenKind::Dot || tokens[afterName - 1].kind == TokenKind::Dot))
            ++afterName;
        const qsizetype add = nextSignificant(tokens, afterName);
        // ALTER TABLE t WITH CHECK ADD ... stays as it is
        if (isKeywordAt(tokens, add, QLatin1StringView("ADD")))
            return alterTableAdd(tokens, add, rules);
    }
    return {tokens};
}

} // namespace vta::sql
