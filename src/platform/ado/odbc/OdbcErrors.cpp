/*
 * Turns ODBC driver diagnostics into the messages and native numbers the program expects from SQL
 * Server. serverText strips a driver's trailer and severity prefix. connectFailure runs each
 * record through serverText, picks a category from native numbers, SQLSTATEs or message text, and
 * builds the entry with serverError. isTimeout recognises the timeout SQLSTATE of either driver.
 */
#include "platform/ado/odbc/OdbcErrors.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"

#include <QRegularExpression>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

} // namespace

QString serverText(const QString &message) {
    QString text = message;
    // Everything from the trailer onward goes: "ERROR: relation x does not exist;\nError while
    // executing the query" keeps "ERROR: relation x does not exist" before the prefix is removed
    // below.
    const qsizetype tail = text.indexOf(QLatin1String(";\nError while"));
    if (tail >= 0)
        text.truncate(tail);
    // The pattern is anchored, so only a leading severity word is removed. Being static, it is
    // compiled once.
    static const QRegularExpression prefix(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    text.remove(prefix);
    return text.trimmed();
}

bool isTimeout(const OdbcDiagnostic &d) {
    // HYT00 is the ODBC timeout state; 57014 is PostgreSQL's cancelled query.
    return d.sqlState == QLatin1String("HYT00") || d.sqlState == QLatin1String("57014");
}

Error connectFailure(const QString &serverName, const QString &database, const QString &user,
                     const QList<OdbcDiagnostic> &diagnostics) {
    QStringList causes;
    // The category starts as an unreachable server. Each matching record overwrites it, so the
    // last matching record decides.
    int nativeError = native::ServerNotFound;
    for (const OdbcDiagnostic &d : diagnostics) {
        const QString text = serverText(d.message);
        causes.append(text);
        // SQL Server's own numbers come through FreeTDS; psqlodbc's native number is always 1
        if (d.nativeError == native::LoginFailed || d.nativeError == native::CannotOpenDatabase) {
            nativeError = d.nativeError;
        } else if (d.sqlState == QLatin1String("28P01") || d.sqlState == QLatin1String("28000") ||
                   text.contains(QLatin1String("password authentication failed")) ||
                   text.contains(QLatin1String("no password supplied")) ||
                   (text.contains(QLatin1String("role \"")) &&
                    text.contains(QLatin1String("does not exist")))) {
            nativeError = native::LoginFailed;
        } else if (d.sqlState == QLatin1String("3D000") || (text.contains(QLatin1String("database \"")) &&
                                                            text.contains(QLatin1String("does not exist")))) {
            nativeError = native::CannotOpenDatabase;
        }
    }
    // Every record's text is kept, joined with " / ", so two records "a" and "b" give "a / b".
    const QString cause = causes.isEmpty() ? QStringLiteral("el controlador no dio el motivo")
                                           : causes.join(QStringLiteral(" / "));
    QString description;
    switch (nativeError) {
    case native::LoginFailed:
        description =
            QStringLiteral("Login failed for user '%1'. Servidor %2: %3").arg(user, serverName, cause);
        break;
    case native::CannotOpenDatabase:
        description = QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed. "
                                     "Servidor %2: %3")
                          .arg(database, serverName, cause);
        break;
    default:
        description = QStringLiteral("No se puede conectar con el servidor %1: %2").arg(serverName, cause);
        break;
    }
    return serverError(nativeError, description, kSource);
}

} // namespace vta::ado
