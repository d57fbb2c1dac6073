#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <utility>

namespace vta::ado {

// A connection string such as "PROVIDER=SQLOLEDB;Server=SRV;Database =DB;UId=u;Pwd=p;":
// pairs key=value separated by ";", keys without regard to case and blanks around them
// ignored. A value may be written between braces (a "}" inside doubled, as ODBC writes it)
// or quotes to hold ";" itself.
class ConnectionString {
public:
    // Throws vta::RuntimeError (0x80004005) naming the fault when the text is malformed.
    static ConnectionString parse(const QString &text);

    // The value of the first key present among the synonyms, or an empty text.
    QString value(std::initializer_list<const char *> keys) const;
    bool contains(const char *key) const;

    QString provider() const { return value({"provider"}); }
    QString server() const { return value({"server", "data source", "address", "addr", "network address"}); }
    QString database() const { return value({"database", "initial catalog"}); }
    QString user() const { return value({"uid", "user id", "user"}); }
    QString password() const { return value({"pwd", "password"}); }

private:
    QList<QPair<QString, QString>> m_pairs; // keys lower-cased, blanks inside collapsed
};

// A value as a connection string must hold it to be read back unchanged: as it is when it
// can be, otherwise between braces with every "}" doubled. Braces are needed for ";", "{"
// and "}", blanks at either end, and a quote at the start.
QString connectionStringValue(const QString &value);

// Writes a connection string pair by pair, each "key=value;" in the order given, the key as
// given and the value through connectionStringValue: text that needs no quoting comes out
// exactly as written by hand. Every place that builds a connection string goes through it.
class ConnectionStringBuilder {
public:
    ConnectionStringBuilder() = default;
    // Continues a connection string that ends with its ";" (or is empty).
    explicit ConnectionStringBuilder(QString start)
        : m_text(std::move(start)) {}

    ConnectionStringBuilder &add(const QString &key, const QString &value);
    // Pairs that are connection-string text already (the session's extended properties).
    ConnectionStringBuilder &addText(const QString &pairs);

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace vta::ado
