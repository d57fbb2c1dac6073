#pragma once

#include <QString>

#include <memory>

// What the data layer's behaviour tests need from an engine: a server reached through the
// alias "PRUEBAS", fresh databases with the program's schema, and a way to make the server
// unreachable for a number of connects (a reconnect that fails). The same test source runs
// on every engine with its own fixture.
class DataEngineFixture {
public:
    virtual ~DataEngineFixture();

    virtual QString engineName() const = 0;
    // Prepares the server and installs the alias; false with the reason when it cannot run.
    bool setUp(QString *why);

    static QString serverName() { return QStringLiteral("PRUEBAS"); }
    // The login the tests use on that server.
    virtual QString user() const { return QStringLiteral("sa"); }
    virtual QString password() const { return {}; }
    // The string the program builds for the server, a database and the login.
    QString connectionString(const QString &database) const;

    // Whether a NUL character can travel inside a statement's text (SQL Server takes it;
    // SQLite and PostgreSQL refuse the statement).
    virtual bool acceptsNulInText() const { return false; }

    // Ends, from the server's side, every session that named itself `applicationName`;
    // returns how many were ended, or -1 when the engine has no server to do it.
    virtual int endServerSessions(const QString &applicationName) {
        Q_UNUSED(applicationName);
        return -1;
    }

    // A new database with db/schema.sql loaded.
    QString freshDatabase();

    // The next `count` connects find no server; connects() counts every connect tried.
    void failNextConnects(int count) { m_failConnects = count; }
    int connects() const { return m_connects; }

protected:
    // The engine's own alias text ("sqlite:/folder" ...) and one that leads nowhere.
    virtual bool prepare(QString *why) = 0;
    virtual QString aliasTarget() const = 0;
    virtual QString unreachableTarget() const = 0;

private:
    int m_databases = 0;
    int m_failConnects = 0;
    int m_connects = 0;
};

// Defined by the fixture source linked into the test executable.
std::unique_ptr<DataEngineFixture> makeDataEngineFixture();
