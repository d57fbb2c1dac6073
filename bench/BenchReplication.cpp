// A saved technician replicated to 1, 5 and 20 reachable point-of-sale terminals (each a
// database on a private PostgreSQL server started for the run and stopped at the end),
// beside the raw driver (libpq) doing what a bare replication needs per terminal: connect
// to the terminal's database and upsert the row. Prints the time per terminal and the
// ratio. Then one terminal that never answers: the whole replication's time beside the
// login timeout.
//
//   build/bench/bench_replication

#include "BenchTiming.h"

#include "app/DatabaseScripts.h"
#include "app/DemoSession.h"
#include "common/RecordingUi.h"
#include "common/SilentServer.h"
#include "data/DB_Dll.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/odbc/PgTestServer.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"
#include "replication/GroupReplication.h"

#include "PrivateServer.h"
#include "ServerEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTextStream>

#include <libpq-fe.h>

using namespace vta;

namespace {

QTextStream out(stdout);
constexpr int kLoginTimeout = 2;

QString terminalDatabase(int n) {
    return QStringLiteral("DEMO_T%1").arg(n, 2, 10, QLatin1Char('0'));
}

void createTerminals(const PgTestServer &server, int count) {
    QString why;
    for (int n = 1; n <= count; ++n) {
        const QString name = terminalDatabase(n);
        if (!server.ensureLogin(name, name, &why))
            qFatal("login %s: %s", qPrintable(name), qPrintable(why));
        if (!server.databaseExists(name))
            app::createDatabaseFromScripts(QStringLiteral("DEMO"), name,
                                           {QStringLiteral(VTA_DB_DIR "/schema.sql")});
    }
}

// The active terminals: the first `count` terminal databases on the demo's server.
void activeTerminals(DemoSession &demo, int count, const QString &server = QStringLiteral("DEMO")) {
    demo.execute(QStringLiteral("DELETE FROM V_TA_TPV"));
    for (int n = 1; n <= count; ++n)
        demo.execute(
            QStringLiteral("INSERT INTO V_TA_TPV (Codigo, Descripcion, Server, Dbname, Usuario, INTERNET, "
                           "BAJA, CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, "
                           "OL_ExceptoTablas) VALUES (%1, %2, %3, %4, %4, 0, 0, 0, 0, 0, 0, 0)")
                .arg(sql::textLiteral(QStringLiteral("%1").arg(n, 4)),
                     sql::textLiteral(QStringLiteral("Terminal %1").arg(n)), sql::textLiteral(server),
                     sql::textLiteral(terminalDatabase(n))));
}

int round = 0;

// The save of the window (one update of the technician) and the replication it is followed by.
void saveAndReplicate() {
    QString save = QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = %1 WHERE IdTecnico = '   1'")
                       .arg(sql::textLiteral(QStringLiteral("Técnico O'Brien %1").arg(++round)));
    data::mainDb().EjecutaConsultaSQL(save);
    QString table = QStringLiteral("V_TA_TECNICOS");
    qint32 operation = 1;
    QString key = sql::textLiteral(QStringLiteral("   1"));
    QString none2, none3, none4, none5, none6, condition, reserved;
    bool flag = false;
    const replication::ReplicationResults results = replication::replicateRow(
        table, operation, key, none2, none3, none4, none5, none6, condition, reserved, flag);
    for (const replication::TargetResult &result : results)
        if (result.outcome != replication::TargetResult::Outcome::Delivered)
            qFatal("%s: %s", qPrintable(result.name), qPrintable(result.reason));
}

// A bare replication by the raw driver: connect to each terminal and upsert the row.
void rawUpsert(const QHash<QString, QString> &env, int count) {
    ++round;
    for (int n = 1; n <= count; ++n) {
        const QString database = terminalDatabase(n).toLower();
        const QByteArray conninfo =
            QStringLiteral("host=%1 port=%2 user=%3 password=%3 dbname=%4 connect_timeout=%5")
                .arg(env.value(QStringLiteral("host")), env.value(QStringLiteral("port")),
                     terminalDatabase(n), database)
                .arg(kLoginTimeout)
                .toUtf8();
        PGconn *connection = PQconnectdb(conninfo.constData());
        if (PQstatus(connection) != CONNECTION_OK)
            qFatal("libpq: %s", PQerrorMessage(connection));
        const QByteArray upsert =
            QStringLiteral(
                "INSERT INTO v_ta_tecnicos (idtecnico, nombre, cargo, costohora, baja) VALUES ('   1', %1, "
                "'Técnico', 1234.5, 0) ON CONFLICT (idtecnico) DO UPDATE SET nombre = excluded.nombre, "
                "cargo = excluded.cargo, costohora = excluded.costohora, baja = excluded.baja")
                .arg(sql::textLiteral(QStringLiteral("Técnico OBrien %1").arg(round)))
                .toUtf8();
        PGresult *result = PQexec(connection, upsert.constData());
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            qFatal("libpq: %s", PQerrorMessage(connection));
        PQclear(result);
        PQfinish(connection);
    }
}

int run() {
    const vta::bench::PrivateServer privateServer(QStringLiteral("replication"));
    if (!privateServer.started()) {
        out << "No se pudo iniciar el servidor PostgreSQL de pruebas.\n";
        return 1;
    }
    qputenv("VTA_PGTEST_ENV", privateServer.envFile().toLocal8Bit());
    const QHash<QString, QString> env = readEnv(privateServer.envFile());
    DemoSession demo(DemoSession::Engine::Postgres);
    if (!demo.isValid())
        qFatal("demo company: %s", qPrintable(demo.why()));
    support::writeIni(QLatin1String(support::kIniFileName), QLatin1String(ado::kOdbcSection),
                      QStringLiteral("LoginTimeout"), QString::number(kLoginTimeout));
    PgTestServer server;
    QString why;
    if (!server.load(&why))
        qFatal("%s", qPrintable(why));
    createTerminals(server, 20);
    demo.start(QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"));
    demo.execute(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '1' WHERE Clave = 'GRP_DESHABILITADO'"));
    test::RecordingUi ui;

    out << "Replication of a saved technician on PostgreSQL, per terminal (save included)\n";
    for (const int count : {1, 5, 20}) {
        activeTerminals(demo, count);
        saveAndReplicate(); // every terminal holds the row: the timed saves update it
        const int iterations = count == 20 ? 2 : 5;
        const double layer = bench::timePerOperation(iterations, saveAndReplicate, 3) / count;
        const double raw = bench::timePerOperation(
                               iterations, [&] { rawUpsert(env, count); }, 3) /
                           count;
        bench::printRatio(out, QStringLiteral("  %1 terminal(s): save + replication").arg(count), layer, raw,
                          QStringLiteral("connect+upsert"));
    }

    SilentServer silent(SilentServer::Kind::NeverAnswers);
    if (!silent.isReady())
        qFatal("%s", qPrintable(silent.errorString()));
    support::writeIni(QLatin1String(support::kIniFileName), QLatin1String(ado::kServerAliasSection),
                      QStringLiteral("MUDO"),
                      QStringLiteral("postgresql:%1:%2").arg(silent.host()).arg(silent.port()));
    activeTerminals(demo, 1, QStringLiteral("MUDO"));
    ui.expectMessage(answer::Ok, QStringLiteral("No se pudo conectar"));
    QElapsedTimer timer;
    timer.start();
    QString table = QStringLiteral("V_TA_TECNICOS");
    qint32 operation = 1;
    QString key = QStringLiteral("'   1'");
    QString none2, none3, none4, none5, none6, condition, reserved;
    bool flag = false;
    replication::replicateRow(table, operation, key, none2, none3, none4, none5, none6, condition, reserved,
                              flag);
    out << QStringLiteral("  1 terminal that never answers: %1 s in all, login timeout %2 s\n")
               .arg(timer.elapsed() / 1000.0, 0, 'f', 2)
               .arg(kLoginTimeout);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    return run();
}
