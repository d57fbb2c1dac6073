// Microsoft SQL Server through FreeTDS: the server the program's T-SQL was written for.
// Batches go whole and as written, transactions are the server's own statements, and the
// driver passes the server's native error numbers through.

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/odbc/OdbcServer.h"

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

// FreeTDS's own messages for a link that broke: read and write failures, unexpected end
// of the stream, a bad token, no connection.
constexpr int kFreeTdsLinkMessages[] = {20004, 20006, 20009, 20017, 20020};

bool isLinkLost(const OdbcDiagnostic &d) {
    if (d.sqlState == QLatin1String("HYT01") || d.sqlState.startsWith(QLatin1String("08")))
        return true;
    for (const int number : kFreeTdsLinkMessages) {
        if (d.nativeError == number)
            return true;
    }
    return false;
}

QString bracketed(const QString &name) {
    return QLatin1Char('[') + QString(name).replace(u']', QLatin1String("]]")) + QLatin1Char(']');
}

class SqlServerQuirks final : public OdbcServer {
public:
    QString engineName() const override { return QStringLiteral("sqlserver"); }

    QString driverName(const OdbcSettings &settings) const override { return settings.sqlServerDriver; }
    QString connectionString(const ServerLocation &location, const OdbcLogin &login,
                             const OdbcSettings &settings) const override {
        return sqlServerConnectionString(location, login, settings);
    }
    bool foldsNames() const override { return false; }
    QString useDatabaseStatement(const QString &database) const override {
        return QStringLiteral("USE ") + bracketed(database);
    }

    QString administrationDatabase() const override { return QStringLiteral("master"); }
    QStringList databaseSetup(const QString &) const override { return {}; }
    QString dropDatabaseStatement(const QString &database) const override {
        return QStringLiteral("DROP DATABASE ") + bracketed(database);
    }

    QString quoteName(const QString &name) const override { return bracketed(name); }
    bool adaptsBatches() const override { return false; }
    bool countsRowsOfEveryStatement() const override { return true; }
    TransactionStatements transactionStatements() const override {
        return {QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("COMMIT TRANSACTION"),
                QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION")};
    }
    // FreeTDS carries out each statement's own limit on the client: nothing to send
    QString sessionTimeoutStatement(int) const override { return {}; }
    QString lastIdentityQuery() const override { return QStringLiteral("SELECT @@IDENTITY"); }
    // An OUTPUT clause fails on a table with triggers (334): the identity of this scope,
    // read in the same batch, is the new row's.
    QString insertGivingKey(const QString &insert, const QString &) const override {
        return insert + QStringLiteral("; SELECT SCOPE_IDENTITY()");
    }
    QString updateOneRow(const QString &table, const QString &assignments,
                         const QString &where) const override {
        return QStringLiteral("UPDATE TOP (1) %1 SET %2 WHERE %3").arg(table, assignments, where);
    }
    // the server compiles a whole batch before it runs any of it
    QString syntaxCheck(const QString &) const override { return {}; }
    QStringList reachDatabase(const QString &, const ServerLocation &, const OdbcLogin &) const override {
        return {};
    }

    QString catalogStateQuery(const QStringList &, bool) const override { return {}; }
    DeclaredTypes declaredTypes() const override { return DeclaredTypes::TypeName; }
    QString columnNotesQuery(const QString &, const QString &) const override { return {}; }
    QString tableNotesQuery(const QString &) const override { return {}; }
    bool isSystemSchema(const QString &schema) const override {
        return schema.compare(QLatin1String("sys"), Qt::CaseInsensitive) == 0;
    }

    TextConventions textConventions() const override { return {}; }

    QList<Error> statementErrors(const QList<OdbcDiagnostic> &diagnostics) const override {
        QList<Error> errors;
        for (const OdbcDiagnostic &d : diagnostics) {
            if (d.sqlState.startsWith(QLatin1String("01")))
                continue; // warnings and informational messages
            if (isTimeout(d)) {
                errors.append(commandTimeout(kSource));
                continue;
            }
            if (isLinkLost(d)) {
                errors.append(connectionLost(kSource));
                continue;
            }
            // SQL Server 2019 and later name the column in a truncation, as 2628
            const int nativeError = d.nativeError == 2628 ? native::Truncation : d.nativeError;
            Error mapped = serverError(nativeError, serverText(d.message), kSource);
            if (!d.sqlState.isEmpty())
                mapped = Error(mapped.Number(), nativeError, d.sqlState, mapped.Description(), kSource);
            errors.append(mapped);
        }
        return errors;
    }
    bool isConnectionLost(const QList<OdbcDiagnostic> &diagnostics) const override {
        return std::any_of(diagnostics.begin(), diagnostics.end(), isLinkLost);
    }
};

} // namespace

const OdbcServer &sqlServerQuirks() {
    static const SqlServerQuirks quirks;
    return quirks;
}

} // namespace vta::ado
