#include "platform/sqldialect/DateLiteral.h"
#include "platform/sqldialect/Rewrites.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/sqldialect/TokenNav.h"

namespace vta::sql {

void rewriteLiterals(Tokens &tokens, const DialectRules &rules) {
    for (Token &token : tokens) {
        if (token.kind != TokenKind::String || token.unterminated)
            continue;
        if (rules.isoDateLiterals) {
            if (const std::optional<QString> iso = isoFromDayMonthYear(token.value())) {
                token.text = textLiteral(*iso);
                token.national = false;
                continue;
            }
        }
        if (token.national) {
            token.text = token.text.mid(1); // the quotes and the content stay as written
            token.national = false;
        }
    }
}

} // namespace vta::sql
