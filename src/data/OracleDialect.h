#pragma once

#include <QString>

// The program writes T-SQL. On a connection whose string names Oracle, statements are
// translated into Oracle's dialect first; the translation works on tokens and leaves the
// content of string literals alone.
namespace vta::data {

// Whether a connection string leads to Oracle: it contains "ORACLE" in any case.
bool isOracleConnection(const QString &connectionString);

// The statement in Oracle's dialect:
// - date literals written day/month/year ('31/12/2024' or #31/12/2024#) become
//   TO_DATE('31/12/2024','DD/MM/YYYY') (with HH24:MI:SS when they carry a time);
// - a comparison with the empty string (= '') becomes IS NULL, and <> '' IS NOT NULL,
//   since Oracle stores the empty string as Null;
// - CONVERT(type, x, 103) becomes TO_CHAR(x,'DD/MM/YYYY'); CONVERT to a text type
//   TO_CHAR(x); CONVERT to a whole-number type TO_NUMBER(x);
// - CHARINDEX(what, where) becomes INSTR(where, what), LEN( LENGTH(, ISNULL( NVL(,
//   GETDATE() SYSDATE;
// - [names] become "names"; with(nolock) and the dbo. owner are dropped;
// - SELECT TOP n ... becomes SELECT * FROM (SELECT ...) WHERE ROWNUM <= n, which keeps
//   the meaning of n also with WHERE, GROUP BY and ORDER BY clauses, and in subqueries.
QString oracleDictionary(const QString &sql);

} // namespace vta::data
