#include "platform/sqldialect/BatchShapes.h"

#include "platform/sqldialect/DateLiteral.h"

namespace vta::sql {

namespace {

// Private-use characters: no statement of the program holds them, and one that does
// is adapted without a shape.
constexpr char16_t kOpen = 0xE000;
constexpr char16_t kClose = 0xE001;

QString placeholder(qsizetype index) {
    return QLatin1Char('\'') + QChar(kOpen) + QString::number(index) + QChar(kClose) + QLatin1Char('\'');
}

bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// The index after a run closed by close (doubled inside), as the lexer reads it;
// -1 when it never closes.
qsizetype closingOf(const QString &text, qsizetype from, QChar close) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) != close)
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// A literal whose content no rule reads: not N'...' (after a word character the quote
// is not taken as plain), on one line (line breaks can decide where a statement ends),
// not a date (the date rule rewrites it; compared with a column it stays plain) and
// without trailing blanks (compared with a column they are dropped).
bool standsInFor(const QString &text, qsizetype begin, qsizetype end) {
    if (begin > 0 && isWordPart(text.at(begin - 1)))
        return false;
    const QStringView literal = QStringView(text).sliced(begin, end - begin);
    if (literal.contains(u'\n') || literal.contains(u'\r'))
        return false;
    const QString content = literalContent(literal);
    return !content.endsWith(u' ') && !looksLikeDate(content);
}

// Puts the literals back into one adapted text: each marker (a placeholder's inside)
// becomes the literal's inside as written, also where the adapter padded it with blanks
// (a range's bound); a marker anywhere else gives nothing. Counts each placeholder it meets.
bool fill(QString &text, const QStringList &literals, QList<int> &seen) {
    if (!text.contains(QChar(kOpen)))
        return !text.contains(QChar(kClose));
    QString filled;
    qsizetype copied = 0;
    qsizetype from = 0;
    while ((from = text.indexOf(QChar(kOpen), copied)) >= 0) {
        const qsizetype close = text.indexOf(QChar(kClose), from);
        if (close < 0 || from == 0 || text.at(from - 1) != u'\'')
            return false;
        qsizetype after = close + 1;
        while (after < text.size() && text.at(after) == u' ')
            ++after;
        if (after >= text.size() || text.at(after) != u'\'')
            return false; // only ever the whole literal, or the literal and blanks
        bool ok = false;
        const qsizetype index = QStringView(text).sliced(from + 1, close - from - 1).toLongLong(&ok);
        if (!ok || index < 0 || index >= literals.size())
            return false;
        ++seen[index];
        filled += QStringView(text).sliced(copied, from - copied);
        filled += QStringView(literals.at(index)).sliced(1, literals.at(index).size() - 2);
        copied = close + 1;
    }
    filled += QStringView(text).sliced(copied);
    if (filled.contains(QChar(kClose)))
        return false; // a placeholder the adapter took apart
    text = filled;
    return true;
}

bool isSqliteWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

bool isWord(QStringView word, const char *expected) {
    return word.compare(QLatin1StringView(expected), Qt::CaseInsensitive) == 0;
}

// Whether the text before `at` ends (blanks aside) with a comparison operator.
bool afterComparison(const QString &text, qsizetype at) {
    qsizetype i = at - 1;
    while (i >= 0 && text.at(i).isSpace())
        --i;
    if (i < 0)
        return false;
    const QChar last = text.at(i);
    if (last == u'<')
        return true;
    if (last == u'>')
        return i == 0 || text.at(i - 1) != u'-'; // -> and ->> read a JSON path
    return last == u'=';
}

