#pragma once

#include <QList>
#include <QString>

#include <exception>

namespace vta::ado {

// One entry of a connection's error collection, as the provider reports it.
class Error {
public:
    Error() = default;
    Error(qint32 number, int nativeError, QString sqlState, QString description, QString source)
        : m_number(number)
        , m_nativeError(nativeError)
        , m_sqlState(std::move(sqlState))
        , m_description(std::move(description))
        , m_source(std::move(source)) {}

    qint32 Number() const { return m_number; }
    int NativeError() const { return m_nativeError; }
    const QString &SQLState() const { return m_sqlState; }
    const QString &Description() const { return m_description; }
    const QString &Source() const { return m_source; }

    friend bool operator==(const Error &, const Error &) = default;

private:
    qint32 m_number = 0;
    int m_nativeError = 0;
    QString m_sqlState;
    QString m_description;
    QString m_source;
};

// The errors of the last operation on a connection, first to last.
class Errors {
public:
    int Count() const { return int(m_items.size()); }
    // Index from 0; an index out of range raises 3265.
    const Error &Item(int index) const;
    void Clear() { m_items.clear(); }

    void append(const Error &error) { m_items.append(error); }
    void append(const QList<Error> &errors) { m_items.append(errors); }
    const QList<Error> &items() const { return m_items; }

private:
    QList<Error> m_items;
};

// What an engine throws when an operation fails as a whole (an open, a commit): the
// entries go to the connection's Errors, the first one becomes the run-time error.
class ProviderFailure : public std::exception {
public:
    explicit ProviderFailure(QList<Error> errors)
        : m_errors(std::move(errors)) {}
    explicit ProviderFailure(const Error &error)
        : m_errors{error} {}
    const QList<Error> &errors() const { return m_errors; }
    const char *what() const noexcept override { return "provider failure"; }

private:
    QList<Error> m_errors;
};

} // namespace vta::ado
