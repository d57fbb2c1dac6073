// PostgreSQL through psqlodbc: the program's T-SQL is adapted and run statement by
// statement, one database per connection, names folded to lower case, transactions by the
// driver's autocommit switch, and errors read by their SQLSTATE (psqlodbc's native number
// is always 1).

#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/ServerErrors.h"
#include "platform/ado/odbc/OdbcServer.h"
#include "platform/ado/odbc/PostgresSetup.h"
#include "platform/sqldialect/DialectRules.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QRegularExpression>

namespace vta::ado {

namespace {

const QString kSource = QString::fromLatin1(kOdbcSource);

struct StateMapping {
    const char *sqlState;
    int nativeError;
    bool endsStatement; // followed by 3621
};

constexpr StateMapping kStates[] = {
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

QString quotedNameIn(const QString &message) {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const auto match = quoted.match(message);
    return match.hasMatch() ? match.captured(1) : QString();
}

// SQL Server's wording where the program or its log may look at it.
QString description(int nativeError, const QString &text) {
    switch (nativeError) {
    case native::InvalidObject:
        return QStringLiteral("Invalid object name '%1'.").arg(quotedNameIn(text));
    case native::InvalidColumn:
        return QStringLiteral("Invalid column name '%1'.").arg(quotedNameIn(text));
    case native::Truncation:
        return QStringLiteral("String or binary data would be truncated. (%1)").arg(text);
    default:
        return text;
    }
}

bool isLinkLost(const OdbcDiagnostic &d) {
    return d.sqlState.startsWith(QLatin1String("08")) || d.sqlState == QLatin1String("57P01") ||
           d.sqlState == QLatin1String("57P02") || d.sqlState == QLatin1String("57P03") ||
           d.message.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive) ||
           d.message.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive) ||
           d.message.contains(QLatin1String("connection is dead"), Qt::CaseInsensitive) ||
           d.message.contains(QLatin1String("could not send data"), Qt::CaseInsensitive);
}

QString doubleQuoted(const QString &name) {
    return QLatin1Char('"') + QString(name).replace(u'"', QLatin1String("\"\"")) + QLatin1Char('"');
}

class PostgresQuirks final : public OdbcServer {
public:
    QString engineName() const override { return QStringLiteral("postgresql"); }

    QString driverName(const OdbcSettings &settings) const override { return settings.postgresDriver; }
    QString connectionString(const ServerLocation &location, const OdbcLogin &login,
                             const OdbcSettings &settings) const override {
        return postgresConnectionString(location, login, settings);
    }
    bool foldsNames() const override { return true; }
    QString useDatabaseStatement(const QString &) const override { return {}; }

    QString administrationDatabase() const override { return QStringLiteral("postgres"); }
    QStringList databaseSetup(const QString &database) const override {
        QStringList setup = postgresDatabaseSetup(database);
        // [otra].dbo.tabla: the program's own login imports the other database's tables,
        // which takes the foreign data wrapper that only the administrator may hand out
        setup.append(QStringLiteral("GRANT USAGE ON FOREIGN DATA WRAPPER postgres_fdw TO PUBLIC"));
        return setup;
    }
    QString dropDatabaseStatement(const QString &database) const override {
        return QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(doubleQuoted(database));
    }

