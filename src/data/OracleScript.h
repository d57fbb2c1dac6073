#pragma once

#include <QList>
#include <QString>

// An Oracle connection takes one statement per command and has no batch separator, no
// NOCOUNT and no BEGIN TRANSACTION. A T-SQL script meant for SQL Server is therefore cut
// into statements and transaction steps before it runs there.
namespace vta::data {

struct OracleAction {
    enum class Kind { Begin, Commit, Rollback, Execute };
    Kind kind = Kind::Execute;
    QString sql; // the translated statement, for Execute

    friend bool operator==(const OracleAction &, const OracleAction &) = default;
};

// The script with SET NOCOUNT and GO taken out, line breaks turned into blanks and the
// transaction statements spelled the Oracle way (BEGIN TRANS[ACTION] becomes
// SET TRANSACTION, COMMIT/ROLLBACK TRANS[ACTION] become COMMIT/ROLLBACK). Words inside
// string literals are left alone.
QString normalizeOracleScript(const QString &script);

// The steps to run, in order: each statement starts at INSERT, DELETE, UPDATE, CREATE,
// DROP, ALTER, SET TRANSACTION, COMMIT, ROLLBACK, IF [NOT] EXIST(S) or GRANT and runs to
// the next one; text before the first of them is a statement of its own. Keywords count
// only as whole words outside string literals, so a value such as 'UPDATE 1' or a column
// such as LAST_UPDATE never cuts a statement. The transaction statements become steps of
// their own; the others are translated with oracleDictionary. Statements without an
// Oracle counterpart (SET NOCOUNT, IF NOT EXISTS) and empty ones are left out.
QList<OracleAction> oracleScriptActions(const QString &script);

} // namespace vta::data
