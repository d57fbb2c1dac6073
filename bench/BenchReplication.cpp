// A saved technician replicated to 1, 5 and 20 reachable point-of-sale terminals (each a
// database on a private PostgreSQL server started for the run and stopped at the end),
// beside the raw driver (libpq) doing what a bare replication needs per terminal: connect
// to the terminal's database and upsert the row. Prints the time per terminal and the
// ratio. A second raw side sends by hand every statement the save and its replication
// send (the save, the terminal list, the mark of each terminal, the administrator's read,
// the target row and its update, the group's setting): beside it, what the program adds.
// First the save and the call's own work with no terminal at all. Then one terminal that
// never answers: the whole replication's time beside the login timeout. The 20 terminals
// are also sent one after the other (one worker at a time), beside the targets tried at
// once; and 20 terminals of which 3 never answer, both ways. Each round times
// the layer and then the raw sides; the best round of each counts, and the median save
// beside it.
//
//   build/bench/bench_replication [rounds, 3 by default]
//   VTA_BENCH_SERVER_LOG=<file> build/bench/bench_replication
//
// With VTA_BENCH_SERVER_LOG the server logs every statement with its duration, and every
// login and logout, and its log is copied to <file> before the server stops: the server's
// own view of what each terminal costs (the timings then include the logging).

#include "BenchTiming.h"

#include "app/DatabaseScripts.h"
#include "app/DemoSession.h"
#include "common/RecordingUi.h"
#include "common/SilentServer.h"
#include "data/DB_Dll.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/KeptSessions.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/odbc/PgTestServer.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/IniFile.h"
#include "replication/DeliveryWorkers.h"
#include "replication/GroupReplication.h"
#include "replication/UnansweredTargets.h"

#include "PrivateServer.h"
#include "ServerEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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

std::atomic<int> round{0}; // the upserts of the threads read it too

// The save of each round: the technician's new name, quote included.
QString savedName() {
    return sql::textLiteral(QStringLiteral("Técnico O'Brien %1").arg(round.load()));
}

// The save of the window (one update of the technician) and the replication it is followed
// by; every target must get the row unless `silentTargets` of them never answer.
replication::ReplicationResults saveAndReplicateWith(int silentTargets) {
    ++round;
    QString save =
        QStringLiteral("UPDATE V_TA_TECNICOS SET Nombre = %1 WHERE IdTecnico = '   1'").arg(savedName());
    data::mainDb().EjecutaConsultaSQL(save);
    QString table = QStringLiteral("V_TA_TECNICOS");
    qint32 operation = 1;
    QString key = sql::textLiteral(QStringLiteral("   1"));
    QString none2, none3, none4, none5, none6, condition, reserved;
    bool flag = false;
    const replication::ReplicationResults results = replication::replicateRow(
        table, operation, key, none2, none3, none4, none5, none6, condition, reserved, flag);
    int failed = 0;
    for (const replication::TargetResult &result : results)
        if (result.outcome != replication::TargetResult::Outcome::Delivered && !result.retried &&
            ++failed > silentTargets)
            qFatal("%s: %s", qPrintable(result.name), qPrintable(result.reason));
    return results;
}

void saveAndReplicate() {
    saveAndReplicateWith(0);
}

// The raw driver logged in to a database of the benchmark's server, as its own login.
PGconn *rawLogin(const QHash<QString, QString> &env, const QString &database) {
    const QByteArray conninfo =
        QStringLiteral("host=%1 port=%2 user=%3 password=%3 dbname=%4 connect_timeout=%5")
            .arg(env.value(QStringLiteral("host")), env.value(QStringLiteral("port")), database,
                 database.toLower())
            .arg(kLoginTimeout)
            .toUtf8();
    PGconn *connection = PQconnectdb(conninfo.constData());
    if (PQstatus(connection) != CONNECTION_OK)
        qFatal("libpq: %s", PQerrorMessage(connection));
    return connection;
}

