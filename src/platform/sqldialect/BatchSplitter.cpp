#include "platform/sqldialect/BatchSplitter.h"

namespace vta::sql {

namespace {

bool isOneOf(const Token &token, std::initializer_list<QLatin1StringView> words) {
    for (QLatin1StringView word : words) {
        if (token.isKeyword(word))
            return true;
    }
    return false;
}

// What has been read of the statement being built, enough to tell whether a keyword
// continues it or starts the next one.
struct StatementState {
    const Token *first = nullptr; // its first keyword
    bool hasTopLevelSelect = false;
    bool hasTopLevelSet = false;
    bool hasTopLevelValues = false;
    bool viewSeen = false; // CREATE VIEW / ALTER VIEW: AS SELECT belongs to it
};

bool continuesStatement(const Token &word, const Token *previous, const Token *beforePrevious,
                        const StatementState &state) {
    if (!state.first)
        return false;
    const Token &first = *state.first;
    if (word.isKeyword(QLatin1StringView("SELECT"))) {
        if (previous && (previous->kind == TokenKind::OpenParen ||
                         isOneOf(*previous, {QLatin1StringView("UNION"), QLatin1StringView("ALL"),
                                             QLatin1StringView("EXCEPT"), QLatin1StringView("INTERSECT")})))
            return true;
        // INSERT INTO t (...) SELECT ..., CREATE VIEW v AS SELECT ..., WITH c AS (...) SELECT ...
        const bool takesOneSelect =
            isOneOf(first, {QLatin1StringView("INSERT"), QLatin1StringView("WITH")}) ||
            (isOneOf(first, {QLatin1StringView("CREATE"), QLatin1StringView("ALTER")}) && state.viewSeen);
        return takesOneSelect && !state.hasTopLevelSelect && !state.hasTopLevelValues;
    }
    if (isOneOf(word, {QLatin1StringView("UPDATE"), QLatin1StringView("DELETE")})) {
        // ... ON UPDATE CASCADE / ON DELETE SET NULL of a foreign key; WITH c AS (...) DELETE
        if (previous && previous->isKeyword(QLatin1StringView("ON")))
            return true;
        return first.isKeyword(QLatin1StringView("WITH")) && !state.hasTopLevelSelect;
    }
    if (word.isKeyword(QLatin1StringView("INSERT")))
        return first.isKeyword(QLatin1StringView("WITH")) && !state.hasTopLevelSelect;
    if (word.isKeyword(QLatin1StringView("SET"))) {
        if (previous && isOneOf(*previous, {QLatin1StringView("UPDATE"), QLatin1StringView("DELETE")}) &&
            beforePrevious && beforePrevious->isKeyword(QLatin1StringView("ON")))
            return true; // ON DELETE SET NULL / SET DEFAULT
        return first.isKeyword(QLatin1StringView("UPDATE")) && !state.hasTopLevelSet;
    }
    if (word.isKeyword(QLatin1StringView("DROP")))
        return first.isKeyword(QLatin1StringView("ALTER")); // ALTER TABLE t DROP COLUMN c
    if (word.isKeyword(QLatin1StringView("EXEC")) || word.isKeyword(QLatin1StringView("EXECUTE")))
        return first.isKeyword(QLatin1StringView("INSERT")) && !state.hasTopLevelSelect;
    if (word.isKeyword(QLatin1StringView("IF")))
        return isOneOf(first,
                       {QLatin1StringView("DROP"), QLatin1StringView("CREATE")}); // DROP TABLE IF EXISTS
    if (word.isKeyword(QLatin1StringView("WITH")))
        return true; // a common table expression only follows a ";"
    return false;
}

bool beginsStatement(const Token &token) {
    return isOneOf(token,
                   {QLatin1StringView("SELECT"),   QLatin1StringView("INSERT"), QLatin1StringView("UPDATE"),
                    QLatin1StringView("DELETE"),   QLatin1StringView("BEGIN"),  QLatin1StringView("COMMIT"),
                    QLatin1StringView("ROLLBACK"), QLatin1StringView("CREATE"), QLatin1StringView("ALTER"),
                    QLatin1StringView("DROP"),     QLatin1StringView("SET"),    QLatin1StringView("DECLARE"),
                    QLatin1StringView("IF"),       QLatin1StringView("EXEC"),   QLatin1StringView("EXECUTE"),
                    QLatin1StringView("TRUNCATE"), QLatin1StringView("GO"),     QLatin1StringView("USE"),
                    QLatin1StringView("PRINT"),    QLatin1StringView("GRANT"),  QLatin1StringView("WITH"),
                    QLatin1StringView("SAVE")});
}

} // namespace

qsizetype firstSignificant(const Tokens &tokens, qsizetype from) {
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (tokens[i].isSignificant())
            return i;
    }
    return -1;
}

qsizetype previousSignificant(const Tokens &tokens, qsizetype before) {
    for (qsizetype i = before - 1; i >= 0; --i) {
        if (tokens[i].isSignificant())
            return i;
    }
    return -1;
}

QList<StatementTokens> splitBatch(const Tokens &batch) {
    QList<StatementTokens> statements;
    StatementTokens current;
    StatementState state;
    int depth = 0;
    const Token *previous = nullptr;
    const Token *beforePrevious = nullptr;

    auto finish = [&] {
        if (firstSignificant(current.tokens) >= 0)
            statements.append(current);
        current = {};
        state = {};
        depth = 0;
        previous = beforePrevious = nullptr;
    };

    for (const Token &token : batch) {
        if (token.kind == TokenKind::Semicolon && depth == 0) {
            finish();
            continue;
        }
        if (depth == 0 && token.kind == TokenKind::Word && beginsStatement(token) &&
            !(previous && previous->kind == TokenKind::Dot) &&
            !continuesStatement(token, previous, beforePrevious, state)) {
            finish();
        }
        if (token.kind == TokenKind::OpenParen)
            ++depth;
        else if (token.kind == TokenKind::CloseParen && depth > 0)
            --depth;
        if (token.unterminated)
            current.unterminated = true;
        current.tokens.append(token);
        if (!token.isSignificant())
            continue;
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
        }
        beforePrevious = previous;
        previous = &token;
    }
    finish();
    return statements;
}

} // namespace vta::sql
