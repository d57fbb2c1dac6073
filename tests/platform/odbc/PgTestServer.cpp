#include "PgTestServer.h"

#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The server of the pool this process holds from its first claim to its end: the kernel
// lets go of the claim when the process ends, however it ends. Named in VTA_PGTEST_ENV
// from then on, so that the processes the test starts reach the same server.
QString claimServerOfPool(const QString &pool, QString *why) {
    static QMutex claiming;
    const QMutexLocker locker(&claiming);
    const QString claimed = qEnvironmentVariable("VTA_PGTEST_ENV");
    if (!claimed.isEmpty())
        return claimed;
    const QDir folder(pool);
    const QStringList servers = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (servers.isEmpty()) {
        *why = QStringLiteral("no PostgreSQL test server in the pool %1").arg(pool);
        return {};
    }
    // Each of the tests running at once finds one free; more tests than servers wait.
    for (;;) {
        for (const QString &server : servers) {
            const QString state = folder.filePath(server);
            const int claim = ::open(QFile::encodeName(state + QStringLiteral("/claim")).constData(),
                                     O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (claim < 0) {
                *why = QStringLiteral("cannot claim the PostgreSQL test server %1: %2")
                           .arg(state, QString::fromLocal8Bit(std::strerror(errno)));
                return {};
            }
            if (::flock(claim, LOCK_EX | LOCK_NB) == 0) {
                const QString envFile = state + QStringLiteral("/server.env");
                qputenv("VTA_PGTEST_ENV", QFile::encodeName(envFile));
                return envFile; // the claim's descriptor stays open until the process ends
            }
            ::close(claim);
        }
        QThread::msleep(100);
    }
}

// The server this test talks to: the one VTA_PGTEST_ENV names (a server of the test's own,
// or the one its process claimed), else one of the pool of the run, claimed.
QString serverOfThisProcess(QString *why) {
    const QString named = qEnvironmentVariable("VTA_PGTEST_ENV");
    if (!named.isEmpty())
        return named;
    const QString pool = qEnvironmentVariable("VTA_PGTEST_POOL");
    if (pool.isEmpty()) {
        *why =
            QStringLiteral("no PostgreSQL test server (neither VTA_PGTEST_ENV nor VTA_PGTEST_POOL is set)");
        return {};
    }
    return claimServerOfPool(pool, why);
}

} // namespace

bool PgTestServer::load(QString *why, const QString &envFile) {
    const QString path = envFile.isEmpty() ? serverOfThisProcess(why) : envFile;
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *why = QStringLiteral("no PostgreSQL test server (%1: %2)").arg(path, file.errorString());
        return false;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString key = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1);
        if (key == QLatin1String("host"))
            m_host = value;
        else if (key == QLatin1String("port"))
            m_port = value;
        else if (key == QLatin1String("superuser"))
            m_superuser = value;
        else if (key == QLatin1String("password"))
            m_password = value;
        else if (key == QLatin1String("pgbin"))
            m_pgbin = value;
    }
    if (m_host.isEmpty() || m_port.isEmpty() || m_superuser.isEmpty()) {
        *why = QStringLiteral("incomplete server file %1").arg(path);
        return false;
    }
    return true;
}

QString PgTestServer::alias() const {
    return QStringLiteral("postgresql:%1:%2").arg(m_host, m_port);
}

QStringList PgTestServer::query(const QString &sql, const QString &database, QString *error) const {
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), m_password);
    psql.setProcessEnvironment(environment);
    const QString program = m_pgbin.isEmpty() ? QStringLiteral("psql") : m_pgbin + QStringLiteral("/psql");
    psql.start(program, {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                         QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                         QStringLiteral("-h"), m_host, QStringLiteral("-p"), m_port, QStringLiteral("-U"),
                         m_superuser, QStringLiteral("-d"), database, QStringLiteral("-c"), sql});
    const bool finished = psql.waitForFinished(60000);
    const QString output = QString::fromUtf8(psql.readAllStandardOutput());
    if (!finished || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(psql.readAllStandardError()).trimmed();
        return {};
    }
    if (error)
        error->clear();
    return output.split(u'\n', Qt::SkipEmptyParts);
}

bool PgTestServer::ensureLogin(const QString &name, const QString &password, QString *why) const {
    const QString quotedName = QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
    QString error;
    // Test executables run side by side: two of them may find the login missing at the same
    // moment, and the one that creates it second must not fail.
    query(QStringLiteral("DO $vta$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = %1) THEN "
                         "BEGIN CREATE ROLE \"%2\" LOGIN SUPERUSER PASSWORD %3; "
                         "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END; "
                         "END IF; END $vta$")
              .arg(vta::sql::textLiteral(name), quotedName, vta::sql::textLiteral(password)),
          QStringLiteral("postgres"), &error);
    if (!error.isEmpty())
        *why = error;
    return error.isEmpty();
}

bool PgTestServer::databaseExists(const QString &name) const {
    return !query(QStringLiteral("SELECT 1 FROM pg_database WHERE lower(datname) = lower(%1)")
                      .arg(vta::sql::textLiteral(name)))
                .isEmpty();
}

bool PgTestServer::serveProgramAs(const QString &serverName, vta::ado::OdbcSettings &settings,
                                  QString *why) const {
    if (!ensureTestLogin(why))
        return false;
    settings.adminUser = m_superuser;
    settings.adminPassword = m_password;
    vta::ado::setOdbcSettingsOverride(&settings);
    const QString address = alias();
    vta::ado::setServerAliasLookup([serverName, address](const QString &server) {
        return server.compare(serverName, Qt::CaseInsensitive) == 0 ? address : QString();
    });
    return true;
}
