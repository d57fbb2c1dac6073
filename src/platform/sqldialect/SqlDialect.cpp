#include "platform/sqldialect/SqlDialect.h"

#include "platform/sqldialect/BatchSplitter.h"
#include "platform/sqldialect/DeclaredNotes.h"
#include "platform/sqldialect/DialectRules.h"
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/StatementKinds.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// The statement's text without the blanks around it; its own text stays as written.
QString trimmedText(const Tokens &tokens) {
    qsizetype begin = 0;
    qsizetype end = tokens.size();
    while (begin < end && tokens[begin].kind == TokenKind::Space)
        ++begin;
    while (end > begin && tokens[end - 1].kind == TokenKind::Space)
        --end;
    return joinTokens(tokens, begin, end);
}

// Comments go: T-SQL lets /* */ nest and the targets do not. A blank keeps the tokens
// on either side apart.
void dropComments(Tokens &tokens) {
    for (Token &token : tokens) {
        if (token.kind == TokenKind::Comment)
            token =
                makeToken(TokenKind::Space, token.text.startsWith(QLatin1String("--")) ? QStringLiteral("\n")
                                                                                       : QStringLiteral(" "));
    }
}

// What a statement holds, read once, so that a rewrite with nothing to do is not run:
// most statements the program sends need two or three of them.
struct Contents {
    bool comments = false;
    bool parentheses = false;
    bool names = false; // [x], "x", dotted or #names
    bool strings = false;
    bool plus = false;
    bool top = false;
    bool remove = false;   // DELETE
    bool specials = false; // @@IDENTITY, COLLATE

    explicit Contents(const Tokens &tokens) {
        for (const Token &token : tokens) {
            switch (token.kind) {
            case TokenKind::Comment:
                comments = true;
                break;
            case TokenKind::OpenParen:
                parentheses = true;
                break;
            case TokenKind::BracketName:
            case TokenKind::QuotedName:
            case TokenKind::Dot:
                names = true;
                break;
            case TokenKind::String:
                strings = true;
                break;
            case TokenKind::Operator:
                plus = plus || token.text == QLatin1String("+");
                break;
            case TokenKind::Variable:
                specials = true;
                break;
            case TokenKind::Word:
                names = names || token.text.contains(u'#') || token.text.contains(u'$') ||
                        token.text.contains(u'@');
                top = top || token.isKeyword(QLatin1StringView("TOP"));
                remove = remove || token.isKeyword(QLatin1StringView("DELETE"));
                specials = specials || token.isKeyword(QLatin1StringView("COLLATE"));
                break;
            default:
                break;
            }
        }
    }
};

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
        out.append({trimmedText(statement.tokens), kind});
        return;
    }
    const QString transaction = transactionText(kind);
    if (!transaction.isEmpty()) {
        out.append({transaction, kind});
        return;
    }
    Tokens tokens = statement.tokens;
    const Contents contents(tokens);
    if (contents.comments)
        dropComments(tokens);
    if (contents.parentheses)
        removeTableHints(tokens);
    if (contents.names)
        rewriteNames(tokens, context);
    if (context.rules.isoDateLiterals)
        rewriteDateLiterals(tokens, context);
    if (contents.strings)
        rewriteLiterals(tokens);
    if (contents.remove)
        addFromToDelete(tokens);
    if (contents.top)
        rewriteTop(tokens);
    if (contents.plus)
        rewriteConcatenation(tokens);
    if (contents.parentheses || contents.specials)
        rewriteFunctions(tokens, context.rules);
    rewriteComparisons(tokens, context.rules);
    rewriteLike(tokens, context.rules);
    rewriteRecursiveWith(tokens, context.rules);
    for (const Tokens &definition : rewriteDefinitions(tokens, context.rules)) {
        QString text = trimmedText(definition);
        // nothing left (a statement of table hints alone): as written, for the engine to refuse
        if (text.trimmed().isEmpty())
            text = trimmedText(statement.tokens);
        out.append({text, kind});
    }
    if (context.rules.declaredNotes) {
        for (const QString &note : declaredNotes(statement.tokens, context))
            out.append({note, StatementKind::Other, true});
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
    RewriteContext context{rulesFor(dialect), options.currentDatabase, {}, options.tableColumns, {}};
    for (const StatementTokens &statement : splitBatch(tokenize(tsql)))
        adaptStatement(statement, context, result.statements);
    result.otherDatabases = context.otherDatabases;
    return result;
}

} // namespace vta::sql
