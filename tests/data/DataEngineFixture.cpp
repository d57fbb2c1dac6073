/*
 * Installs, for the fixture's lifetime, a server-alias lookup that sends serverName() to the
 * engine's target, or to its unreachable target while failNextConnects() still has a count left,
 * and builds numbered databases from db/schema.sql. setUp() has to run before any connect through
 * the alias, and the destructor clears the lookup so nothing outlives the fixture.
 */
#include "DataEngineFixture.h"

#include "platform/ado/Connection.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"

#include <QFile>
#include <QRegularExpression>

DataEngineFixture::~DataEngineFixture() {
    vta::ado::setServerAliasLookup({});
}

bool DataEngineFixture::setUp(QString *why) {
    if (!prepare(why))
        return false;
    // Other server names, compared case-insensitively, get an empty string and are not counted;
    // after failNextConnects(2), lookups one and two get unreachableTarget(), the third
    // aliasTarget(), and connects() reads 3.
    vta::ado::setServerAliasLookup([this](const QString &server) {
        if (server.compare(serverName(), Qt::CaseInsensitive) != 0)
            return QString();
        ++m_connects;
        if (m_failConnects > 0) {
            --m_failConnects;
            return unreachableTarget();
        }
        return aliasTarget();
    });
    return true;
}

QString DataEngineFixture::connectionString(const QString &database) const {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%4;")
        .arg(serverName(), database, user(), password());
}

QString DataEngineFixture::freshDatabase() {
    // Names run VtaData1, VtaData2 and so on within one fixture, since the counter only grows.
    const QString name = QStringLiteral("VtaData%1").arg(++m_databases);
    vta::ado::createDatabase(serverName(), name);

    QFile file(QStringLiteral(VTA_DB_DIR "/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read schema.sql");
    const QString schema = QString::fromUtf8(file.readAll());
    vta::ado::Connection connection;
    connection.Open(connectionString(name));
    // The schema is written in batches closed by GO lines, as SQL Server runs it.
    for (const QString &batch : schema.split(
             QRegularExpression(QStringLiteral(R"(^\s*GO\s*$)"), QRegularExpression::MultilineOption))) {
        if (!batch.trimmed().isEmpty())
            connection.Execute(batch);
    }
    connection.Close();
    // Zeroed so that connects() in a test counts only the test's own connects, not the one made to
    // load the schema.
    m_connects = 0;
    return name;
}
