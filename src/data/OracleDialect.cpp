/*
 * Rewrites SQL Server-style statements for Oracle. oracleDictionary first turns #day/month/year#
 * dates outside literals into quoted ones, then tokenizes the text and hands the tokens to
 * Translator. Translator's range walks them from left to right, calling one for each construct.
 * one either translates a known construct or copies the token unchanged. Nested arguments and
 * subqueries are translated by calling range again on their tokens. isOracleConnection chooses
 * Oracle from the word ORACLE in the connection string.
 */
#include "data/OracleDialect.h"

#include "data/AsciiWords.h"
#include "data/OutsideLiterals.h"

#include "platform/sqldialect/SqlLexer.h"

#include <QRegularExpression>

namespace vta::data {

namespace {

using sql::Token;
using sql::TokenKind;
using sql::Tokens;

// Matches the whole value only: a day/month/year date, optionally followed by hours:minutes and
// optional seconds.
const QRegularExpression
    kDayMonthYear(QStringLiteral(R"(^\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}(:\d{2})?)?$)"));
// The same shape between '#' signs, captured without them so the replacement can quote it.
const QRegularExpression kHashDate(QStringLiteral(R"(#(\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}(:\d{2})?)?)#)"));

QString toDate(const QString &literal, const QString &value) {
    // No colon chooses the date-only format, one colon HH24:MI, and two colons HH24:MI:SS. The
    // literal is passed with its quotes, as written.
    const QString format = value.contains(QLatin1Char(':'))
                               ? (value.count(QLatin1Char(':')) == 2 ? QStringLiteral("DD/MM/YYYY HH24:MI:SS")
                                                                     : QStringLiteral("DD/MM/YYYY HH24:MI"))
                               : QStringLiteral("DD/MM/YYYY");
    return QStringLiteral("TO_DATE(%1,'%2')").arg(literal, format);
}

class Translator {
public:
    explicit Translator(Tokens tokens)
        : m_t(std::move(tokens)) {}

    QString range(qsizetype begin, qsizetype end) const {
        QString out;
        // one returns the index where the next construct starts, so each step may consume several
        // tokens.
        for (qsizetype i = begin; i < end;)
            i = one(i, end, out);
        return out;
    }

private:
    // The index of the next significant token at or after i, or `end`.
    qsizetype next(qsizetype i, qsizetype end) const {
        while (i < end && !m_t[i].isSignificant())
            ++i;
        return i;
    }

    // The closing parenthesis that matches the opening one at `open`, or `end`.
    qsizetype matching(qsizetype open, qsizetype end) const {
        int depth = 0;
        for (qsizetype i = open; i < end; ++i) {
            if (m_t[i].kind == TokenKind::OpenParen)
                ++depth;
            else if (m_t[i].kind == TokenKind::CloseParen && --depth == 0)
                return i;
        }
        // When the parentheses are unbalanced the result is end, which one treats as "not a call".
        return end;
    }

    // Where a SELECT that starts at `from` ends: at a parenthesis that closes what
    // encloses it, at a semicolon or at the end.
    qsizetype selectEnd(qsizetype from, qsizetype end) const {
        // The depth goes below zero at the ")" that closes an enclosing subquery, so a SELECT TOP
        // inside parentheses stops there.
        int depth = 0;
        for (qsizetype i = from; i < end; ++i) {
            if (m_t[i].kind == TokenKind::OpenParen)
                ++depth;
            else if (m_t[i].kind == TokenKind::CloseParen && --depth < 0)
                return i;
            else if (m_t[i].kind == TokenKind::Semicolon && depth == 0)
                return i;
        }
        return end;
    }