// The statement with placeholder n written ?n+1; nothing where one may not be bound.
std::optional<QString> withParameters(const QString &text, QList<int> &seen) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    qsizetype wordEnd = i;
    while (wordEnd < text.size() && isSqliteWordPart(text.at(wordEnd)))
        ++wordEnd;
    if (!isWord(QStringView(text).sliced(i, wordEnd - i), "SELECT"))
        return std::nullopt;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    int depth = 0;
    bool afterWhere = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isSqliteWordPart(c)) {
            qsizetype end = i;
            while (end < text.size() && isSqliteWordPart(text.at(end)))
                ++end;
            const QStringView word = QStringView(text).sliced(i, end - i);
            if (depth == 0 && isWord(word, "WHERE"))
                afterWhere = true;
            if (depth == 0 && (isWord(word, "UNION") || isWord(word, "INTERSECT") || isWord(word, "EXCEPT")))
                return std::nullopt;
            i = end;
            continue;
        }
        if (c == u'?' || c == u'@' || c == u':' || c == u'$' || c == u'#' || c == QChar(kOpen) ||
            c == QChar(kClose))
            return std::nullopt; // a parameter of the statement's own would share the numbers
        if (c == u'(' || c == u')') {
            depth += c == u'(' ? 1 : -1;
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < text.size() && text.at(i + 1) == u'-')
            return std::nullopt;
        if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*')
            return std::nullopt;
        if (c != u'\'' && c != u'"' && c != u'[' && c != u'`') {
            ++i;
            continue;
        }
        const qsizetype end = closingOf(text, i + 1, c == u'[' ? QChar(u']') : c);
        if (end < 0)
            return std::nullopt;
        const QStringView quoted = QStringView(text).sliced(i, end - i);
        if (c == u'\'' && quoted.contains(QChar(kOpen))) {
            // only ever a whole placeholder: '<open>n<close>'
            if (quoted.size() < 5 || quoted.at(1) != QChar(kOpen) ||
                quoted.at(quoted.size() - 2) != QChar(kClose))
                return std::nullopt;
            bool ok = false;
            const qsizetype index = quoted.sliced(2, quoted.size() - 4).toLongLong(&ok);
            if (!ok || index < 0 || index >= seen.size() || !afterWhere || !afterComparison(text, i))
                return std::nullopt;
            ++seen[index];
            result += QStringView(text).sliced(copied, i - copied);
            result += QLatin1Char('?') + QString::number(index + 1);
            copied = end;
        } else if (quoted.contains(QChar(kOpen)) || quoted.contains(QChar(kClose))) {
            return std::nullopt;
        }
        i = end;
    }
    result += QStringView(text).sliced(copied);
    return result;
}

} // namespace

// Reads only what tells where literals are: names and literals are skipped whole, as the
// lexer does; a batch with comments is left to the full adaptation.
std::optional<BatchShape> batchShape(const QString &tsql) {
    if (tsql.contains(QChar(kOpen)) || tsql.contains(QChar(kClose)))
        return std::nullopt;
    BatchShape shape;
    shape.text.reserve(tsql.size() + 8);
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < tsql.size()) {
        const QChar c = tsql.at(i);
        const QChar next = i + 1 < tsql.size() ? tsql.at(i + 1) : QChar();
        if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*'))
            return std::nullopt;
        if (c != u'\'' && c != u'[' && c != u'"') {
            ++i;
            continue;
        }
        const qsizetype end = closingOf(tsql, i + 1, c == u'[' ? QChar(u']') : c);
        if (end < 0)
            break; // runs to the end: left as written
        if (c == u'\'' && standsInFor(tsql, i, end)) {
            shape.text += QStringView(tsql).sliced(copied, i - copied);
            shape.text += placeholder(shape.literals.size());
            shape.literals.append(tsql.sliced(i, end - i));
            copied = end;
        }
        i = end;
    }
    if (shape.literals.isEmpty())
        return std::nullopt;
    shape.text += QStringView(tsql).sliced(copied);
    return shape;
}

std::optional<AdaptedBatch> filledShape(const AdaptedBatch &adaptedShape, const QStringList &literals) {
    AdaptedBatch result = adaptedShape;
    QList<int> seen(literals.size(), 0);
    for (Statement &statement : result.statements) {
        if (!fill(statement.text, literals, seen))
            return std::nullopt;
    }
    for (const QString &database : result.otherDatabases) {
        if (database.contains(QChar(kOpen)) || database.contains(QChar(kClose)))
            return std::nullopt;
    }
    for (const int count : seen) {
        if (count == 0)
            return std::nullopt; // a literal the adapter dropped or took apart
    }
    return result;
}

std::optional<Statement> parameterizedShape(const AdaptedBatch &adaptedShape, qsizetype literalCount) {
    if (adaptedShape.statements.size() != 1 || !adaptedShape.otherDatabases.isEmpty())
        return std::nullopt;
    const Statement &query = adaptedShape.statements.constFirst();
    if (query.kind != StatementKind::Query)
        return std::nullopt;
    QList<int> seen(literalCount, 0);
    std::optional<QString> text = withParameters(query.text, seen);
    if (!text)
        return std::nullopt;
    for (const int count : seen) {
        if (count == 0)
            return std::nullopt; // a literal the adapter dropped or took apart
    }
    Statement parameterized = query;
    parameterized.text = std::move(*text);
    return parameterized;
}

QString literalContent(QStringView literal) {
    QString content = literal.sliced(1, literal.size() - 2).toString();
    if (content.contains(u'\''))
        content.replace(QLatin1String("''"), QLatin1String("'"));
    return content;
}

} // namespace vta::sql
