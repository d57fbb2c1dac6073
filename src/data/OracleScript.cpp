/*
 * Turns a T-SQL script into an ordered list of Oracle steps. The script is first normalized
 * outside its string literals, then tokenized. A walk over the tokens cuts a new statement at each
 * statement keyword found outside parentheses. Each cut hands the gathered text, with the kind of
 * keyword that opened it, to addStatement, which emits either a transaction step or an Execute
 * step translated by oracleDictionary.
 */
#include "data/OracleScript.h"

#include "data/OracleDialect.h"
#include "data/OutsideLiterals.h"

#include "platform/sqldialect/SqlLexer.h"

#include <QRegularExpression>

namespace vta::data {

namespace {

using sql::TokenKind;

QString normalizeOutsideLiterals(const QString &text) {
    // The steps run in list order on each stretch between literals, each on the previous one's
    // output. Turning BEGIN TRANS into SET TRANSACTION here is what later lets statementStart see
    // the two-word start. The table is static, so the patterns are compiled once.
    static const QList<QPair<QRegularExpression, QString>> kSteps = {
        {QRegularExpression(QStringLiteral(R"(SET\s+NOCOUNT\s+(ON|OFF)\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QString()},
        // GO alone between blanks or line breaks, or at either end of the script.
        {QRegularExpression(QStringLiteral(R"((^|\s)GO(?=\s|$))"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral(" ")},
        {QRegularExpression(QStringLiteral("[\r\n]")), QStringLiteral(" ")},
        {QRegularExpression(QStringLiteral(R"(\bBEGIN\s+TRANS(ACTION)?\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("SET TRANSACTION")},
        {QRegularExpression(QStringLiteral(R"(\bCOMMIT\s+TRANS(ACTION)?\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("COMMIT")},
        {QRegularExpression(QStringLiteral(R"(\bROLLBACK\s+TRANS(ACTION)?\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("ROLLBACK")},
    };
    QString result = text;
    for (const auto &[pattern, replacement] : kSteps)
        result.replace(pattern, replacement);
    return result;
}

enum class Start { None, Plain, Begin, Commit, Rollback };

// Whether a statement starts at token i: one of the statement keywords, or the
// two-word SET TRANSACTION / IF [NOT] EXIST(S).
Start statementStart(const sql::Tokens &t, qsizetype i) {
    const sql::Token &token = t[i];
    if (token.kind != TokenKind::Word)
        return Start::None;
    // Returns the index of the next Word token after `from`, skipping only Space tokens; any other
    // token kind in between, or the end of the list, gives -1.
    auto nextWord = [&](qsizetype from) -> qsizetype {
        qsizetype j = from + 1;
        while (j < t.size() && t[j].kind == TokenKind::Space)
            ++j;
        return j < t.size() && t[j].kind == TokenKind::Word ? j : -1;
    };
    for (const char *word : {"INSERT", "DELETE", "UPDATE", "CREATE", "DROP", "ALTER", "GRANT"}) {
        if (token.isKeyword(QLatin1String(word)))
            return Start::Plain;
    }
    if (token.isKeyword(QLatin1String("COMMIT")))
        return Start::Commit;
    if (token.isKeyword(QLatin1String("ROLLBACK")))
        return Start::Rollback;
    // SET alone starts nothing, so the SET of an UPDATE stays inside it; only SET followed by
    // TRANSACTION starts a step.
    if (token.isKeyword(QLatin1String("SET"))) {
        const qsizetype j = nextWord(i);
        return j >= 0 && t[j].isKeyword(QLatin1String("TRANSACTION")) ? Start::Begin : Start::None;
    }
    // An IF that is not followed by [NOT] EXIST(S) is no start, and it stays in the current
    // statement's text.
    if (token.isKeyword(QLatin1String("IF"))) {
        qsizetype j = nextWord(i);
        if (j >= 0 && t[j].isKeyword(QLatin1String("NOT")))
            j = nextWord(j);
        if (j >= 0 && (t[j].isKeyword(QLatin1String("EXISTS")) || t[j].isKeyword(QLatin1String("EXIST"))))
            return Start::Plain;
    }
    return Start::None;
}

// The transaction kinds become steps without text, so whatever followed the keyword up to the next
// start is not sent.
void addStatement(QList<OracleAction> &actions, Start kind, const QString &text) {
    const QString statement = text.trimmed();
    switch (kind) {
    case Start::Begin:
        actions.append({OracleAction::Kind::Begin, {}});
        return;
    case Start::Commit:
        actions.append({OracleAction::Kind::Commit, {}});
        return;
    case Start::Rollback:
        actions.append({OracleAction::Kind::Rollback, {}});
        return;
    case Start::None:
    case Start::Plain:
        break;
    }
    // The phrase is searched anywhere in the chunk, so an IF NOT EXISTS chunk is dropped whole,
    // while IF EXISTS chunks are translated and run.
    if (statement.isEmpty() || statement.contains(QLatin1String("SET NOCOUNT"), Qt::CaseInsensitive) ||
        statement.contains(QLatin1String("IF NOT EXIST"), Qt::CaseInsensitive))
        return;
    actions.append({OracleAction::Kind::Execute, oracleDictionary(statement)});
}

} // namespace

QString normalizeOracleScript(const QString &script) {
    return rewriteOutsideLiterals(script, normalizeOutsideLiterals);
}

QList<OracleAction> oracleScriptActions(const QString &script) {
    const sql::Tokens tokens = sql::tokenize(normalizeOracleScript(script));
    QList<OracleAction> actions;
    Start current = Start::None;
    QString text;
    int depth = 0; // a keyword inside parentheses belongs to the statement around it
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::OpenParen)
            ++depth;
        else if (tokens[i].kind == TokenKind::CloseParen)
            depth = std::max(0, depth - 1);
        // For example, "BEGIN TRANSACTION INSERT INTO t VALUES (1) COMMIT" arrives as "SET
        // TRANSACTION ...". It yields an empty leading chunk, which is dropped, then Begin,
        // Execute for the INSERT, and Commit.
        const Start start = depth == 0 ? statementStart(tokens, i) : Start::None;
        if (start != Start::None) {
            addStatement(actions, current, text);
            current = start;
            text.clear();
        }
        // The start token is appended after the flush, so it opens the new statement's text.
        text += tokens[i].text;
    }
    // Flushes the last statement, which no following keyword closes.
    addStatement(actions, current, text);
    return actions;
}

} // namespace vta::data
