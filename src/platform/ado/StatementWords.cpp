/*
 * Classifies a statement by its upper-cased first word, matched against one fixed word list per
 * question.
 */
#include "platform/ado/StatementWords.h"

#include <initializer_list>

namespace vta::ado {

namespace {

// The statement's first word, upper-cased; opening parentheses before it are skipped.
QString firstWord(const QString &text) {
    qsizetype begin = 0;
    // Leading blanks and opening parentheses are skipped, so "(SELECT" gives SELECT.
    while (begin < text.size() && (text.at(begin).isSpace() || text.at(begin) == u'('))
        ++begin;
    qsizetype end = begin;
    // The word ends at the first non-letter; a statement led by a digit, symbol or "--" comment
    // gives an empty word that matches nothing.
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    return text.mid(begin, end - begin).toUpper();
}

bool startsWithOneOf(const QString &statement, std::initializer_list<const char *> words) {
    const QString word = firstWord(statement);
    for (const char *candidate : words) {
        if (word == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

bool changesRows(const QString &statement) {
    return startsWithOneOf(statement, {"INSERT", "UPDATE", "DELETE", "MERGE", "REPLACE"});
}

bool changesSchema(const QString &statement) {
    return startsWithOneOf(statement, {"CREATE", "ALTER", "DROP", "COMMENT"});
}

} // namespace vta::ado
