#include "platform/ado/odbc/OdbcErrors.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"

#include <QRegularExpression>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

// FreeTDS's own messages for a link that broke: read and write failures, unexpected end
// of the stream, a bad token, no connection.
constexpr int kFreeTdsLinkMessages[] = {20004, 20006, 20009, 20017, 20020};

struct StateMapping {
    const char *sqlState;
    int nativeError;
    bool endsStatement; // followed by 3621
};

constexpr StateMapping kPostgresStates[] = {
    {"23505", native::DuplicateKey, true},
    {"23503", native::ConstraintConflict, true},
    {"23514", native::ConstraintConflict, true},
    {"23502", native::NullNotAllowed, true},
    {"22001", native::Truncation, true},
    {"3D000", native::CannotOpenDatabase, false},
    {"28P01", native::LoginFailed, false},
    {"28000", native::LoginFailed, false},
    {"42601", native::SyntaxError, false},
    {"42P01", native::InvalidObject, false},
    {"42703", native::InvalidColumn, false},
    {"42702", native::AmbiguousColumn, false},
    {"42883", native::UnknownFunction, false},
    {"42P07", native::ObjectExists, false},
    {"42P04", native::DatabaseExists, false},
    {"22P02", native::ConversionFailed, false},
    {"22007", native::DateConversionFailed, false},
    {"22008", native::DateConversionFailed, false},
    {"55P03", native::LockTimeout, false},
    {"40P01", 1205, false}, // deadlock victim
    {"22012", 8134, false}, // divide by zero
    {"25001", native::CommitWithoutBegin, false},
};

// psqlodbc writes "ERROR: text;\nError while executing the query": the server's text only.
QString serverText(const QString &message) {
    QString text = message;
    const qsizetype tail = text.indexOf(QLatin1String(";\nError while"));
    if (tail >= 0)
        text.truncate(tail);
    static const QRegularExpression prefix(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    text.remove(prefix);
    return text.trimmed();
}

QString quotedName(const QString &message) {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const auto match = quoted.match(message);
    return match.hasMatch() ? match.captured(1) : QString();
}

// SQL Server's wording where the program or its log may look at it.
QString postgresDescription(int nativeError, const QString &text) {
    switch (nativeError) {
    case native::InvalidObject:
        return QStringLiteral("Invalid object name '%1'.").arg(quotedName(text));
    case native::InvalidColumn:
        return QStringLiteral("Invalid column name '%1'.").arg(quotedName(text));
    case native::Truncation:
        return QStringLiteral("String or binary data would be truncated. (%1)").arg(text);
    default:
        return text;
    }
}

bool isPostgresLost(const OdbcDiagnostic &d) {
    return d.sqlState.startsWith(QLatin1String("08")) || d.sqlState == QLatin1String("57P01") ||
           d.sqlState == QLatin1String("57P02") || d.sqlState == QLatin1String("57P03") ||
           d.message.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive) ||
           d.message.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive) ||
           d.message.contains(QLatin1String("connection is dead"), Qt::CaseInsensitive) ||
           d.message.contains(QLatin1String("could not send data"), Qt::CaseInsensitive);
}

bool isSqlServerLost(const OdbcDiagnostic &d) {
    if (d.sqlState == QLatin1String("08S01") || d.sqlState == QLatin1String("HYT01") ||
        d.sqlState.startsWith(QLatin1String("08")))
        return true;
    for (const int number : kFreeTdsLinkMessages) {
        if (d.nativeError == number)
            return true;
    }
    return false;
}

bool isTimeout(const OdbcDiagnostic &d) {
    return d.sqlState == QLatin1String("HYT00") || d.sqlState == QLatin1String("57014");
}

} // namespace

bool isConnectionLost(OdbcServerKind kind, const QList<OdbcDiagnostic> &diagnostics) {
    for (const OdbcDiagnostic &d : diagnostics) {
        if (kind == OdbcServerKind::Postgres ? isPostgresLost(d) : isSqlServerLost(d))
            return true;
    }
    return false;
}

QList<Error> statementErrors(OdbcServerKind kind, const QList<OdbcDiagnostic> &diagnostics) {
    QList<Error> errors;
    for (const OdbcDiagnostic &d : diagnostics) {
        if (d.sqlState.startsWith(QLatin1String("01")))
            continue; // warnings and informational messages
        if (isTimeout(d)) {
            errors.append(commandTimeout(kSource));
            continue;
        }
        if (kind == OdbcServerKind::SqlServer) {
            if (isSqlServerLost(d)) {
                errors.append(connectionLost(kSource));
                continue;
            }
            // SQL Server 2019 and later name the column in a truncation, as 2628
            const int nativeError = d.nativeError == 2628 ? native::Truncation : d.nativeError;
            Error mapped = serverError(nativeError, serverText(d.message), kSource);
            if (!d.sqlState.isEmpty())
                mapped = Error(mapped.Number(), nativeError, d.sqlState, mapped.Description(), kSource);
            errors.append(mapped);
            continue;
        }
        if (isPostgresLost(d)) {
            errors.append(connectionLost(kSource));
            continue;
        }
        const QString text = serverText(d.message);
        bool found = false;
        for (const StateMapping &m : kPostgresStates) {
            if (d.sqlState != QLatin1String(m.sqlState))
                continue;
            const Error error = serverError(m.nativeError, postgresDescription(m.nativeError, text), kSource);
            errors.append(error);
            if (m.endsStatement)
                errors.append(statementTerminated(error));
            found = true;
            break;
        }
        if (!found) {
            const Error generic = serverError(0, text, kSource);
            errors.append(Error(generic.Number(), 0, d.sqlState.isEmpty() ? generic.SQLState() : d.sqlState,
                                text, kSource));
        }
    }
    return errors;
}

Error connectFailure(OdbcServerKind kind, const QString &serverName, const QString &database,
                     const QString &user, const QList<OdbcDiagnostic> &diagnostics) {
    QStringList causes;
    int nativeError = native::ServerNotFound;
    for (const OdbcDiagnostic &d : diagnostics) {
        const QString text = serverText(d.message);
        causes.append(text);
        if (kind == OdbcServerKind::SqlServer &&
            (d.nativeError == native::LoginFailed || d.nativeError == native::CannotOpenDatabase)) {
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