    // The arguments of a call whose "(" is at `open`, as token ranges.
    QList<QPair<qsizetype, qsizetype>> arguments(qsizetype open, qsizetype close) const {
        QList<QPair<qsizetype, qsizetype>> args;
        int depth = 0;
        qsizetype start = open + 1;
        for (qsizetype i = open + 1; i < close; ++i) {
            if (m_t[i].kind == TokenKind::OpenParen)
                ++depth;
            else if (m_t[i].kind == TokenKind::CloseParen)
                --depth;
            else if (m_t[i].kind == TokenKind::Comma && depth == 0) {
                args.append({start, i});
                start = i + 1;
            }
        }
        // The last argument runs up to close, so "f()" gives one empty argument.
        args.append({start, close});
        return args;
    }

    QString arg(const QPair<qsizetype, qsizetype> &r) const { return range(r.first, r.second).trimmed(); }

    QString convert(qsizetype open, qsizetype close) const {
        const auto args = arguments(open, close);
        // With fewer than two arguments, CONVERT is kept and its parentheses and contents are
        // translated as they stand.
        if (args.size() < 2)
            return QStringLiteral("CONVERT") + range(open, close + 1);
        const QString type = range(args[0].first, args[0].second).trimmed().toUpper();
        const QString value = arg(args[1]);
        // Style 103 gives day/month/year text whatever the target type is.
        if (args.size() >= 3 && arg(args[2]) == QLatin1String("103"))
            return QStringLiteral("TO_CHAR(%1,'DD/MM/YYYY')").arg(value);
        if (type.contains(QLatin1String("CHAR")))
            return QStringLiteral("TO_CHAR(%1)").arg(value);
        if (type.contains(QLatin1String("INT")) || type.startsWith(QLatin1String("NUMERIC")) ||
            type.startsWith(QLatin1String("DECIMAL")) || type.startsWith(QLatin1String("FLOAT")))
            return QStringLiteral("TO_NUMBER(%1)").arg(value);
        // Any other type becomes a CAST: CONVERT(datetime, x) gives CAST(x AS DATETIME).
        return QStringLiteral("CAST(%1 AS %2)").arg(value, type);
    }

