#include "platform/sqldialect/Rewrites.h"

namespace vta::sql {

void rewriteLiterals(Tokens &tokens) {
    for (Token &token : tokens) {
        if (token.kind != TokenKind::String || token.unterminated || !token.national)
            continue;
        token.text = token.text.mid(1); // the quotes and the content stay as written
        token.national = false;
    }
}

} // namespace vta::sql
