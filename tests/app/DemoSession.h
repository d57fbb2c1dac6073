#pragma once

#include "app/ProgramExit.h"
#include "data/DB_Dll.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh demo company in a temporary folder (the application folder for the test): on
// SQLite files there, or on the private PostgreSQL server of the test run under the same
// server name "DEMO"; a fresh main session, a clean start-up state, and the program's exit
// recorded instead of ending the test.
class DemoSession {
public:
    enum class Engine { Sqlite, Postgres };
    // Whether the databases the demo copies saved rows to (its two terminals and the group
    // database) exist: a test that saves needs them, or every save tells of targets that
    // do not answer. Without them DEMO_PV2 is missing, as some start-up tests want.
    enum class Targets { Absent, Created };
    explicit DemoSession(Engine engine = Engine::Sqlite, Targets targets = Targets::Absent);
    ~DemoSession();

    bool isValid() const { return m_valid; }
    const QString &why() const { return m_why; }
    QString folder() const { return m_folder.path(); }

    // Runs the start-up as the program does, with `line` as its parameter line.
    void start(const QString &line);
    // Leaves the program as a new process over the same databases finds it: a new main
    // database object, no session, no settings read, nothing open, no exit recorded.
    // start() may then run again.
    void resetProgramState();

    // Reads and writes the company database from outside the program's session.
    vta::Variant scalar(const QString &sql, const QString &database = QStringLiteral("DEMO"));
    void execute(const QString &sql, const QString &database = QStringLiteral("DEMO"));
    // Every row of `sql`, each as its columns' values in order.
    QList<QList<vta::Variant>> rows(const QString &sql, const QString &database = QStringLiteral("DEMO"));

    QList<int> exits;

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
    QString m_why;
    void clearProgramState();

    std::unique_ptr<vta::data::DB_Dll> m_db;
    vta::data::DB_Dll *m_previousDb = nullptr;
    vta::app::ProgramExitHandler m_previousExit;
};

// Every row of `sql` in a database of the demo's server "DEMO", as the alias table of the
// application folder leads to it, read outside any session of the program.
QList<QList<vta::Variant>> demoRows(const QString &sql, const QString &database = QStringLiteral("DEMO"));
