#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real SQLite database with the program's schema, in a temporary folder reached through
// the server alias "FORMAS", plus a table of every column kind a window may bind.
class FormsDatabase {
public:
    FormsDatabase();
    ~FormsDatabase();

    bool isValid() const { return m_folder.isValid(); }
    QString connectionString() const;
    vta::ado::Connection &connection() { return *m_connection; }
    void execute(const QString &tsql) { m_connection->Execute(tsql); }

private:
    QTemporaryDir m_folder;
    QString m_database;
    std::unique_ptr<vta::ado::Connection> m_connection;
};
