#include "platform/ado/ConnectionString.h"

#include "platform/core/RuntimeError.h"

namespace vta::ado {

namespace {

[[noreturn]] void malformed(const QString &why) {
    throw RuntimeError(errnum::Unspecified,
                       QStringLiteral("La cadena de conexión no es válida: %1.").arg(why),
                       QStringLiteral("ADODB.Connection"));
}

QString normalisedKey(const QString &key) {
    return key.simplified().toLower();
}

// Reads a value that starts at text[pos] up to the ";" that ends it; a value opened by
// "{", '"' or "'" runs to its closing mark. Leaves pos on the ";" (or the end).
QString readValue(const QString &text, qsizetype &pos) {
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos < text.size() && (text.at(pos) == u'{' || text.at(pos) == u'"' || text.at(pos) == u'\'')) {
        const QChar close = text.at(pos) == u'{' ? u'}' : text.at(pos);
        const qsizetype end = text.indexOf(close, pos + 1);
        if (end < 0)
            malformed(QStringLiteral("falta el cierre %1 de un valor").arg(close));
        const QString value = text.mid(pos + 1, end - pos - 1);
        pos = end + 1;
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
        if (pos < text.size() && text.at(pos) != u';')
            malformed(QStringLiteral("hay texto después del valor \"%1\"").arg(value));
        return value;
    }
    const qsizetype end = text.indexOf(u';', pos);
    const qsizetype stop = end < 0 ? text.size() : end;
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
        if (semicolon >= 0 && (equals < 0 || semicolon < equals)) {
            if (!text.mid(pos, semicolon - pos).trimmed().isEmpty())
                malformed(QStringLiteral("\"%1\" no tiene la forma clave=valor")
                              .arg(text.mid(pos, semicolon - pos).trimmed()));
            pos = semicolon + 1;
            continue;
        }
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
        result.m_pairs.append({key, readValue(text, pos)});
        if (pos < text.size())
            ++pos; // the ";"
    }
    return result;
}

QString ConnectionString::value(std::initializer_list<const char *> keys) const {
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

} // namespace vta::ado