PGresult *rawExec(PGconn *connection, const QString &sql) {
    PGresult *result = PQexec(connection, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        qFatal("libpq: %s", PQerrorMessage(connection));
    return result;
}

void rawRun(PGconn *connection, const QString &sql) {
    PQclear(rawExec(connection, sql));
}

// A bare replication by the raw driver: connect to each terminal and upsert the row.
void rawUpsertOne(const QHash<QString, QString> &env, int n) {
    {
        PGconn *connection = rawLogin(env, terminalDatabase(n));
        rawRun(
            connection,
            QStringLiteral(
                "INSERT INTO v_ta_tecnicos (idtecnico, nombre, cargo, costohora, baja) VALUES ('   1', %1, "
                "'Técnico', 1234.5, 0) ON CONFLICT (idtecnico) DO UPDATE SET nombre = excluded.nombre, "
                "cargo = excluded.cargo, costohora = excluded.costohora, baja = excluded.baja")
                .arg(sql::textLiteral(QStringLiteral("Técnico OBrien %1").arg(round.load()))));
        PQfinish(connection);
    }
}

void rawUpsert(const QHash<QString, QString> &env, int count) {
    ++round;
    for (int n = 1; n <= count; ++n)
        rawUpsertOne(env, n);
}

// The same upserts with `workers` threads taking the terminals in turn, each its own
// connection: the raw side of targets tried at the same time.
void rawUpsertAtOnce(const QHash<QString, QString> &env, int count, int workers) {
    ++round;
    std::atomic<int> next{1};
    std::vector<std::thread> threads;
    for (int w = 0; w < std::min(workers, count); ++w)
        threads.emplace_back([&] {
            for (int n = next++; n <= count; n = next++)
                rawUpsertOne(env, n);
        });
    for (std::thread &thread : threads)
        thread.join();
}

// The statements the save and its replication send, written by hand with the raw driver:
// the save, the list of terminals, the row read once from the company; per terminal a
// login, the terminal marked as reached in the company, the administrator's read, the
// target row and its update; the group's setting. What this side does not do is what the
// program adds: the driver's own start, the catalog, the recordsets, the banner. With `kept`
// the terminals' connections are the ones given, open already: the program's save within a
// minute of the last one, which logs in nowhere.
void rawSameStatements(const QHash<QString, QString> &env, PGconn *company, int count,
                       const std::vector<PGconn *> *kept = nullptr) {
    ++round;
    rawRun(company,
           QStringLiteral("UPDATE v_ta_tecnicos SET nombre = %1 WHERE idtecnico = '   1'").arg(savedName()));
    rawRun(company, QStringLiteral("SELECT * FROM v_ta_tpv WHERE internet = 0 AND baja = 0 ORDER BY codigo"));
    PGresult *source =
        rawExec(company, QStringLiteral("SELECT * FROM v_ta_tecnicos WHERE idtecnico = '   1'"));
    QStringList assignments;
    for (int column = 0; column < PQnfields(source); ++column) {
        QString value = QStringLiteral("NULL");
        if (!PQgetisnull(source, 0, column)) {
            char *literal = PQescapeLiteral(company, PQgetvalue(source, 0, column),
                                            size_t(PQgetlength(source, 0, column)));
            value = QString::fromUtf8(literal);
            PQfreemem(literal);
        }
        assignments << QString::fromUtf8(PQfname(source, column)) + QStringLiteral(" = ") + value;
    }
    PQclear(source);
    const QString update = QStringLiteral("UPDATE v_ta_tecnicos SET ") +
                           assignments.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE idtecnico = '   1'");
    for (int n = 1; n <= count; ++n) {
        PGconn *terminal = kept ? kept->at(size_t(n - 1)) : rawLogin(env, terminalDatabase(n));
        rawRun(company, QStringLiteral("UPDATE v_ta_tpv SET conectado = 1 WHERE codigo = %1")
                            .arg(sql::textLiteral(QStringLiteral("%1").arg(n, 4))));
        rawRun(terminal, QStringLiteral("SELECT * FROM ta_usuarios WHERE nombre = 'demo'"));
        rawRun(terminal, QStringLiteral("SELECT * FROM v_ta_tecnicos WHERE idtecnico = '   1'"));
        rawRun(terminal, update);
        if (!kept)
            PQfinish(terminal);
    }
    rawRun(company,
           QStringLiteral("SELECT valor, valoraux FROM ta_configuracion WHERE clave = 'GRP_Deshabilitado'"));
}

// Every statement, login and logout in the server's log, from the next login on.
void logEveryStatement(const PgTestServer &server) {
    QString why;
    for (const char *setting : {"log_min_duration_statement = 0", "log_connections = on",
                                "log_disconnections = on", "log_line_prefix = '%m [%p] %d '"}) {
        server.query(QStringLiteral("ALTER SYSTEM SET ") + QLatin1String(setting), QStringLiteral("postgres"),
                     &why);
        if (!why.isEmpty())
            qFatal("%s", qPrintable(why));
    }
    server.query(QStringLiteral("SELECT pg_reload_conf()"), QStringLiteral("postgres"), &why);
}

// The server's log file beside its data folder, copied before the server stops.
void keepServerLog(const vta::bench::PrivateServer &privateServer, const QString &copy) {
    const QString log = privateServer.value(QStringLiteral("data")) + QStringLiteral("/../server.log");
    QFile::remove(copy);
    if (!QFile::copy(log, copy))
        out << QStringLiteral("  the server's log %1 could not be copied to %2\n").arg(log, copy);
}

// Processor time in microseconds of this process and of the server's processes: the
// postmaster's ended children (the sessions that logged out) and those still running.
// Unlike the wall clock it does not move with what else the machine is doing.
struct Processor {
    double client = 0;
    double server = 0;
};

Processor processorMicroseconds(qint64 postmaster) {
    const auto ticks = [](const QByteArray &stat, int first, int count) {
        // the fields after the command's closing parenthesis, counted from 3 (the state)
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        qint64 sum = 0;
        for (int i = first; i < first + count; ++i)
            sum += fields.value(i - 3).toLongLong();
        return sum;
    };
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    qint64 serverTicks = ticks(read(QStringLiteral("/proc/%1/stat").arg(postmaster)), 14, 4);
    const QList<QByteArray> children =
        read(QStringLiteral("/proc/%1/task/%1/children").arg(postmaster)).trimmed().split(' ');
    for (const QByteArray &child : children)
        if (!child.isEmpty())
            serverTicks +=
                ticks(read(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(child))), 14, 2);
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const double client = double(self.ru_utime.tv_sec + self.ru_stime.tv_sec) * 1e6 +
                          double(self.ru_utime.tv_usec + self.ru_stime.tv_usec);
    return {client, double(serverTicks) * 1e6 / double(sysconf(_SC_CLK_TCK))};
}

