#include "platform/ado/odbc/PostgresSetup.h"

namespace vta::ado {

QStringList postgresDatabaseSetup(const QString &database) {
    const QString quotedDatabase =
        QLatin1Char('"') + QString(database).replace(u'"', QLatin1String("\"\"")) + QLatin1Char('"');
    return {
        // Without regard to case (ks-level2: accents still count), Spanish order (ñ after
        // n). Blanks count, leading ones above all: the suite's codes are padded on the
        // left and ordered by them. A nondeterministic collation keeps varchar(n) sizes,
        // which citext would lose.
        QStringLiteral("CREATE COLLATION IF NOT EXISTS vta_ci (provider = icu, locale = 'es-u-ks-level2', "
                       "deterministic = false)"),
        QStringLiteral("ALTER DATABASE %1 SET datestyle = 'ISO, DMY'").arg(quotedDatabase),
        // [otra].dbo.tabla: another database of the server, reached through foreign tables
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS postgres_fdw"),
        QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE AS "
                       "'SELECT localtimestamp(3)'"),
        // LEN does not count trailing blanks
        QStringLiteral("CREATE OR REPLACE FUNCTION len(text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
                       "'SELECT length(rtrim($1, '' ''))'"),
        // CHARINDEX ignores case; a start position before 1 is 1
        QStringLiteral("CREATE OR REPLACE FUNCTION charindex(text, text) RETURNS integer LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT strpos(lower($2 COLLATE \"und-x-icu\"), lower($1 COLLATE "
                       "\"und-x-icu\"))'"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION charindex(text, text, integer) RETURNS integer LANGUAGE "
            "sql IMMUTABLE AS 'SELECT CASE WHEN p = 0 THEN 0 ELSE p + s - 1 END FROM (SELECT "
            "greatest($3, 1) AS s) AS a, LATERAL (SELECT charindex($1, substr($2, s)) AS p) AS b'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION replicate(text, integer) RETURNS text LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT repeat($1, $2)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION space(integer) RETURNS text LANGUAGE sql IMMUTABLE AS "
                       "'SELECT repeat('' '', $1)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
                       "AS 'SELECT CAST(extract(year FROM $1) AS integer)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
                       "AS 'SELECT CAST(extract(month FROM $1) AS integer)'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
                       "'SELECT CAST(extract(day FROM $1) AS integer)'"),
    };
}

} // namespace vta::ado
