#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// One dotted name as written: its parts (an empty part for the omitted owner of
// db..table) and the tokens it spans.
struct NameChain {
    QList<const Token *> parts; // nullptr for an empty part
    qsizetype end = 0;          // index after the last token
};

NameChain readChain(const Tokens &tokens, qsizetype start) {
    NameChain chain;
    chain.parts.append(&tokens[start]);
    qsizetype i = start + 1;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Dot) {
        qsizetype next = i + 1;
        while (next < tokens.size() && tokens[next].kind == TokenKind::Dot) {
            chain.parts.append(nullptr); // db..table
            ++next;
        }
        if (next >= tokens.size() || !tokens[next].isName())
            break; // "t.*" or a dangling dot: the chain ends before it
        chain.parts.append(&tokens[next]);
        i = next + 1;
    }
    chain.end = i;
    while (!chain.parts.isEmpty() && chain.parts.last() == nullptr)
        chain.parts.removeLast();
    return chain;
}

bool isOwner(const Token *part) {
    return part == nullptr || part->value().compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0;
}

// Characters SQL Server allows in a plain name that the targets read otherwise
// (#temp, names with $ or @).
bool needsQuoting(const Token &token) {
    return token.kind == TokenKind::Word &&
           (token.text.contains(u'#') || token.text.contains(u'$') || token.text.contains(u'@'));
}

Token targetName(const Token &part, const DialectRules &rules) {
    if (part.kind == TokenKind::Word && !needsQuoting(part))
        return part;
    return makeToken(TokenKind::QuotedName, rules.quoteName(part.value()));
}

} // namespace

void rewriteNames(Tokens &tokens, RewriteContext &context) {
    Tokens out;
    out.reserve(tokens.size());
    qsizetype i = 0;
    while (i < tokens.size()) {
        const Token &token = tokens[i];
        const bool afterDot = i > 0 && tokens[i - 1].kind == TokenKind::Dot;
        if (!token.isName() || afterDot) {
            out.append(token);
            ++i;
            continue;
        }
        const NameChain chain = readChain(tokens, i);
        QList<const Token *> parts = chain.parts;
        QString database;
        // db.dbo.table[.column] and db..table; dbo.table[.column] has no database
        if (parts.size() >= 3 && parts[0] && !isOwner(parts[0]) && isOwner(parts[1])) {
            database = parts[0]->value();
            parts.remove(0, 2);
        } else if (parts.size() >= 2 && isOwner(parts[0])) {
            parts.removeFirst();
        }
        if (!database.isEmpty() && database.compare(context.currentDatabase, Qt::CaseInsensitive) != 0) {
            const QString lower = database.toLower();
            if (!context.otherDatabases.contains(lower))
                context.otherDatabases.append(lower);
            out.append(makeToken(TokenKind::QuotedName, context.rules.databaseQualifier(database)));
            out.append(makeToken(TokenKind::Dot, QStringLiteral(".")));
        }
        for (qsizetype p = 0; p < parts.size(); ++p) {
            if (p > 0)
                out.append(makeToken(TokenKind::Dot, QStringLiteral(".")));
            if (parts[p]) // an empty part left (a..b.c, no database form) stays empty
                out.append(targetName(*parts[p], context.rules));
        }
        i = chain.end;
    }
    tokens = out;
}

} // namespace vta::sql
