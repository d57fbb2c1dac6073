#include "platform/sqldialect/BatchSplitter.h"

#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// What has been read of the statement being built, enough to tell whether a keyword
// continues it or starts the next one.
struct StatementState {
    const Token *first = nullptr; // the keyword of the statement (of an IF's body, once there)
    bool hasTopLevelSelect = false;
    bool hasTopLevelSet = false;
    bool hasTopLevelValues = false;
    bool viewSeen = false; // CREATE VIEW / ALTER VIEW: AS SELECT belongs to it

    // IF cond statement [ELSE statement] and BEGIN ... END blocks travel whole, so that
    // a target that cannot run them refuses all of it instead of running the body
    // without its condition.
    int pendingBodies = 0; // statements an IF or ELSE still takes
    int blockDepth = 0;    // open BEGIN ... END blocks
    int caseDepth = 0;     // open CASE ... END expressions
};

bool isTransactionBegin(const Tokens &tokens, qsizetype begin) {
    return isAnyKeyword(tokens[begin], {"BEGIN"}) &&
           isAnyKeyword(tokens.value(nextSignificant(tokens, begin + 1)),
                        {"TRAN", "TRANSACTION", "DISTRIBUTED"});
}

bool continuesStatement(const Token &word, const Token *previous, const Token *beforePrevious,
                        const StatementState &state) {
    if (!state.first)
        return false;
    const Token &first = *state.first;
    if (word.isKeyword(QLatin1StringView("SELECT"))) {
        if (previous && (previous->kind == TokenKind::OpenParen ||
                         isAnyKeyword(*previous, {"UNION", "ALL", "EXCEPT", "INTERSECT"})))
            return true;
        // INSERT INTO t (...) SELECT ..., CREATE VIEW v AS SELECT ..., WITH c AS (...) SELECT ...
        const bool takesOneSelect = isAnyKeyword(first, {"INSERT", "WITH"}) ||
                                    (isAnyKeyword(first, {"CREATE", "ALTER"}) && state.viewSeen);
        return takesOneSelect && !state.hasTopLevelSelect && !state.hasTopLevelValues;
    }
    if (isAnyKeyword(word, {"UPDATE", "DELETE"})) {
        // ... ON UPDATE CASCADE / ON DELETE SET NULL of a foreign key; WITH c AS (...) DELETE
        if (previous && previous->isKeyword(QLatin1StringView("ON")))
            return true;
        return first.isKeyword(QLatin1StringView("WITH")) && !state.hasTopLevelSelect;
    }
    if (word.isKeyword(QLatin1StringView("INSERT")))
        return first.isKeyword(QLatin1StringView("WITH")) && !state.hasTopLevelSelect;
    if (word.isKeyword(QLatin1StringView("SET"))) {
        if (previous && isAnyKeyword(*previous, {"UPDATE", "DELETE"}) && beforePrevious &&
            beforePrevious->isKeyword(QLatin1StringView("ON")))
            return true; // ON DELETE SET NULL / SET DEFAULT
        return first.isKeyword(QLatin1StringView("UPDATE")) && !state.hasTopLevelSet;
    }
    if (word.isKeyword(QLatin1StringView("DROP")))
        return first.isKeyword(QLatin1StringView("ALTER")); // ALTER TABLE t DROP COLUMN c
    if (word.isKeyword(QLatin1StringView("EXEC")) || word.isKeyword(QLatin1StringView("EXECUTE")))
        return first.isKeyword(QLatin1StringView("INSERT")) && !state.hasTopLevelSelect;
    if (word.isKeyword(QLatin1StringView("IF")))
        return isAnyKeyword(first, {"DROP", "CREATE"}); // DROP TABLE IF EXISTS
    if (word.isKeyword(QLatin1StringView("WITH")))
        return true; // a common table expression only follows a ";"
    return false;
}

