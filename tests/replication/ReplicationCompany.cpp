#include "ReplicationCompany.h"

#include "app/PgDemoCompany.h"

#include "app/DatabaseScripts.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/core/RuntimeError.h"
#include "platform/odbc/PgTestServer.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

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

bool LockedTechnicians::hold(QString *why) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), m_server.password());
    m_locker.setProcessEnvironment(environment);
    const QString program =
        m_server.pgbin().isEmpty() ? QStringLiteral("psql") : m_server.pgbin() + QStringLiteral("/psql");
    m_locker.start(program, {"-X", "-q", "-h", m_server.host(), "-p", m_server.port(), "-U",
                             m_server.superuser(), "-d", "demo", "-c",
                             "BEGIN; LOCK TABLE v_ta_tecnicos IN ACCESS EXCLUSIVE MODE; "
                             "SELECT pg_sleep(600) /* vta lock holder */;"});
    if (!m_locker.waitForStarted()) {
        *why = QStringLiteral("psql: ") + m_locker.errorString();
        return false;
    }
    m_held = true;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (m_server
                .query("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE "
                       "c.relname = 'v_ta_tecnicos' AND l.mode = 'AccessExclusiveLock' AND l.granted",
                       "demo")
                .value(0) == QStringLiteral("1"))
            return true;
        QThread::msleep(50);
    }
    *why = QStringLiteral("the technicians' table was not locked within 30 s");
    return false;
}

void LockedTechnicians::release() {
    if (!std::exchange(m_held, false))
        return;
    m_server.query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE "
                   "'%vta lock holder%' AND pid <> pg_backend_pid()");
    m_locker.waitForFinished(30000);
}

QStringList LockedTechnicians::waitingReaders() const {
    return m_server.query("SELECT pid FROM pg_stat_activity WHERE datname = 'demo' AND "
                          "wait_event_type = 'Lock' AND pid <> pg_backend_pid()");
}
