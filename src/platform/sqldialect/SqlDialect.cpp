#include "platform/sqldialect/SqlDialect.h"

#include "platform/sqldialect/BatchSplitter.h"
#include "platform/sqldialect/StatementKinds.h"

namespace vta::sql {

namespace {

// Drops the spaces and comments around a statement; a statement's own text stays as written.
Tokens trimmed(const Tokens &tokens) {
    qsizetype begin = 0;
    qsizetype end = tokens.size();
    while (begin < end && !tokens[begin].isSignificant() && !tokens[begin].unterminated)
        ++begin;
    while (end > begin && !tokens[end - 1].isSignificant() && !tokens[end - 1].unterminated)
        --end;
    return tokens.mid(begin, end - begin);
}

} // namespace

AdaptedBatch adaptBatch(const QString &tsql, Dialect dialect, const AdaptOptions &options) {
    Q_UNUSED(options);
    AdaptedBatch result;
    if (dialect == Dialect::SqlServer) {
        result.statements.append({tsql, classifyStatement(tokenize(tsql))});
        return result;
    }
    for (const StatementTokens &statement : splitBatch(tokenize(tsql))) {
        const StatementKind kind = classifyStatement(statement.tokens);
        Statement adapted;
        adapted.kind = kind;
        if (kind != StatementKind::Ignored)
            adapted.text = joinTokens(trimmed(statement.tokens));
        result.statements.append(adapted);
    }
    return result;
}

} // namespace vta::sql
