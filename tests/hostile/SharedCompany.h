#pragma once

// One demo company for every case of a test function. On PostgreSQL making the company
// takes seconds, so the first case of a function makes it, and each later case gets it
// back with every row of its databases put back as made; the program starts anew over it
// for every case. On SQLite, where making it costs little, each case gets a new one.

#include "RestorePoint.h"
#include "TableRows.h"

#include "app/DemoSession.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace vta::test {

class SharedCompany {
public:
    SharedCompany(DemoSession::Engine engine, DemoSession::Targets targets, QString login)
        : m_engine(engine)
        , m_targets(targets)
        , m_login(std::move(login)) {}

    // Runs on the company before the program starts over it.
    using Preparation = std::function<void(DemoSession &)>;

    // The company for the case that runs now, prepared, then started with the login; null
    // with the reason when it cannot be made or put back, or (unprepared) does not read as
    // it was made.
    DemoSession *forCurrentCase(QString *why, const Preparation &prepare = {});
    // Ends a case: on SQLite its company goes with it.
    void endCase();
    // Drops the company and what was kept of it.
    void release();

private:
    bool make(QString *why);
    bool start(QString *why);

    DemoSession::Engine m_engine;
    DemoSession::Targets m_targets;
    QString m_login;
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RestorePoint> m_made;
    QByteArray m_function;
    QList<TableRows> m_madeTables; // the tables the cases look at, as made
};

} // namespace vta::test
