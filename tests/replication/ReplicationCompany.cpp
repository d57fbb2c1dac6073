#include "ReplicationCompany.h"

#include "app/PgDemoCompany.h"

#include "app/DatabaseScripts.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/core/RuntimeError.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vta;

namespace {
const QString kIni = QLatin1String(support::kIniFileName);
const QString kAliases = QLatin1String(ado::kServerAliasSection);
} // namespace

ReplicationCompany::ReplicationCompany(DemoSession::Engine engine)
    : m_demo(engine) {
    if (!m_demo.isValid()) {
        m_why = m_demo.why();
        return;
    }
    m_demoAlias = support::readIni(kIni, kAliases, QStringLiteral("DEMO"), QString());
    // An unreachable terminal costs twice this: keep the tests short.
    support::writeIni(kIni, QLatin1String(ado::kOdbcSection), QStringLiteral("LoginTimeout"),
                      QStringLiteral("1"));
    const bool targetsMade = engine == DemoSession::Engine::Postgres
                                 ? crearBasesReplicacionPostgres(QStringLiteral(VTA_DB_DIR), &m_why)
                                 : app::crearBasesReplicacionDemo(QStringLiteral(VTA_DB_DIR), &m_why);
    if (!targetsMade)
        return;
    m_demo.start(QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"));
    m_valid = m_demo.exits.isEmpty();
    if (!m_valid)
        m_why = QStringLiteral("the start-up ended the program");
}

void ReplicationCompany::setServerAlias(const QString &alias, const QString &text) {
    support::writeIni(kIni, kAliases, alias, text);
}

void ReplicationCompany::addTechnician(const QString &code, const QString &name, const QString &database) {
    m_demo.execute(
        QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, CostoHora, Baja) VALUES (%1, "
                       "%2, 'Técnico', 1234.5, 0)")
            .arg(sql::textLiteral(code), sql::textLiteral(name)),
        database);
}

Variant ReplicationCompany::technicianName(const QString &database, const QString &code) {
    return m_demo.scalar(
        QStringLiteral("SELECT Nombre FROM V_TA_TECNICOS WHERE IdTecnico = %1").arg(sql::textLiteral(code)),
        database);
}

int ReplicationCompany::technicianCount(const QString &database) {
    return int(m_demo.scalar(QStringLiteral("SELECT COUNT(*) FROM V_TA_TECNICOS"), database).toLongLong());
}

quint16 refusingPort() {
    // Bound and closed again without listening: the system refuses every connection to it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
