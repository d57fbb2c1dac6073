#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The demo company as an operator gets it, in a folder of its own that is the program's
// folder (VTA_APP_DIR): the company and statistics databases, its two point-of-sale
// terminals and its group database, the registered connection in BASES.TXT and the demo
// photos. On SQLite files it is made by the program's own demo builder; on the private
// PostgreSQL server of the test run by the same loader, under the server name "DEMO".
//
// The databases are read from outside the program, through the data layer, to check what
// the program left in them.
//
// Engine::None makes no company: the folder is there and empty, as a first start finds the
// user's data folder, for the program itself to fill.
class DemoCompany {
public:
    enum class Engine { Sqlite, Postgres, None };
    explicit DemoCompany(Engine engine);
    ~DemoCompany();

    bool isValid() const { return m_valid; }
    const QString &why() const { return m_why; }
    // The program's folder; the builder wants one that does not exist yet. The empty one is
    // named as an installed program's user data folder, under a folder with a blank and an
    // accent in its name, as a user's may have.
    QString folder() const { return m_folder.filePath(m_name); }
    // Where the program keeps the technicians' photos of the demo company.
    QString photoFolder() const;
    // The file of a database of the company on SQLite, as the demo builder lays it out.
    QString sqliteFile(const QString &database) const;

    // The rows `sql` returns from `database`, each field as text ("NULL" for a null value,
    // text trimmed); empty with error() set when the database cannot be read.
    QList<QStringList> rows(const QString &sql, const QString &database = QStringLiteral("DEMO"));
    const QString &error() const { return m_error; }

private:
    bool makeOnSqlite();
    bool makeOnPostgres();

    QTemporaryDir m_folder;
    QString m_name;
    bool m_valid = false;
    QString m_why;
    QString m_error;
};

// A technician's row as the tests compare it in every database, with these columns.
QString technicianRowQuery(const QString &code);
enum TechnicianColumn {
    Code,
    Name,
    Position,
    Address,
    Town,
    Province,
    HourlyCost,
    Photo,
    System,
    HideCustomer,
    Deleted
};
