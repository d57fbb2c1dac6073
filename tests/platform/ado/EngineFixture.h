#pragma once

#include <QString>

#include <memory>

// What the engine behaviour tests need from an engine: a server to connect to and fresh
// databases on it. The same test source runs on every engine with its own fixture.
class EngineFixture {
public:
    virtual ~EngineFixture() = default;

    // Label shown in messages ("sqlite", "postgresql" ...).
    virtual QString engineName() const = 0;
    // Prepares the server; returns false with the reason when it cannot run here.
    virtual bool setUp(QString *why) = 0;
    // The server name connection strings use (resolved through the alias table).
    virtual QString serverName() const = 0;
    // Whether the engine holds a database of that name (looked at from outside the layer).
    virtual bool databaseExists(const QString &name) const = 0;
    // Whether unique keys ignore trailing blanks, as SQL Server pads for them. PostgreSQL
    // has no collation that ignores trailing blanks and not leading ones, and leading
    // blanks must count (codes are padded on the left): its indexes count them, while its
    // comparisons are rewritten to ignore them.
    virtual bool ignoresTrailingBlanks() const { return true; }

    // A new database name, created empty through the layer's engine-level operation.
    QString freshDatabase();
    // The string the program builds for a server and a database.
    QString connectionString(const QString &database) const;

private:
    int m_databases = 0;
};

// Defined by the fixture source linked into the test executable.
std::unique_ptr<EngineFixture> makeEngineFixture();
