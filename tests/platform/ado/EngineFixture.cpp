/*
 * Gives each test a new empty database, named VtaTest1, VtaTest2 and so on by a per-fixture
 * counter, and builds the connection string that reaches it.
 */
#include "EngineFixture.h"

#include "platform/ado/EngineRegistry.h"

QString EngineFixture::freshDatabase() {
    const QString name = QStringLiteral("VtaTest%1").arg(++m_databases);
    vta::ado::createDatabase(serverName(), name);
    return name;
}

QString EngineFixture::connectionString(const QString &database) const {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=sa;Pwd=clave;")
        .arg(serverName(), database);
}
