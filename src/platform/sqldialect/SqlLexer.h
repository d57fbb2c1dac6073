#pragma once

#include <QList>
#include <QString>

// A small T-SQL lexer. Every character of the input lands in exactly one token, so the
// text of the tokens, joined, gives back the input; rewrites work on the tokens and
// never on raw substrings.
namespace vta::sql {

enum class TokenKind {
    Space,       // blanks, tabs and line breaks
    Comment,     // -- to the end of the line, or /* ... */ (T-SQL lets these nest)
    Word,        // keyword or plain identifier (letters, digits, _ # $ @ after the first)
    BracketName, // [name], "]]" inside stands for "]"
    QuotedName,  // "name", '""' inside stands for '"'
    String,      // 'text' or N'text', "''" inside stands for "'"
    Number,      // 12, 1.5, .5, 1e3, 0x1F
    Variable,    // @name or @@name
    Operator,    // + - * / % = < > <= >= <> != !< !> & | ^ ~ and the like
    OpenParen,
    CloseParen,
    Comma,
    Dot,
    Semicolon,
    Other, // any character the lexer has no rule for
};

struct Token {
    TokenKind kind = TokenKind::Other;
    QString text;              // exactly as written
    bool unterminated = false; // string, name or comment that runs to the end of the input
    bool national = false;     // N'...' string

    // The name a Word, BracketName or QuotedName stands for; the content of a String.
    QString value() const;
    bool isSignificant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
    bool isName() const {
        return kind == TokenKind::Word || kind == TokenKind::BracketName || kind == TokenKind::QuotedName;
    }
    // A bare word compared without regard to case (never a bracketed or quoted name).
    bool isKeyword(QLatin1StringView word) const;
    bool hasLineBreak() const;
};

using Tokens = QList<Token>;

Tokens tokenize(const QString &text);
// The text of tokens [begin, end) (end -1: to the last one), joined.
QString joinTokens(const Tokens &tokens, qsizetype begin = 0, qsizetype end = -1);

} // namespace vta::sql
