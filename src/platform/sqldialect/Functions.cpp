/*
 * Rewrites T-SQL function spellings for the target in one pass over the tokens. @@IDENTITY and
 * SCOPE_IDENTITY() become rules.lastIdentity, and a two-argument CONVERT becomes CAST. A call
 * listed in renamedFunctions is renamed, and the collation name after COLLATE is replaced. A word
 * counts as a call only when an opening parenthesis follows it and no dot directly precedes it, so
 * a name qualified with a dot keeps its spelling.
 */
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

namespace {

// SQL Server collations are named <language>_CI_.. or _CS_..; the target knows one
// collation that ignores case, and its binary comparison for the others.
QString targetCollation(const QString &sqlServerName, const DialectRules &rules) {
    // The test ignores case: Latin1_General_CI_AS maps to textCollation, and Latin1_General_CS_AS
    // maps to binaryCollation. A name already equal to textCollation stays as it is.
    if (sqlServerName.contains(QLatin1String("_CI"), Qt::CaseInsensitive) ||
        sqlServerName == rules.textCollation)
        return rules.textCollation;
    return rules.binaryCollation;
}

// CONVERT(type, value) is CAST(value AS type) everywhere; CONVERT with a style number
// has no such equivalent and stays for the engine to refuse.
void convertToCast(Tokens &tokens, qsizetype name, qsizetype open) {
    const qsizetype close = matchingClose(tokens, open);
    if (close < 0)
        return;
    const QList<Tokens> arguments = splitAtCommas(tokens, open + 1, close);
    // CONVERT(varchar, d, 103) has three arguments and is left as written.
    if (arguments.size() != 2)
        return;
    // CONVERT(int, x) becomes CAST(x AS int); the arguments are swapped and the result is
    // re-tokenized.
    const Tokens cast =
        tokenize(QStringLiteral("CAST(%1 AS %2)")
                     .arg(joinTokens(arguments[1]).trimmed(), joinTokens(arguments[0]).trimmed()));
    // The call is replaced from its name through its close parenthesis. The outer loop then walks
    // the new tokens, so calls nested in the value are still rewritten.
    tokens.remove(name, close - name + 1);
    for (qsizetype k = 0; k < cast.size(); ++k)
        tokens.insert(name + k, cast[k]);
}

} // namespace

void rewriteFunctions(Tokens &tokens, const DialectRules &rules) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        Token &token = tokens[i];
        if (token.kind == TokenKind::Variable &&
            token.text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0) {
            token = makeToken(TokenKind::Word, rules.lastIdentity);
            continue;
        }
        if (token.kind != TokenKind::Word)
            continue;
        const qsizetype next = nextSignificant(tokens, i + 1);
        const bool isCall = next >= 0 && tokens[next].kind == TokenKind::OpenParen &&
                            !(i > 0 && tokens[i - 1].kind == TokenKind::Dot);
        if (isCall && token.isKeyword(QLatin1StringView("SCOPE_IDENTITY"))) {
            const qsizetype close = matchingClose(tokens, next);
            if (close > 0) {
                // Removes everything from just after the name through the close parenthesis,
                // including any blanks between them. For SCOPE_IDENTITY(), that is close - i = 2
                // tokens.
                tokens.remove(i + 1, close - i);
                tokens[i] = makeToken(TokenKind::Word, rules.lastIdentity);
            }
            continue;
        }
        if (isCall && token.isKeyword(QLatin1StringView("CONVERT"))) {
            convertToCast(tokens, i, next);
            continue;
        }
        if (isCall) {
            // Names are compared case-insensitively, and the first matching pair wins.
            for (const auto &[tsqlName, targetName] : rules.renamedFunctions) {
                if (token.text.compare(tsqlName, Qt::CaseInsensitive) == 0) {
                    token = makeToken(TokenKind::Word, targetName);
                    break;
                }
            }
            continue;
        }
        // Collation names are replaced only when the target sets a text collation.
        if (token.isKeyword(QLatin1StringView("COLLATE")) && !rules.textCollation.isEmpty() && next >= 0 &&
            tokens[next].isName()) {
            tokens[next] = makeToken(TokenKind::Word, targetCollation(tokens[next].value(), rules));
        }
    }
}

} // namespace vta::sql
