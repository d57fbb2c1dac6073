#pragma once

#include "platform/ado/ColumnType.h"
#include "platform/ado/QueriedTable.h"
#include "platform/ado/SessionBackend.h"
#include "platform/ado/odbc/OdbcBlockReader.h"
#include "platform/ado/odbc/OdbcErrors.h"
#include "platform/ado/odbc/OdbcHandles.h"
#include "platform/ado/odbc/OdbcServer.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/ado/odbc/OdbcValues.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace vta::ado {

// Who the session logs in as and where.
struct OdbcTarget {
    OdbcServerKind kind = OdbcServerKind::SqlServer;
    QString serverName; // as the connection string named it
    ServerLocation location;
    OdbcLogin login;
    OdbcSettings settings;
};

// A session on a server behind unixODBC (SQL Server through FreeTDS, PostgreSQL through
// psqlodbc): one flow for every server, which asks the server's quirks (OdbcServer)
// wherever they differ.
class OdbcSession final : public SessionBackend {
public:
    // Connects within the login timeout; throws ProviderFailure naming the server.
    explicit OdbcSession(OdbcTarget target);
    ~OdbcSession() override;

    QString databaseName() const override { return m_target.login.database; }
    void useDatabase(const QString &name) override;
    void applySettings(const SessionSettings &settings) override;
    BatchResult executeBatch(const QString &tsql) override;

    int beginTransaction() override;
    int commitTransaction() override;
    int rollbackTransaction() override;
    int transactionCount() const override { return m_transactionCount; }
    bool linkLost() const override { return m_lost || !m_connection; }

    Variant lastIdentity() const override;
    QList<SchemaTable> tables() override;
    QList<SchemaTable> tablesNamed(const QString &name) override;
    QList<SchemaColumn> columns(const QString &tableName) override;
    QStringList primaryKey(const QString &table) override;
    Row insertRow(const QString &table, const QStringList &columns, const Row &values,
                  const QList<ColumnInfo> &resultColumns) override;
    qint64 updateRow(const QString &table, const QStringList &columns, const Row &values,
                     const QStringList &keyColumns, const Row &keyValues) override;

    // Runs one statement of the engine's own (no adaptation, no result kept); throws
    // ProviderFailure with its errors.
    void runPlain(const QString &sql);

private:
    struct ColumnMeta {
        QString storedName;   // as the server holds it
        QString declaredName; // as the program wrote it
        ColumnType type;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT decimals = 0;
        bool nullable = true;
        bool hasDefault = false;
        QString defaultText;
    };
    struct TableInfo {
        QString storedName;
        QString declaredName;
        QList<ColumnMeta> columns;
        QStringList primaryKey; // stored names, in key order
        const ColumnMeta *column(const QString &name) const;
        const ColumnMeta &require(const QString &name) const; // throws 207 when missing
    };
    struct CachedBatch {
        sql::AdaptedBatch batch;           // a server that adapts batches: the statements it runs
        QHash<QString, QString> spellings; // lower case name -> as the program wrote it
        int runnable = 0;
        std::optional<QueriedTable> source; // the table of the first result, when one
        QString shape;                      // what the batch shares with others of its shape
    };
    // The table the first result of a batch reads, with its catalog entry read before the
    // batch runs: a driver that streams results cannot answer a catalog call meanwhile.
    struct ResultSource {
        QueriedTable query;
        TableInfo table;
    };