    QString quoteName(const QString &name) const override { return doubleQuoted(name); }
    bool adaptsBatches() const override { return true; }
    // psqlodbc answers a SELECT's row count for statements that change no rows
    bool countsRowsOfEveryStatement() const override { return false; }
    TransactionStatements transactionStatements() const override { return {}; }
    // psqlodbc carries out a statement's own limit by setting statement_timeout before it
    // and again after it, round trips that the session's one setting spares.
    QString sessionTimeoutStatement(int seconds) const override {
        return QStringLiteral("SET statement_timeout = %1").arg(postgresTimeoutMilliseconds(seconds));
    }
    QString lastIdentityQuery() const override { return QStringLiteral("SELECT lastval()"); }
    QString insertGivingKey(const QString &insert, const QString &keyColumn) const override {
        return insert + QStringLiteral(" RETURNING ") + keyColumn;
    }
    // ctid: one row even when the table has no key and two rows read alike
    QString updateOneRow(const QString &table, const QString &assignments,
                         const QString &where) const override {
        return QStringLiteral("UPDATE %1 SET %2 WHERE ctid = (SELECT ctid FROM %1 WHERE %3 LIMIT 1)")
            .arg(table, assignments, where);
    }
    // PL/pgSQL parses every statement of a block it never runs
    QString syntaxCheck(const QString &statements) const override {
        QString tag = QStringLiteral("$vta$");
        for (int n = 1; statements.contains(tag); ++n)
            tag = QStringLiteral("$vta%1$").arg(n);
        return QStringLiteral("DO %1 BEGIN RETURN;\n%2END %1").arg(tag, statements);
    }
    // One database per connection: the other database's tables are imported as foreign
    // tables into a schema the program owns (the qualifier the adapter writes, under a
    // prefix of its own: nothing else is ever dropped). The session's own login does it:
    // it needs USAGE on postgres_fdw, which database creation grants, and the right to
    // create schemas in its database.
    QStringList reachDatabase(const QString &database, const ServerLocation &location,
                              const OdbcLogin &login) const override {
        const QString reserved = sql::postgresRules().databaseQualifier(database);
        const QString port = location.port.isEmpty() ? QStringLiteral("5432") : location.port;
        return {
            QStringLiteral(
                "CREATE SERVER IF NOT EXISTS %1 FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host %2, "
                "port %3, dbname %4)")
                .arg(reserved, sql::textLiteral(location.host), sql::textLiteral(port),
                     sql::textLiteral(database.toLower())),
            QStringLiteral("DROP USER MAPPING IF EXISTS FOR CURRENT_USER SERVER %1").arg(reserved),
            QStringLiteral("CREATE USER MAPPING FOR CURRENT_USER SERVER %1 OPTIONS (user %2, password %3)")
                .arg(reserved, sql::textLiteral(login.user), sql::textLiteral(login.password)),
            QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(reserved),
            QStringLiteral("CREATE SCHEMA %1").arg(reserved),
            QStringLiteral("IMPORT FOREIGN SCHEMA public FROM SERVER %1 INTO %2").arg(reserved, reserved),
        };
    }

