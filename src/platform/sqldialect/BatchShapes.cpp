#include "platform/sqldialect/BatchShapes.h"

#include "platform/sqldialect/DateLiteral.h"
#include "platform/sqldialect/SqlLexer.h"

namespace vta::sql {

namespace {

// Private-use characters: no statement of the program holds them, and one that does
// is adapted without a shape.
constexpr char16_t kOpen = 0xE000;
constexpr char16_t kClose = 0xE001;

QString placeholder(qsizetype index) {
    return QLatin1Char('\'') + QChar(kOpen) + QString::number(index) + QChar(kClose) + QLatin1Char('\'');
}

// A literal whose content no rule reads: not N'...', closed, not a date the date rule
// rewrites, and on one line (line breaks can decide where a statement ends).
bool standsInFor(const Token &token) {
    return token.kind == TokenKind::String && !token.national && !token.unterminated &&
           !token.hasLineBreak() && !isoFromDayMonthYear(token.value());
}

// Puts the literals back into one adapted text; counts each placeholder it meets.
bool fill(QString &text, const QStringList &literals, QList<int> &seen) {
    const QString opening = QLatin1Char('\'') + QChar(kOpen);
    qsizetype from = text.indexOf(QChar(kOpen));
    if (from < 0)
        return true;
    QString filled;
    qsizetype copied = 0;
    while ((from = text.indexOf(opening, copied)) >= 0) {
        const qsizetype close = text.indexOf(QChar(kClose), from);
        if (close < 0 || close + 1 >= text.size() || text.at(close + 1) != u'\'')
            return false;
        bool ok = false;
        const qsizetype index = QStringView(text).sliced(from + 2, close - from - 2).toLongLong(&ok);
        if (!ok || index < 0 || index >= literals.size())
            return false;
        ++seen[index];
        filled += QStringView(text).sliced(copied, from - copied);
        filled += literals.at(index);
        copied = close + 2;
    }
    filled += QStringView(text).sliced(copied);
    if (filled.contains(QChar(kOpen)) || filled.contains(QChar(kClose)))
        return false; // a placeholder the adapter took apart
    text = filled;
    return true;
}

} // namespace

std::optional<BatchShape> batchShape(const QString &tsql) {
    if (tsql.contains(QChar(kOpen)) || tsql.contains(QChar(kClose)))
        return std::nullopt;
    BatchShape shape;
    shape.text.reserve(tsql.size());
    for (const Token &token : tokenize(tsql)) {
        if (standsInFor(token)) {
            shape.text += placeholder(shape.literals.size());
            shape.literals.append(token.text);
        } else {
            shape.text += token.text;
        }
    }
    if (shape.literals.isEmpty())
        return std::nullopt;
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
        if (count != 1)
            return std::nullopt;
    }
    return result;
}

} // namespace vta::sql