    void connect();
    Error cannotOpen(const QString &database) const;
    bool runStatement(const QString &text, BatchResult &result, const ResultSource *source);
    bool collectResults(SQLRETURN rc, const QString &text, BatchResult &result, const ResultSource *source);
    BatchResult runWholeBatch(const QString &tsql);
    BatchResult runAdaptedBatch(const QString &tsql);
    bool syntaxRefused(const CachedBatch &cached, BatchResult &result);
    const CachedBatch &prepared(const QString &tsql);
    std::optional<CachedBatch> preparedByShape(const QString &tsql);
    CachedBatch adapted(const QString &tsql) const;
    std::optional<ResultSource> resultSource(const CachedBatch &cached);
    ResultSet readResult(SQLHSTMT statement, const ResultSource *source, bool *ok,
                         QList<OdbcDiagnostic> *diagnostics);
    QList<ColumnInfo> describeColumns(SQLHSTMT statement, const ResultSource *source);
    QList<ColumnInfo> describedColumns(SQLHSTMT statement, const ResultSource *source);
    // A description kept for a statement's shape, with the result's columns as the driver
    // named and typed them: what tells that the same statement now reads another table.
    struct DriverColumn {
        QString name;
        SQLSMALLINT type = 0;
    };
    struct KeptDescription {
        QList<ColumnInfo> columns;
        QList<DriverColumn> driverColumns;
    };
    static QList<DriverColumn> driverColumns(SQLHSTMT statement);
    static bool sameDriverColumns(SQLHSTMT statement, const QList<DriverColumn> &kept);
    void describeFromCatalogAnew(const QueriedTable &query, ResultSet &result);
    // What a version of the catalog covers: tables by name, and the list of tables.
    struct CatalogScope {
        QStringList tables;
        bool tableList = false;
        bool operator==(const CatalogScope &) const = default;
    };
    // The tables listed under one name, and the spellings of the name that were looked up
    // or found: what a version must cover for the answer to hold.
    struct NamedTables {
        QStringList spellings;
        QList<SchemaTable> tables;
    };
    // What the session knows of its database's catalog: the tables read, the table list
    // or the tables it lists under the names asked for, and the first results read from one
    // table, described. Sessions of one database
    // (server, database and login) share it while the version of what it holds, read at
    // each session's first need, is the one it was read under.
    struct Catalog {
        QString schema;
        QString version;                  // empty: this session's alone
        CatalogScope versionOf;           // what the version covers
        QHash<QString, TableInfo> tables; // by lower-case name
        std::optional<QList<SchemaTable>> tableList;
        QHash<QString, NamedTables> namedTables;      // by the name as asked, while the list is not read
        QHash<QString, KeptDescription> descriptions; // by batch shape and statement
    };
    Catalog &catalog();
    static std::shared_ptr<Catalog> sharedCatalog(const QString &database, const QString &schema,
                                                  const QString &version, const CatalogScope &versionOf);
    static QHash<QString, std::shared_ptr<Catalog>> &keptCatalogs(); // by database
    static CatalogScope keptScope(const QString &database);
    QString catalogKey() const;
    void leaveCatalog();  // a new login, or another database
    void forgetCatalog(); // this session changed the catalog: nobody may go on with it
    void resolveBaseColumns(const ResultSource &source, QList<ColumnInfo> &columns) const;
    bool readRows(SQLHSTMT statement, ResultSet &result, const QList<bool> &typedByValues);
    void refreshTransactionCount();
    void attachDatabases(const QStringList &names);
    void endTransaction(SQLSMALLINT completion);
    int statementLimit() const; // the time limit the driver puts on each statement
    void keepSessionTimeout();  // the server's own limit for the session, where it keeps one
    void setAutoCommit(bool on);

    const TableInfo *tableInfo(const QString &table);
    QHash<QString, QString> tableNotes(); // lower-case table name -> note, where the server keeps them
    // The tables and views SQLTables lists for a name pattern (every one when empty), under
    // the names the program wrote; their stored names go to storedNames when given.
    QList<SchemaTable> listedTables(const QString &pattern, const QHash<QString, QString> &notes,
                                    QStringList *storedNames = nullptr);
    QString quoted(const QString &name) const;
    QString keyCondition(const TableInfo &info, const QStringList &keyColumns, const Row &keyValues,
                         QList<OdbcParameter> &parameters);
    void bindValue(const ColumnMeta &meta, const Variant &value, QList<OdbcParameter> &parameters);
    SQLHSTMT runBound(const QString &sql, QList<OdbcParameter> &parameters);
    Row storedRow(const TableInfo &info, const QStringList &keyColumns, const Row &keyValues,
                  const QList<ColumnInfo> &resultColumns);
    QList<OdbcDiagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE handle);
    [[noreturn]] void failWith(const QList<OdbcDiagnostic> &diagnostics);
    void requireLive() const;

    OdbcTarget m_target;
    const OdbcServer &m_server;
    const bool m_limitsBySession; // the server keeps the statements' time limit per session
    std::unique_ptr<OdbcConnectionHandle> m_connection;
    std::unique_ptr<OdbcStatementHandle> m_statement;
    SessionSettings m_settings;
    int m_transactionCount = 0;
    int m_sessionTimeout = -1; // the limit the server holds for the session; -1 not known
    // The limit before it was set inside the open transaction: a rollback puts it back.
    std::optional<int> m_timeoutBeforeTransaction;
    bool m_lost = false;
    QHash<QString, CachedBatch> m_batches;
    QHash<QString, CachedBatch> m_shapedBatches; // by shape: literals stood in for
    // first results not read from one table of the catalog, by batch shape and statement
    QHash<QString, KeptDescription> m_descriptions;
    QString m_describing; // the key of the statement running, while its first result is read
    bool m_describedWithoutCatalog = false; // its kept description no longer fitted
    std::shared_ptr<Catalog> m_catalog;
    bool m_catalogChangedInTransaction = false;
    QSet<QString> m_attached; // other databases reachable in this session
    BlockBuffers m_blockBuffers;
};

} // namespace vta::ado