// One side's figures over the rounds: the best round's wall clock per terminal, the median
// of every save's wall clock per terminal, and the processor time per terminal over every
// round. A round's mean over 40 terminals (20 terminals, 2 saves) cannot be as lucky as
// one over 5: the median shows whether the time per terminal itself moves with the count.
struct Timing {
    double best = 1e300;
    std::vector<double> saves;
    Processor total;
    qint64 terminals = 0;

    void add(int terminalsPerSave, qint64 postmaster, const std::function<void()> &operation,
             int iterations) {
        const Processor before = processorMicroseconds(postmaster);
        double round = 0;
        for (int i = 0; i < iterations; ++i) {
            QElapsedTimer timer;
            timer.start();
            operation();
            const double perTerminal = double(timer.nsecsElapsed()) / 1000.0 / terminalsPerSave;
            saves.push_back(perTerminal);
            round += perTerminal / iterations;
        }
        best = std::min(best, round);
        const Processor after = processorMicroseconds(postmaster);
        total.client += after.client - before.client;
        total.server += after.server - before.server;
        terminals += qint64(terminalsPerSave) * iterations;
    }
    double median() const { return bench::spreadOf(saves).median; }
    double processor() const { return (total.client + total.server) / double(terminals); }
    QString shares() const {
        return QStringLiteral("%1 + %2")
            .arg(total.client / double(terminals), 0, 'f', 0)
            .arg(total.server / double(terminals), 0, 'f', 0);
    }
};

