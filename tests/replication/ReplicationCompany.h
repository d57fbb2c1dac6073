#pragma once

#include "app/DemoSession.h"

#include "platform/core/Variant.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// The demo company logged in, with its two point-of-sale terminal databases (DEMO_PV1,
// DEMO_PV2) and its group database (DEMO_GRUPO) made empty from the company's schema, on
// SQLite files or on the private PostgreSQL server of the test run. The terminals are
// active and the group takes technicians, as the demo has them.
class ReplicationCompany {
public:
    explicit ReplicationCompany(DemoSession::Engine engine);

    bool isValid() const { return m_valid; }
    QString why() const { return m_why; }
    DemoSession &demo() { return m_demo; }

    // Names `alias` in the program's alias table: "demo" for the demo's own server, or any
    // alias text ("postgresql:127.0.0.1:port").
    void setServerAlias(const QString &alias, const QString &text);
    QString demoServerAlias() const { return m_demoAlias; }

    // A technician row in `database` (the company's by default).
    void addTechnician(const QString &code, const QString &name,
                       const QString &database = QStringLiteral("DEMO"));
    // The technician's name in `database`; Empty when it has no such technician.
    vta::Variant technicianName(const QString &database, const QString &code);
    int technicianCount(const QString &database);

private:
    bool createTargets();

    DemoSession m_demo;
    bool m_valid = false;
    QString m_why;
    QString m_demoAlias;
};

// A loopback port nothing listens on: a connection to it is refused at once.
quint16 refusingPort();

class PgTestServer;

// Another client of the company's database on a PostgreSQL server holding the technicians'
// table locked (ACCESS EXCLUSIVE, in an open transaction) from hold() until release(): the
// program's reads of it wait, where waitingReaders() finds them.
class LockedTechnicians {
public:
    explicit LockedTechnicians(const PgTestServer &server)
        : m_server(server) {}
    ~LockedTechnicians() { release(); }
    LockedTechnicians(const LockedTechnicians &) = delete;
    LockedTechnicians &operator=(const LockedTechnicians &) = delete;

    bool hold(QString *why);
    void release();
    // The process ids of the company's sessions waiting for the lock.
    QStringList waitingReaders() const;

private:
    const PgTestServer &m_server;
    QProcess m_locker;
    bool m_held = false;
};