bool beginsStatement(const Token &token) {
    return isAnyKeyword(token,
                        {"SELECT", "INSERT", "UPDATE", "DELETE",  "BEGIN", "COMMIT", "ROLLBACK", "CREATE",
                         "ALTER",  "DROP",   "SET",    "DECLARE", "IF",    "EXEC",   "EXECUTE",  "TRUNCATE",
                         "GO",     "USE",    "PRINT",  "GRANT",   "WITH",  "SAVE"});
}

} // namespace

QList<StatementTokens> splitBatch(const Tokens &batch) {
    QList<StatementTokens> statements;
    // a statement is a run of the batch's tokens: [begin, the index where it ends)
    qsizetype begin = 0;
    bool unterminated = false;
    bool significant = false;
    StatementState state;
    int depth = 0;
    const Token *previous = nullptr;
    const Token *beforePrevious = nullptr;

    auto finish = [&](qsizetype end, qsizetype next) {
        if (significant)
            statements.append({batch.mid(begin, end - begin), unterminated});
        begin = next;
        unterminated = significant = false;
        state = {};
        depth = 0;
        previous = beforePrevious = nullptr;
    };
    // The body of an IF (or ELSE) starts: it is read as a statement of its own kind.
    auto enterBody = [&](const Token &token) {
        --state.pendingBodies;
        state.first = &token;
        state.hasTopLevelSelect = state.hasTopLevelSet = state.hasTopLevelValues = state.viewSeen = false;
    };

    for (qsizetype i = 0; i < batch.size(); ++i) {
        const Token &token = batch[i];
        const bool inBlock = state.blockDepth > 0;
        if (token.kind == TokenKind::Semicolon && depth == 0 && !inBlock) {
            finish(i, i + 1); // the ";" belongs to neither statement
            continue;
        }
        const bool startsStatement = depth == 0 && token.kind == TokenKind::Word && beginsStatement(token) &&
                                     !(previous && previous->kind == TokenKind::Dot);
        bool opensStatement = false; // this keyword begins a statement or an IF's body
        if (startsStatement && !inBlock) {
            if (state.pendingBodies > 0) {
                enterBody(token);
                opensStatement = true;
            } else if (!continuesStatement(token, previous, beforePrevious, state)) {
                finish(i, i);
                opensStatement = true;
            }
        }
        if (token.kind == TokenKind::OpenParen)
            ++depth;
        else if (token.kind == TokenKind::CloseParen && depth > 0)
            --depth;
        if (token.unterminated)
            unterminated = true;
        if (!token.isSignificant())
            continue;
        significant = true;
        if (!state.first)
            state.first = &token;
        if (depth == 0) {
            if (token.isKeyword(QLatin1StringView("SELECT")))
                state.hasTopLevelSelect = true;
            else if (token.isKeyword(QLatin1StringView("SET")))
                state.hasTopLevelSet = true;
            else if (token.isKeyword(QLatin1StringView("VALUES")))
                state.hasTopLevelValues = true;
            else if (token.isKeyword(QLatin1StringView("VIEW")))
                state.viewSeen = true;
            else if (token.isKeyword(QLatin1StringView("CASE")))
                ++state.caseDepth;
            else if (token.isKeyword(QLatin1StringView("END")) && state.caseDepth > 0)
                --state.caseDepth;
            else if (token.isKeyword(QLatin1StringView("END")) && state.blockDepth > 0)
                --state.blockDepth;
            else if (token.isKeyword(QLatin1StringView("BEGIN")) && !isTransactionBegin(batch, i))
                ++state.blockDepth;
            else if (opensStatement && token.isKeyword(QLatin1StringView("IF")))
                ++state.pendingBodies;
            else if (token.isKeyword(QLatin1StringView("ELSE")) && state.blockDepth == 0 &&
                     state.caseDepth == 0) // a CASE's ELSE is part of its expression
                ++state.pendingBodies;
        }
        beforePrevious = previous;
        previous = &token;
    }
    finish(batch.size(), batch.size());
    return statements;
}

} // namespace vta::sql
