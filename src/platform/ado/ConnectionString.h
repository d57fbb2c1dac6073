#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vta::ado {

// A connection string such as "PROVIDER=SQLOLEDB;Server=SRV;Database =DB;UId=u;Pwd=p;":
// pairs key=value separated by ";", keys without regard to case and blanks around them
// ignored. A value may be written between braces or quotes to hold ";" itself.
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

} // namespace vta::ado
