#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vta::app {

// "BASES.TXT", the workstation's list of registered connections: one line per connection
// with five comma-separated fields, written without quotes:
//   name ("DATABASE / SERVER", the server without its port), database, login user (the
//   database name), login password (the database name, encoded), server (as typed, port
//   included).
// Other programs of the suite read and append the same file: the format stays as it is.
struct RegisteredConnection {
    QString name;
    QString database;
    QString user;
    QString password; // decoded
    QString server;
};

// The file in the application folder.
QString connectionsFilePath();

// The list key of a database and a server: "DEMO / SRV" from "demo" and " srv:1433".
QString connectionName(const QString &dbName, const QString &server);

// Every line of the file, fields trimmed (a field in double quotes, as older tools wrote
// them, is unquoted). Nothing when the file cannot be read; an empty list when it is
// missing.
std::optional<QList<RegisteredConnection>> readConnections(const QString &path);

// The first connection whose trimmed name equals the trimmed `name` (letter case counts).
std::optional<RegisteredConnection> findConnection(const QString &path, const QString &name);

// Appends the line for a database and a server, creating the file when needed. Each field
// is trimmed. False when the file cannot be written.
bool appendConnection(const QString &path, const QString &dbName, const QString &server);

// A name may not hold the file's separator or a line break (it would split the line), nor
// ";" (it would add keys to the connection string the registration tests).
bool canRegister(const QString &dbName, const QString &server);

} // namespace vta::app
