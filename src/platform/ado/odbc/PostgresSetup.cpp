#include "platform/ado/odbc/PostgresSetup.h"

#include "platform/sqldialect/TextLiteral.h"

namespace vta::ado {

namespace {

// T-SQL's LIKE pattern as a regular expression for "~*": "%" any run, "_" one character,
// "[abc]", "[a-c]" and "[^a]" one character of (or not of) a set, a "]" first in a set
// one of its members, an unclosed "[" itself; nothing escapes unless an escape character
// is given, which makes the next character itself. Trailing blanks of the value do not
// count (SQL Server ignores them for varchar), those of the pattern do. Every other
// character stands for itself: the ones a regular expression reads otherwise are
// escaped. Written without "?" or braces, which ODBC would read as its own markers.
const char kLikeRegexBody[] = R"(
DECLARE
    metacharacters CONSTANT text COLLATE "C" := chr(92) || '^$.|*+()[]' || chr(63) || chr(123) || chr(125);
    set_specials CONSTANT text COLLATE "C" := chr(92) || '^-[]';
    -- byte-wise: the caller's collation may be one that refuses substring searches
    p CONSTANT text COLLATE "C" := pattern;
    e CONSTANT text COLLATE "C" := escape_char;
    n CONSTANT integer := length(pattern);
    result text := '';
    i integer := 1;
    j integer;
    c text COLLATE "C";
    d text COLLATE "C";
    members text;
    first boolean;
    closed boolean;
BEGIN
    IF p IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE i <= n LOOP
        c := substr(p, i, 1);
        IF e IS NOT NULL AND c = e AND i < n THEN
            i := i + 1;
            c := substr(p, i, 1);
            result := result || CASE WHEN strpos(metacharacters, c) > 0 THEN chr(92) ELSE '' END || c;
        ELSIF c = '%' THEN
            result := result || '.*';
        ELSIF c = '_' THEN
            result := result || '.';
        ELSIF c = '[' THEN
            j := i + 1;
            members := '';
            IF j <= n AND substr(p, j, 1) = '^' THEN
                members := '^';
                j := j + 1;
            END IF;
            first := true;
            closed := false;
            WHILE j <= n LOOP
                d := substr(p, j, 1);
                IF d = ']' AND NOT first THEN
                    closed := true;
                    EXIT;
                END IF;
                first := false;
                members := members || CASE WHEN strpos(set_specials, d) > 0 THEN chr(92) ELSE '' END || d;
                IF j + 2 <= n AND substr(p, j + 1, 1) = '-' AND substr(p, j + 2, 1) <> ']' THEN
                    d := substr(p, j + 2, 1);
                    members := members || '-' ||
                               CASE WHEN strpos(set_specials, d) > 0 THEN chr(92) ELSE '' END || d;
                    j := j + 2;
                END IF;
                j := j + 1;
            END LOOP;
            IF closed THEN
                result := result || '[' || members || ']';
                i := j;
            ELSE
                result := result || chr(92) || '[';
            END IF;
        ELSE
            result := result || CASE WHEN strpos(metacharacters, c) > 0 THEN chr(92) ELSE '' END || c;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN '^(' || result || ') *$';
END
)";

} // namespace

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
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION vta_like_regex(pattern text, escape_char text DEFAULT NULL) "
            "RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS ") +
            sql::textLiteral(QString::fromLatin1(kLikeRegexBody)),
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
