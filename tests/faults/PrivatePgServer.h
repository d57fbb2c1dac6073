#pragma once

#include "platform/odbc/PgTestServer.h"

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of one test's own on the loopback, which the test may stop and start
// again (its data kept) or whose program connections it may end, without disturbing the
// server the other tests of the run share. Made by tools/pg-test-server; removed with the
// object.
class PrivatePgServer {
public:
    PrivatePgServer();
    ~PrivatePgServer();
    PrivatePgServer(const PrivatePgServer &) = delete;
    PrivatePgServer &operator=(const PrivatePgServer &) = delete;

    bool start(QString *why);
    bool pause(QString *why);
    // Stops it as a power cut would: every server process ends where it stands, so no
    // session gets a lock another one held and runs on before its own end.
    bool halt(QString *why);
    bool resume(QString *why);

    // Where the server tells how to reach it: what VTA_PGTEST_ENV names for the demo
    // company's helpers.
    QString envFile() const { return m_state + QStringLiteral("/server.env"); }
    const PgTestServer &server() const { return m_server; }

    // Ends every server process serving `database` to a client (the program's sessions
    // there), as an administrator or a crash would; the number ended.
    int endSessionsOf(const QString &database) const;

private:
    bool run(const QString &command, QString *why) const;

    QTemporaryDir m_folder;
    QString m_state;
    PgTestServer m_server;
};
