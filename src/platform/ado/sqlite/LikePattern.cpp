/*
 * Matches SQL Server LIKE patterns without regard to case. compile turns the pattern into tokens,
 * folding each literal and set member; likeMatches folds the value the same way, then has
 * matchesWhole walk tokens and value together. If that fails, likeMatches drops the value's
 * trailing blanks one at a time and tries again. Runs of '%' become one token, so the matcher
 * needs only one backtracking point.
 */
#include "platform/ado/sqlite/LikePattern.h"

#include <QList>

namespace vta::ado {

namespace {

struct Token {
    enum Kind { Literal, AnyOne, AnyRun, Set } kind = Literal;
    QChar literal;        // Literal, folded
    QList<QChar> singles; // Set, folded
    // Range ends are folded and compared by character value, so a folded 'B' falls in [a-c].
    QList<QPair<QChar, QChar>> ranges;
    bool negated = false;

    bool matches(QChar c) const {
        switch (kind) {
        case Literal:
            return c == literal;
        case AnyOne:
            return true;
        case Set: {
            bool inside = singles.contains(c);
            for (const auto &r : ranges)
                inside = inside || (c >= r.first && c <= r.second);
            return inside != negated;
        }
        // AnyRun never matches here: matchesWhole handles it by moving its own cursors.
        case AnyRun:
            break;
        }
        return false;
    }
};

QChar folded(QChar c) {
    return c.toCaseFolded();
}

// Reads "[...]" starting at pattern[i] == '['. An unclosed "[" is a literal, as SQL
// Server treats it.
bool readSet(const QString &pattern, qsizetype &i, Token *token) {
    qsizetype j = i + 1;
    Token set;
    set.kind = Token::Set;
    if (j < pattern.size() && pattern.at(j) == u'^') {
        set.negated = true;
        ++j;
    }
    bool first = true;
    for (; j < pattern.size(); ++j) {
        const QChar c = pattern.at(j);
        // A ']' right after '[' or '[^' is a member, not the end: '[]a]' is the set of ']' and
        // 'a'.
        if (c == u']' && !first) {
            *token = set;
            // i is left on the ']', and compile's loop step moves past it.
            i = j;
            return true;
        }
        first = false;
        // A '-' just before ']' is a member: '[a-]' holds 'a' and '-'.
        if (j + 2 < pattern.size() && pattern.at(j + 1) == u'-' && pattern.at(j + 2) != u']') {
            set.ranges.append({folded(c), folded(pattern.at(j + 2))});
            j += 2;
        } else {
            set.singles.append(folded(c));
        }
    }
    return false;
}

QList<Token> compile(const QString &pattern, QChar escape) {
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        Token token;
        // An escape character at the very end of the pattern is not an escape; it is read as an
        // ordinary character.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            token.literal = folded(pattern.at(++i));
        } else if (c == u'%') {
            // Consecutive '%' match what one does and would only add backtracking.
            if (!tokens.isEmpty() && tokens.last().kind == Token::AnyRun)
                continue;
            token.kind = Token::AnyRun;
        } else if (c == u'_') {
            token.kind = Token::AnyOne;
        } else if (c == u'[' && readSet(pattern, i, &token)) {
            // token filled by readSet
        } else {
            token.literal = folded(c);
        }
        tokens.append(token);
    }
    return tokens;
}

} // namespace

namespace {

bool matchesWhole(const QList<Token> &tokens, QStringView subject) {
    // Two cursors with one backtracking point at the last "%": linear in most patterns
    // and never exponential.
    qsizetype t = 0;
    qsizetype s = 0;
    qsizetype starToken = -1;
    qsizetype starSubject = 0;
    while (s < subject.size()) {
        if (t < tokens.size() && tokens.at(t).kind == Token::AnyRun) {
            starToken = t++;
            starSubject = s;
        } else if (t < tokens.size() && tokens.at(t).matches(subject.at(s))) {
            ++t;
            ++s;
        } else if (starToken >= 0) {
            t = starToken + 1;
            s = ++starSubject;
        } else {
            return false;
        }
    }
    // Trailing '%' tokens match the empty rest.
    while (t < tokens.size() && tokens.at(t).kind == Token::AnyRun)
        ++t;
    return t == tokens.size();
}

} // namespace

bool likeMatches(const QString &pattern, const QString &text, QChar escape) {
    const QList<Token> tokens = compile(pattern, escape);
    QString subject;
    subject.reserve(text.size());
    for (QChar c : text)
        subject.append(folded(c));
    // Trailing blanks of the value do not count: the value matches when it does without
    // some of them.
    qsizetype end = subject.size();
    for (;;) {
        if (matchesWhole(tokens, QStringView(subject).left(end)))
            return true;
        // For 'abc  ' against 'abc', lengths 5 and 4 fail and length 3 matches; the loop stops at
        // the first non-blank.
        if (end == 0 || subject.at(end - 1) != u' ')
            return false;
        --end;
    }
}

} // namespace vta::ado
