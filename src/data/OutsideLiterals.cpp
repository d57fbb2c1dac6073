/*
 * Tokenizes the text, feeds each run of non-literal tokens to the rewrite callback, and copies
 * String tokens through unchanged in their place.
 */
#include "data/OutsideLiterals.h"

#include "platform/sqldialect/SqlLexer.h"

namespace vta::data {

QString rewriteOutsideLiterals(const QString &sql, const std::function<QString(const QString &)> &rewrite) {
    QString result;
    QString pending; // text outside literals since the last literal
    for (const sql::Token &token : sql::tokenize(sql)) {
        if (token.kind == sql::TokenKind::String) {
            result += rewrite(pending);
            pending.clear();
            result += token.text;
        } else {
            pending += token.text;
        }
    }
    // The callback is also called with the last run even when it is empty, for example after a
    // trailing literal.
    result += rewrite(pending);
    return result;
}

} // namespace vta::data