    // Every row version of the catalog has its own place and transaction: their count and
    // the sum of their hashes change with any row of the tables' own entries, columns,
    // defaults, indexes (the primary key) and notes inserted, updated or deleted, and not
    // with the statistics VACUUM and ANALYZE write in place. Only the tables asked for, and
    // the schema's relations with their own notes when the list of tables is asked for: a
    // new session pays for what it goes on using, not for every column and note of the
    // schema. Both spellings of a table's name are given, so a table created later under
    // the other spelling changes the version too.
    QString catalogStateQuery(const QStringList &tables, bool tableList) const override {
        static const QString schema = QStringLiteral("coalesce(current_schema(), 'public')");
        if (tables.isEmpty() && !tableList)
            return QStringLiteral("SELECT %1, '0:0'").arg(schema);
        QStringList names;
        for (const QString &table : tables)
            names.append(sql::textLiteral(table));
        const QString relations =
            QStringLiteral("SELECT oid, relname, tableoid, ctid, xmin FROM pg_class WHERE relnamespace = "
                           "(SELECT oid FROM pg_namespace WHERE nspname = %1)")
                .arg(schema);
        const QString named = QStringLiteral("relname = ANY (ARRAY[%1]::name[])").arg(names.join(u','));
        // k: the tables asked for; c: every relation of the schema, when the list is asked
        // for (the tables' own rows are among them)
        const QString with = tableList
                                 ? QStringLiteral("c AS (%1), k AS (SELECT oid FROM c WHERE %2)")
                                       .arg(relations, names.isEmpty() ? QStringLiteral("false") : named)
                                 : QStringLiteral("k AS (%1 AND %2)").arg(relations, named);
        // The tables' oids as an array rather than a subquery: a new backend plans the
        // check with cold caches, and a join per catalog cost it more than the rows do.
        QString rows =
            QStringLiteral(
                "SELECT tableoid, ctid, xmin FROM %1 "
                "UNION ALL SELECT tableoid, ctid, xmin FROM pg_attribute WHERE attrelid = ANY (ARRAY(SELECT "
                "oid FROM k)) "
                "UNION ALL SELECT tableoid, ctid, xmin FROM pg_attrdef WHERE adrelid = ANY (ARRAY(SELECT oid "
                "FROM k)) "
                "UNION ALL SELECT tableoid, ctid, xmin FROM pg_index WHERE indrelid = ANY (ARRAY(SELECT oid "
                "FROM k)) "
                "UNION ALL SELECT tableoid, ctid, xmin FROM pg_description WHERE objoid = ANY (ARRAY(SELECT "
                "oid FROM k))")
                .arg(tableList ? QLatin1String("c") : QLatin1String("k"));
        if (tableList)
            rows += QStringLiteral(
                " UNION ALL SELECT tableoid, ctid, xmin FROM pg_description WHERE objoid = ANY "
                "(ARRAY(SELECT oid FROM c)) AND objsubid = 0 AND objoid <> ALL (ARRAY(SELECT oid "
                "FROM k))");
        return QStringLiteral("WITH %1, r AS (%2) SELECT %3, count(*) || ':' || "
                              "coalesce(sum(hashtext(tableoid::text || ctid::text || xmin::text)), 0) FROM r")
            .arg(with, rows, schema);
    }
    DeclaredTypes declaredTypes() const override { return DeclaredTypes::ProgramsNotes; }
    // psqlodbc leaves the REMARKS of its catalog functions empty: the notes come from the
    // catalog itself
    QString columnNotesQuery(const QString &schema, const QString &table) const override {
        return QStringLiteral(
                   "WITH t AS (SELECT to_regclass(quote_ident(%1) || '.' || quote_ident(%2)) AS oid) "
                   "SELECT attname, col_description(attrelid, attnum) FROM pg_attribute, t WHERE "
                   "attrelid = t.oid AND attnum > 0 UNION ALL SELECT '', obj_description(t.oid, "
                   "'pg_class') FROM t")
            .arg(sql::textLiteral(schema), sql::textLiteral(table));
    }
    QString tableNotesQuery(const QString &schema) const override {
        return QStringLiteral(
                   "SELECT relname, obj_description(oid, 'pg_class') FROM pg_class WHERE "
                   "relnamespace = to_regnamespace(quote_ident(%1)) AND relkind IN ('r', 'v', 'p', "
                   "'f') AND obj_description(oid, 'pg_class') IS NOT NULL")
            .arg(sql::textLiteral(schema));
    }
    bool isSystemSchema(const QString &) const override { return false; }

    // No national text types: the Unicode driver reports every text as wide. Text cannot
    // hold U+0000, which SQL Server stores like any other character.
    TextConventions textConventions() const override { return {true, true}; }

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
            const QString text = serverText(d.message);
            const auto *mapping =
                std::find_if(std::begin(kStates), std::end(kStates),
                             [&](const StateMapping &m) { return d.sqlState == QLatin1String(m.sqlState); });
            if (mapping == std::end(kStates)) {
                const Error generic = serverError(0, text, kSource);
                errors.append(Error(generic.Number(), 0,
                                    d.sqlState.isEmpty() ? generic.SQLState() : d.sqlState, text, kSource));
                continue;
            }
            const Error error =
                serverError(mapping->nativeError, description(mapping->nativeError, text), kSource);
            errors.append(error);
            if (mapping->endsStatement)
                errors.append(statementTerminated(error));
        }
        return errors;
    }
    bool isConnectionLost(const QList<OdbcDiagnostic> &diagnostics) const override {
        return std::any_of(diagnostics.begin(), diagnostics.end(), isLinkLost);
    }
};

} // namespace

const OdbcServer &postgresQuirks() {
    static const PostgresQuirks quirks;
    return quirks;
}

} // namespace vta::ado
