#pragma once

// The raw side of the benchmarks: the engines driven by their own C interfaces, running
// the very statements the program's layer sends (adapted once, outside the timing).

#include "platform/ado/sqlite/SqliteFunctions.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QHash>
#include <QString>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace vta::bench {

class RawEngine {
public:
    explicit RawEngine(QString database)
        : m_database(std::move(database)) {}
    virtual ~RawEngine() = default;

    // Runs a statement that returns no rows; any failure ends the benchmark.
    virtual void command(const QString &sql) = 0;
    // The text of one column of the first row a query returns (empty when none).
    virtual QString firstText(const QString &sql, int column) = 0;
    // The number of rows a query returns, every column read as text.
    virtual int readAll(const QString &sql) = 0;
    virtual sql::Dialect dialect() const = 0;
    QString database() const { return m_database; }

    // The text the layer sends for a T-SQL statement, so that both sides run the same.
    QString adapted(const QString &tsql) const {
        return sql::adaptBatch(tsql, dialect(), {m_database}).statements.value(0).text;
    }

private:
    QString m_database;
};

class RawSqlite final : public RawEngine {
public:
    // Opened as the program opens its databases: its collation and functions, WAL.
    RawSqlite(const QString &file, const QString &database)
        : RawEngine(database) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            qFatal("sqlite: cannot open %s", qPrintable(file));
        sqlite3_busy_timeout(m_db, 30000);
        ado::registerSqlServerSemantics(m_db);
        sqlite3_exec(m_db, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL",
                     nullptr, nullptr, nullptr);
    }
    ~RawSqlite() override {
        for (sqlite3_stmt *statement : std::as_const(m_bound))
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_db);
    }

    void command(const QString &sql) override {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            qFatal("sqlite: %s", error);
    }
    QString firstText(const QString &sql, int column) override {
        sqlite3_stmt *statement = prepare(sql);
        QString text;
        if (sqlite3_step(statement) == SQLITE_ROW)
            text = columnText(statement, column);
        sqlite3_finalize(statement);
        return text;
    }
    // The same lookup as a careful hand-written program makes it: the statement compiled
    // once, the key bound as text, the statement reset for the next one.
    QString firstTextBound(const QString &sqlWithParameter, const QString &key, int column) {
        sqlite3_stmt *&statement = m_bound[sqlWithParameter];
        if (!statement)
            statement = prepare(sqlWithParameter);
        sqlite3_bind_text16(statement, 1, key.utf16(), int(key.size() * 2), SQLITE_STATIC);
        QString text;
        if (sqlite3_step(statement) == SQLITE_ROW)
            text = columnText(statement, column);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return text;
    }
    int readAll(const QString &sql) override {
        sqlite3_stmt *statement = prepare(sql);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                columnText(statement, column);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    sql::Dialect dialect() const override { return sql::Dialect::Sqlite; }

private:
    sqlite3_stmt *prepare(const QString &sql) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &statement, nullptr) != SQLITE_OK)
            qFatal("sqlite: %s", sqlite3_errmsg(m_db));
        return statement;
    }
    static QString columnText(sqlite3_stmt *statement, int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_bound;
};

class RawPostgres final : public RawEngine {
public:
    RawPostgres(const QByteArray &conninfo, const QString &database)
        : RawEngine(database)
        , m_connection(PQconnectdb(conninfo.constData())) {
        if (PQstatus(m_connection) != CONNECTION_OK)
            qFatal("libpq: %s", PQerrorMessage(m_connection));
    }
    ~RawPostgres() override { PQfinish(m_connection); }

    void command(const QString &sql) override { PQclear(run(sql, PGRES_COMMAND_OK)); }
    QString firstText(const QString &sql, int column) override {
        PGresult *result = run(sql, PGRES_TUPLES_OK);
        QString text;
        if (PQntuples(result) > 0)
            text = QString::fromUtf8(PQgetvalue(result, 0, column), PQgetlength(result, 0, column));
        PQclear(result);
        return text;
    }
    int readAll(const QString &sql) override {
        PGresult *result = run(sql, PGRES_TUPLES_OK);
        const int rows = PQntuples(result);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < PQnfields(result); ++column)
                QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column));
        PQclear(result);
        return rows;
    }
    sql::Dialect dialect() const override { return sql::Dialect::Postgres; }

private:
    PGresult *run(const QString &sql, ExecStatusType expected) {
        PGresult *result = PQexec(m_connection, sql.toUtf8().constData());
        if (PQresultStatus(result) != expected)
            qFatal("libpq: %s", PQerrorMessage(m_connection));
        return result;
    }

    PGconn *m_connection;
};

} // namespace vta::bench
