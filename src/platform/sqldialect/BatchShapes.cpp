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
    const QString content =
        literal.sliced(1, literal.size() - 2).toString().replace(QLatin1String("''"), QLatin1String("'"));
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

} // namespace vta::sql
