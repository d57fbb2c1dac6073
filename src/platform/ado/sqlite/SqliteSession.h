#pragma once

#include "platform/ado/ColumnType.h"
#include "platform/ado/QueriedTable.h"
#include "platform/ado/SessionBackend.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <optional>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace vta::ado {

// A session on one database file of a SQLite "server" folder.
class SqliteSession final : public SessionBackend {
public:
    // Opens an existing database file (never creates one); an empty file path opens the
    // server's "master": an empty database in memory. Throws ProviderFailure.
    SqliteSession(const QString &folder, const QString &filePath);
    ~SqliteSession() override;

    QString databaseName() const override { return m_database; }
    void useDatabase(const QString &name) override;
    void applySettings(const SessionSettings &settings) override;
    BatchResult executeBatch(const QString &tsql) override;

    int beginTransaction() override;
    int commitTransaction() override;
    int rollbackTransaction() override;
    int transactionCount() const override { return m_transactionCount; }
    // Reopened every time: a file replaced meanwhile is the one written.
    bool worthKeeping() const override { return false; }

    Variant lastIdentity() const override;
    QList<SchemaTable> tables() override;
    QList<SchemaColumn> columns(const QString &tableName) override;
    QStringList primaryKey(const QString &table) override;
    Row insertRow(const QString &table, const QStringList &columns, const Row &values,
                  const QList<ColumnInfo> &resultColumns) override;
    qint64 updateRow(const QString &table, const QStringList &columns, const Row &values,
                     const QStringList &keyColumns, const Row &keyValues) override;

    // Opens the file with the settings every connection of this program uses.
    static sqlite3 *openConfigured(const QString &filePath, const QString &databaseName);

private:
    struct TableInfo {
        QString name; // as created
        QStringList columns;
        QList<ColumnType> types;
        QStringList primaryKey;
        bool isView = false;
    };
    // A batch ready to run: its statements as SQLite reads them, and the table its first
    // result reads when the rows can be written back.
    struct PreparedBatch {
        sql::AdaptedBatch batch;
        std::optional<QueriedTable> source;
        // The literals of its one query, as written, for the parameters ?1, ?2 ... of its
        // text; empty when the text holds its literals.
        QStringList parameters;
    };
    // The adaptation of a batch's shape, placeholders in, and when its literals can be bound,
    // its query compiled once for every batch of that shape.
    struct ShapedBatch {
        sql::AdaptedBatch batch;
        std::optional<sql::Statement> parameterized;
        std::optional<QueriedTable> source;
    };

    // Runs one statement of a batch; adds its messages to result. Returns false when
    // the batch must stop (a timeout, a lost session).
    // `source`: the table the statement reads, when its rows can be written back.
    // `parameters`: the literals bound to the statement's parameters, as written.
    bool runStatement(const sql::Statement &statement, const QueriedTable *source,
                      const QStringList &parameters, BatchResult &result);
    bool runSql(const QString &text, const QueriedTable *source, const QStringList &parameters,
                BatchResult &result);
    PreparedBatch adapted(const QString &tsql);
    // Whether a text was met a short while ago (and notes it): what is kept in the caches
    // is what comes again, not every lookup of a code that is asked for once.
    static bool seenBefore(QSet<size_t> &recent, const QString &text);
    sql::AdaptOptions adaptOptions();
    // What the date rule of the adaptation needs to know of a table's columns.
    QList<sql::ColumnOfTable> columnKinds(const QString &table);
    // Adapted batches depend on the tables (which columns hold dates): forgotten with them.
    void forgetSchema();
    std::optional<PreparedBatch> adaptedByShape(const QString &tsql);
    // A statement of a batch, compiled once for the batch; it is kept for later batches when
    // `keep` or its text came before. Nothing when it does not compile (errors say why) or
    // holds nothing to run.
    sqlite3_stmt *prepared(const QString &text, QList<Error> *errors, bool keep = false);
    void finalizeBatchStatements();
    sqlite3_stmt *preparedWrite(const QString &sql);
    void clearStatementCache();
    void attachOtherDatabases(const QStringList &names);
    ResultSet readResult(sqlite3_stmt *statement, const QueriedTable *source, int *rc);
    void resolveBaseColumns(sqlite3_stmt *statement, const QueriedTable &source, QList<ColumnInfo> &columns);
    const TableInfo *tableInfo(const QString &table);
    const ColumnType &declaredType(const char *declared);
    // A column or table name the engine gives, as text; nullptr gives an empty text.
    const QString &nameText(const char *utf8);
    void execOrThrow(const char *sql);
    void startClock();
    void stopClock();
    static int progress(void *session);

    sqlite3 *m_db = nullptr;
    QString m_folder;
    QString m_database;
    int m_transactionCount = 0;
    SessionSettings m_settings;
    QHash<QString, PreparedBatch> m_adaptedBatches;
    QHash<QString, ShapedBatch> m_shapedBatches; // by the batch's shape, placeholders in
    QHash<QString, sqlite3_stmt *> m_statements; // kept for the texts that come again
    // compiled for the running batch alone (a batch holds few statements)
    QVarLengthArray<std::pair<QString, sqlite3_stmt *>, 4> m_batchStatements;
    qsizetype m_batchCursor = 0;        // where the next search of m_batchStatements starts
    QSet<size_t> m_recentBatches;       // hashes of the batches met lately
    QSet<size_t> m_recentStatements;    // and of their statements
    QHash<QString, TableInfo> m_tables; // by lower-case name
    QHash<QByteArray, ColumnType> m_declaredTypes;
    QHash<QByteArray, QString> m_names;
    static constexpr int kNameCacheSize = 1024;
    QSet<QString> m_attached;
    QElapsedTimer m_clock;
    qint64 m_deadlineMs = -1;
};

} // namespace vta::ado
