#include "platform/sqldialect/SqlDialect.h"

#include "platform/sqldialect/BatchSplitter.h"
#include "platform/sqldialect/DialectRules.h"
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/StatementKinds.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// Drops the spaces around a statement; its own text stays as written.
Tokens trimmed(const Tokens &tokens) {
    qsizetype begin = 0;
    qsizetype end = tokens.size();
    while (begin < end && tokens[begin].kind == TokenKind::Space)
        ++begin;
    while (end > begin && tokens[end - 1].kind == TokenKind::Space)
        --end;
    return tokens.mid(begin, end - begin);
}

// Comments go: T-SQL lets /* */ nest and the targets do not. A blank keeps the tokens
// on either side apart.
Tokens withoutComments(const Tokens &tokens) {
    Tokens out;
    out.reserve(tokens.size());
    for (const Token &token : tokens) {
        if (token.kind == TokenKind::Comment)
            out.append(makeToken(TokenKind::Space, token.text.startsWith(QLatin1String("--"))
                                                       ? QStringLiteral("\n")
                                                       : QStringLiteral(" ")));
        else
            out.append(token);
    }
    return out;
}

QString transactionText(StatementKind kind) {
    switch (kind) {
    case StatementKind::BeginTransaction:
        return QStringLiteral("BEGIN");
    case StatementKind::CommitTransaction:
        return QStringLiteral("COMMIT");
    case StatementKind::RollbackTransaction:
        return QStringLiteral("ROLLBACK");
    default:
        return {};
    }
}

void adaptStatement(const StatementTokens &statement, RewriteContext &context, QList<Statement> &out) {
    const StatementKind kind = classifyStatement(statement.tokens);
    if (kind == StatementKind::Ignored) {
        out.append({QString(), kind});
        return;
    }
    if (statement.unterminated) {
        // An open string or comment: the statement goes as written and the engine
        // reports the syntax error; nothing here guesses where it was meant to end.
        out.append({joinTokens(trimmed(statement.tokens)), kind});
        return;
    }
    const QString transaction = transactionText(kind);
    if (!transaction.isEmpty()) {
        out.append({transaction, kind});
        return;
    }
    Tokens tokens = withoutComments(statement.tokens);
    removeTableHints(tokens);
    rewriteNames(tokens, context);
    rewriteLiterals(tokens, context.rules);
    addFromToDelete(tokens);
    rewriteTop(tokens);
    rewriteConcatenation(tokens);
    rewriteFunctions(tokens, context.rules);
    for (const Tokens &definition : rewriteDefinitions(tokens, context.rules)) {
        QString text = joinTokens(trimmed(definition));
        // nothing left (a statement of table hints alone): as written, for the engine to refuse
        if (text.trimmed().isEmpty())
            text = joinTokens(trimmed(statement.tokens));
        out.append({text, kind});
    }
}

const DialectRules &rulesFor(Dialect dialect) {
    return dialect == Dialect::Postgres ? postgresRules() : sqliteRules();
}

} // namespace

AdaptedBatch adaptBatch(const QString &tsql, Dialect dialect, const AdaptOptions &options) {
    AdaptedBatch result;
    if (dialect == Dialect::SqlServer) {
        result.statements.append({tsql, classifyStatement(tokenize(tsql))});
        return result;
    }
    RewriteContext context{rulesFor(dialect), options.currentDatabase, {}};
    for (const StatementTokens &statement : splitBatch(tokenize(tsql)))
        adaptStatement(statement, context, result.statements);
    result.otherDatabases = context.otherDatabases;
    return result;
}

} // namespace vta::sql
