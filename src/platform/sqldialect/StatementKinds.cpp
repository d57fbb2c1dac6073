#include "platform/sqldialect/StatementKinds.h"

#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// SET options that only tune a SQL Server session; the other engines have no use for them.
bool isSessionOption(const Token &option) {
    return isAnyKeyword(option,
                        {"NOCOUNT", "ANSI_NULLS", "QUOTED_IDENTIFIER", "DATEFORMAT", "ANSI_PADDING",
                         "ANSI_WARNINGS", "ARITHABORT", "CONCAT_NULL_YIELDS_NULL", "NUMERIC_ROUNDABORT",
                         "XACT_ABORT", "LANGUAGE", "DATEFIRST", "LOCK_TIMEOUT", "ANSI_NULL_DFLT_ON",
                         "ANSI_DEFAULTS", "IDENTITY_INSERT", "TRANSACTION", "DEADLOCK_PRIORITY"});
}

} // namespace

StatementKind classifyStatement(const Tokens &tokens) {
    qsizetype i = nextSignificant(tokens, 0);
    // A query may be written in parentheses: (SELECT ...) UNION (SELECT ...)
    while (i >= 0 && tokens[i].kind == TokenKind::OpenParen)
        i = nextSignificant(tokens, i + 1);
    if (i < 0)
        return StatementKind::Ignored;
    const Token &first = tokens[i];
    const qsizetype secondIndex = nextSignificant(tokens, i + 1);
    const Token *second = secondIndex >= 0 ? &tokens[secondIndex] : nullptr;

    if (first.isKeyword(QLatin1StringView("SELECT"))) {
        // SELECT ... INTO makes a table; it returns no rows
        for (qsizetype j = i + 1; j < tokens.size(); ++j) {
            if (tokens[j].isKeyword(QLatin1StringView("INTO")))
                return StatementKind::Other;
            if (tokens[j].isKeyword(QLatin1StringView("FROM")))
                break;
        }
        return StatementKind::Query;
    }
    if (first.isKeyword(QLatin1StringView("WITH"))) {
        // WITH c AS (...) SELECT / INSERT / UPDATE / DELETE: the first verb at the top level decides
        int depth = 0;
        for (qsizetype j = i + 1; j < tokens.size(); ++j) {
            const Token &t = tokens[j];
            if (t.kind == TokenKind::OpenParen)
                ++depth;
            else if (t.kind == TokenKind::CloseParen)
                --depth;
            else if (depth == 0 && t.isKeyword(QLatin1StringView("SELECT")))
                return StatementKind::Query;
            else if (depth == 0 && isAnyKeyword(t, {"INSERT", "UPDATE", "DELETE"}))
                return StatementKind::Other;
        }
        return StatementKind::Other;
    }
    if (first.isKeyword(QLatin1StringView("BEGIN")) && second &&
        isAnyKeyword(*second, {"TRAN", "TRANSACTION"}))
        return StatementKind::BeginTransaction;
    if (first.isKeyword(QLatin1StringView("COMMIT")))
        return StatementKind::CommitTransaction;
    if (first.isKeyword(QLatin1StringView("ROLLBACK")))
        return StatementKind::RollbackTransaction;
    if (first.isKeyword(QLatin1StringView("GO")))
        return StatementKind::Ignored;
    if (first.isKeyword(QLatin1StringView("SET")) && second && isSessionOption(*second))
        return StatementKind::Ignored;
    return StatementKind::Other;
}

} // namespace vta::sql