    // Translates the construct that starts at i, appends it and returns where the next
    // one starts.
    qsizetype one(qsizetype i, qsizetype end, QString &out) const {
        const Token &t = m_t[i];
        const qsizetype n = next(i + 1, end);
        // A name followed by a parenthesis that closes within the text: a call. Text cut
        // short before its ")" is left as written.
        const qsizetype close = n < end && m_t[n].kind == TokenKind::OpenParen ? matching(n, end) : end;
        const bool call = close < end;

        // "SELECT TOP 5 A FROM T" becomes "SELECT * FROM (SELECT A FROM T) WHERE ROWNUM <= 5". A
        // parenthesised count is used as its inner text.
        if (t.isKeyword(QLatin1String("SELECT")) && n < end && m_t[n].isKeyword(QLatin1String("TOP"))) {
            qsizetype count = next(n + 1, end);
            QString rows;
            qsizetype after = count + 1;
            if (count < end && m_t[count].kind == TokenKind::Number) {
                rows = m_t[count].text;
            } else if (count < end && m_t[count].kind == TokenKind::OpenParen) {
                const qsizetype closeCount = matching(count, end);
                if (closeCount < end) {
                    rows = range(count + 1, closeCount).trimmed();
                    after = closeCount + 1;
                }
            }
            // A TOP with neither a number nor a closed parenthesis leaves SELECT as written, and
            // TOP follows as an ordinary token.
            if (!rows.isEmpty()) {
                // The stop token, a ")" or ";", is not consumed, so the outer walk copies it after
                // the added ROWNUM test.
                const qsizetype stop = selectEnd(after, end);
                out += QStringLiteral("SELECT * FROM (SELECT") + range(after, stop) +
                       QStringLiteral(") WHERE ROWNUM <= ") + rows;
                return stop;
            }
        }
        if (t.isKeyword(QLatin1String("CONVERT")) && call) {
            out += convert(n, close);
            return close + 1;
        }
        if (t.isKeyword(QLatin1String("CHARINDEX")) && call) {
            const auto args = arguments(n, close);
            if (args.size() == 2) {
                // The argument order swaps: CHARINDEX(needle, haystack) becomes INSTR(haystack,
                // needle).
                out += QStringLiteral("INSTR(%1, %2)").arg(arg(args[1]), arg(args[0]));
                return close + 1;
            }
            // With any other number of arguments only the name changes, and the arguments are
            // translated as ordinary tokens.
            out += QStringLiteral("INSTR");
            return i + 1;
        }
        if (t.isKeyword(QLatin1String("LEN")) && call) {
            // Only the name changes. Returning i + 1 lets the arguments be translated token by
            // token.
            out += QStringLiteral("LENGTH");
            return i + 1;
        }
        if (t.isKeyword(QLatin1String("ISNULL")) && call) {
            out += QStringLiteral("NVL");
            return i + 1;
        }
        if (t.isKeyword(QLatin1String("GETDATE")) && call) {
            out += QStringLiteral("SYSDATE");
            // GETDATE() loses its parentheses as well as its name.
            return close + 1;
        }
        if (t.isKeyword(QLatin1String("WITH")) && call) {
            // Only WITH(NOLOCK) is dropped; any other WITH(...) falls through and is copied.
            if (range(n + 1, close).trimmed().compare(QLatin1String("NOLOCK"), Qt::CaseInsensitive) == 0)
                return close + 1;
        }
        // n == i + 1 requires the dot to follow DBO directly; "DBO." is dropped and the name after
        // it is kept.
        if (t.isKeyword(QLatin1String("DBO")) && n < end && m_t[n].kind == TokenKind::Dot && n == i + 1)
            return n + 1;
        if (t.kind == TokenKind::BracketName && !t.unterminated) {
            // "[Mis Datos]" becomes "Mis Datos" in double quotes, with any double quote inside
            // doubled.
            out += QLatin1Char('"') + QString(t.value()).replace(QLatin1String("\""), QLatin1String("\"\"")) +
                   QLatin1Char('"');
            return i + 1;
        }
        if (t.kind == TokenKind::Operator && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") ||
                                              t.text == QLatin1String("!="))) {
            // Oracle stores '' as NULL, so "= ''" becomes IS NULL and "<> ''" or "!= ''" becomes
            // IS NOT NULL; a national N'' is left alone.
            if (n < end && m_t[n].kind == TokenKind::String && !m_t[n].national && m_t[n].value().isEmpty()) {
                out += t.text == QLatin1String("=") ? QStringLiteral(" IS NULL ")
                                                    : QStringLiteral(" IS NOT NULL ");
                return n + 1;
            }
        }
        // Only a whole, terminated string in day/month/year form becomes TO_DATE; other strings
        // are copied.
        if (t.kind == TokenKind::String && !t.unterminated && kDayMonthYear.match(t.value()).hasMatch()) {
            out += toDate(t.text, t.value());
            return i + 1;
        }
        // Any other token is copied exactly as written, including whitespace.
        out += t.text;
        return i + 1;
    }

    Tokens m_t;
};

} // namespace

bool isOracleConnection(const QString &connectionString) {
    return containsAsciiWord(connectionString, QLatin1StringView("ORACLE"));
}

QString oracleDictionary(const QString &sql) {
    // DatosTabla writes date keys between "#"; they are plain date literals for Oracle.
    const QString quotedDates = rewriteOutsideLiterals(sql, [](const QString &text) {
        QString result = text;
        // \1 is the date without its '#' signs, so #d/m/yyyy# becomes 'd/m/yyyy', which the
        // TO_DATE rule then converts.
        return result.replace(kHashDate, QStringLiteral("'\\1'"));
    });
    const Tokens tokens = sql::tokenize(quotedDates);
    return Translator(tokens).range(0, tokens.size());
}

} // namespace vta::data