// The layer beside one raw side: best round, median save and processor time, per terminal.
void printSides(QTextStream &out, int count, const Timing &layer, const Timing &raw, const QString &rawName) {
    bench::printRatio(out, QStringLiteral("  %1 terminal(s): save + replication").arg(count), layer.best,
                      raw.best, rawName);
    bench::printRatio(out, QStringLiteral("  %1 terminal(s): the same, median save").arg(count),
                      layer.median(), raw.median(), rawName);
    bench::printRatio(out, QStringLiteral("  %1 terminal(s): processor time, both ends").arg(count),
                      layer.processor(), raw.processor(), rawName);
}

int run(int rounds) {
    const vta::bench::PrivateServer privateServer(QStringLiteral("replication"));
    if (!privateServer.started()) {
        out << "No se pudo iniciar el servidor PostgreSQL de pruebas.\n";
        return 1;
    }
    const QString serverLog = qEnvironmentVariable("VTA_BENCH_SERVER_LOG");
    const auto copyLog = qScopeGuard([&] {
        if (!serverLog.isEmpty())
            keepServerLog(privateServer, serverLog);
    });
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
    QFile pidFile(privateServer.value(QStringLiteral("data")) + QStringLiteral("/postmaster.pid"));
    const qint64 postmaster =
        pidFile.open(QIODevice::ReadOnly) ? pidFile.readLine().trimmed().toLongLong() : 0;
    if (postmaster <= 0)
        qFatal("the server's process is not known");
    if (!serverLog.isEmpty())
        logEveryStatement(server);
    demo.start(QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;"));
    demo.execute(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '1' WHERE Clave = 'GRP_DESHABILITADO'"));
    test::RecordingUi ui;
    PGconn *company = rawLogin(env, QStringLiteral("DEMO"));
    const auto closeCompany = qScopeGuard([&] { PQfinish(company); });

    {
        // What a save costs with no terminal to send to: the save itself and the call's own work
        activeTerminals(demo, 0);
        saveAndReplicate();
        const double whole = bench::timePerOperation(20, saveAndReplicate, 3);
        out << QStringLiteral("  no terminal: save + replication call %1 us\n").arg(whole, 0, 'f', 1);
    }
    out << "Replication of a saved technician on PostgreSQL, per terminal (save included)\n";
    double oneTerminalRaw = 0;    // one terminal's bare connect + upsert
    double coldPerTerminal = 0;   // the whole save with 20 terminals logging in, per terminal
    double twentyPerTerminal = 0; // the whole save with 20 terminals, per terminal
    for (const int count : {1, 5, 20}) {
        activeTerminals(demo, count);
        saveAndReplicate(); // every terminal holds the row: the timed saves update it
        const int iterations = count == 20 ? 2 : 5;
        // Both sides round by round, so that a busy moment of the machine falls on both
        Timing layer;
        Timing raw;
        Timing same;
        Timing sameOpen;
        std::vector<PGconn *> open;
        for (int n = 1; n <= count; ++n)
            open.push_back(rawLogin(env, terminalDatabase(n)));
        for (int n = 0; n < rounds; ++n) {
            layer.add(count, postmaster, saveAndReplicate, iterations);
            raw.add(
                count, postmaster, [&] { rawUpsert(env, count); }, iterations);
            same.add(
                count, postmaster, [&] { rawSameStatements(env, company, count); }, iterations);
            sameOpen.add(
                count, postmaster, [&] { rawSameStatements(env, company, count, &open); }, iterations);
        }
        std::for_each(open.begin(), open.end(), PQfinish);
        printSides(out, count, layer, raw, QStringLiteral("connect+upsert"));
        out << QStringLiteral("      of which this process + the server: %1 us beside %2 us\n")
                   .arg(layer.shares(), raw.shares());
        printSides(out, count, layer, same, QStringLiteral("same statements by hand"));
        // The program keeps the terminals' sessions between saves: beside the same statements
        // over connections left open, what the layer itself costs.
        printSides(out, count, layer, sameOpen, QStringLiteral("the same, connections open"));
        if (count == 1)
            oneTerminalRaw = raw.best;
        if (count == 20)
            twentyPerTerminal = layer.best;
    }
    bench::printRatio(out, QStringLiteral("  20 terminals: the whole save + replication"),
                      twentyPerTerminal * 20, oneTerminalRaw,
                      QStringLiteral("one terminal's bare connect+upsert (goal 5x)"));
    {
        // The same 20 terminals one after the other (one worker), as the replication went before.
        const int atOnce = replication::deliveriesAtOnce();
        replication::setDeliveriesAtOnce(1);
        Timing oneByOne;
        for (int n = 0; n < rounds; ++n)
            oneByOne.add(20, postmaster, saveAndReplicate, 2);
        replication::setDeliveriesAtOnce(atOnce);
        bench::printRatio(
            out, QStringLiteral("  20 terminals one after the other: the whole save + replication"),
            oneByOne.best * 20, oneTerminalRaw, QStringLiteral("one terminal's bare connect+upsert"));
        bench::printRatio(out, QStringLiteral("  20 terminals: %1 at once").arg(atOnce),
                          twentyPerTerminal * 20, oneByOne.best * 20, QStringLiteral("one after the other"));
        // A save after a pause of more than a minute: every session logs in again.
        ado::KeptSessions::setEnabled(false);
        Timing everyLogin;
        for (int n = 0; n < rounds; ++n)
            everyLogin.add(20, postmaster, saveAndReplicate, 2);
        ado::KeptSessions::setEnabled(true);
        coldPerTerminal = everyLogin.best;
        bench::printRatio(
            out, QStringLiteral("  20 terminals, every session logging in (after a pause): the whole save"),
            everyLogin.best * 20, oneTerminalRaw, QStringLiteral("one terminal's bare connect+upsert"));
        // The raw side with as many threads: what two cores allow 20 bare connects + upserts
        // sent at once, the fair anchor of the whole save with the targets at once.
        Timing rawAtOnce;
        for (int n = 0; n < rounds; ++n)
            rawAtOnce.add(
                20, postmaster, [&] { rawUpsertAtOnce(env, 20, atOnce); }, 2);
        bench::printRatio(out, QStringLiteral("  20 terminals at once: the whole save + replication"),
                          twentyPerTerminal * 20, rawAtOnce.best * 20,
                          QStringLiteral("20 bare connect+upsert, %1 threads").arg(atOnce));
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

    // Twenty terminals of which three never answer: the first save waits for them, a save
    // within the next minute does not wait for them again.
    replication::UnansweredTargets::forgetAll();
    activeTerminals(demo, 20);
    for (const int n : {5, 12, 18})
        demo.execute(QStringLiteral("UPDATE V_TA_TPV SET Server = 'MUDO' WHERE Dbname = %1")
                         .arg(sql::textLiteral(terminalDatabase(n))));
    // The first save logs in to the 17 others too (their sessions were let go above); a save
    // within the minute takes the kept ones.
    const double othersFirstSeconds = coldPerTerminal * 17 / 1e6;
    const double othersNextSeconds = twentyPerTerminal * 17 / 1e6;
    const int atOnce = replication::deliveriesAtOnce();
    for (const int workers : {atOnce, 1}) {
        replication::setDeliveriesAtOnce(workers);
        replication::UnansweredTargets::forgetAll();
        for (const char *which : {"first save", "next save within the minute"}) {
            const double othersSeconds =
                QLatin1String(which) == QLatin1String("first save") ? othersFirstSeconds : othersNextSeconds;
            for (int n = 0; n < 3; ++n)
                ui.expectMessage(answer::Ok, QStringLiteral("No se pudo conectar"));
            timer.restart();
            saveAndReplicateWith(3);
            out << QStringLiteral(
                       "  20 terminals, 3 never answer, %1 at once, %2: %3 s; goal: login timeout %4 "
                       "s + the 17 others %5 s = %6 s\n")
                       .arg(workers)
                       .arg(QLatin1String(which))
                       .arg(timer.elapsed() / 1000.0, 0, 'f', 2)
                       .arg(kLoginTimeout)
                       .arg(othersSeconds, 0, 'f', 2)
                       .arg(kLoginTimeout + othersSeconds, 0, 'f', 2);
        }
    }
    replication::setDeliveriesAtOnce(atOnce);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    return run(rounds);
}
