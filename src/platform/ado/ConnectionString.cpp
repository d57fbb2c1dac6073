/*
 * Parses and builds key=value connection strings separated by semicolons. parse walks the text
 * pair by pair and folds each key to lower case with single spaces. readValue reads a braced,
 * double-quoted or single-quoted value, or plain text up to the next semicolon. Any malformed
 * piece raises a run-time error. connectionStringValue and the builder write values in a form
 * parse reads back unchanged.
 */
#include "platform/ado/ConnectionString.h"

#include "platform/core/RuntimeError.h"

namespace vta::ado {

namespace {

[[noreturn]] void malformed(const QString &why) {
    throw RuntimeError(errnum::Unspecified,
                       QStringLiteral("La cadena de conexión no es válida: %1.").arg(why),
                       QStringLiteral("ADODB.Connection"));
}

// " Data  Source " becomes "data source"; value and contains must be given keys in this folded
// form.
QString normalisedKey(const QString &key) {
    return key.simplified().toLower();
}

// A value in braces from text[pos], the opening "{": "}}" inside stands for "}", a single
// "}" closes it. Leaves pos after the closing brace.
QString readBracedValue(const QString &text, qsizetype &pos) {
    QString value;
    for (qsizetype at = pos + 1; at < text.size(); ++at) {
        if (text.at(at) != u'}') {
            value += text.at(at);
            continue;
        }
        // "}}" stands for one brace, so a braced value written as "{a}}b}" reads as "a}b".
        if (at + 1 < text.size() && text.at(at + 1) == u'}') {
            value += u'}';
            ++at;
            continue;
        }
        pos = at + 1;
        return value;
    }
    malformed(QStringLiteral("falta el cierre } de un valor"));
}

// Reads a value that starts at text[pos] up to the ";" that ends it; a value opened by
// "{", '"' or "'" runs to its closing mark. Leaves pos on the ";" (or the end).
QString readValue(const QString &text, qsizetype &pos) {
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos < text.size() && (text.at(pos) == u'{' || text.at(pos) == u'"' || text.at(pos) == u'\'')) {
        QString value;
        if (text.at(pos) == u'{') {
            value = readBracedValue(text, pos);
        } else {
            const QChar close = text.at(pos);
            // Quoted values have no escape: the next matching quote ends them, so they cannot hold
            // their own quote.
            const qsizetype end = text.indexOf(close, pos + 1);
            if (end < 0)
                malformed(QStringLiteral("falta el cierre %1 de un valor").arg(close));
            value = text.mid(pos + 1, end - pos - 1);
            pos = end + 1;
        }
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
        // After the closing mark only blanks may come before ";", so "'x' y;" is malformed.
        if (pos < text.size() && text.at(pos) != u';')
            malformed(QStringLiteral("hay texto después del valor \"%1\"").arg(value));
        return value;
    }
    const qsizetype end = text.indexOf(u';', pos);
    const qsizetype stop = end < 0 ? text.size() : end;
    // A plain value is trimmed and may hold "=", since only ";" ends it.
    const QString value = text.mid(pos, stop - pos).trimmed();
    pos = stop;
    return value;
}

} // namespace

ConnectionString ConnectionString::parse(const QString &text) {
    ConnectionString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(u'=', pos);
        const qsizetype semicolon = text.indexOf(u';', pos);
        // A blank segment such as ";;" or a trailing ";" is skipped. Text that reaches ";" with no
        // "=" is malformed.
        if (semicolon >= 0 && (equals < 0 || semicolon < equals)) {
            if (!text.mid(pos, semicolon - pos).trimmed().isEmpty())
                malformed(QStringLiteral("\"%1\" no tiene la forma clave=valor")
                              .arg(text.mid(pos, semicolon - pos).trimmed()));
            pos = semicolon + 1;
            continue;
        }
        // Trailing text with no "=" is malformed unless it is blank.
        if (equals < 0) {
            if (!text.mid(pos).trimmed().isEmpty())
                malformed(
                    QStringLiteral("\"%1\" no tiene la forma clave=valor").arg(text.mid(pos).trimmed()));
            break;
        }
        const QString key = normalisedKey(text.mid(pos, equals - pos));
        if (key.isEmpty())
            malformed(QStringLiteral("falta el nombre de una clave antes de \"=\""));
        pos = equals + 1;
        // Repeated keys are all kept in order; lookups return the first.
        result.m_pairs.append({key, readValue(text, pos)});
        // readValue left pos on the ";" or at the end, so this steps past the separator only.
        if (pos < text.size())
            ++pos; // the ";"
    }
    return result;
}

QString ConnectionString::value(std::initializer_list<const char *> keys) const {
    // Keys are tried in the order given, so an earlier key with any pair wins over a later one.
    for (const char *key : keys) {
        const QString wanted = QString::fromLatin1(key);
        for (const auto &pair : m_pairs) {
            if (pair.first == wanted)
                return pair.second;
        }
    }
    return {};
}

bool ConnectionString::contains(const char *key) const {
    const QString wanted = QString::fromLatin1(key);
    for (const auto &pair : m_pairs) {
        if (pair.first == wanted)
            return true;
    }
    return false;
}

QString connectionStringValue(const QString &value) {
    // Plain means no ";" or braces, no surrounding blanks and no leading quote, so readValue's
    // plain branch returns the value unchanged.
    const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') &&
                       value.trimmed() == value && !value.startsWith(u'"') && !value.startsWith(u'\'');
    if (plain)
        return value;
    // "a;b}" is written as "{a;b}}}", which readBracedValue reads back as "a;b}".
    return QLatin1Char('{') + QString(value).replace(QLatin1String("}"), QLatin1String("}}")) +
           QLatin1Char('}');
}

ConnectionStringBuilder &ConnectionStringBuilder::add(const QString &key, const QString &value) {
    m_text += key + QLatin1Char('=') + connectionStringValue(value) + QLatin1Char(';');
    return *this;
}

// Appended as it stands: the caller supplies pairs already formatted, with their own ";".
ConnectionStringBuilder &ConnectionStringBuilder::addText(const QString &pairs) {
    m_text += pairs;
    return *this;
}

} // namespace vta::ado
