// The data layer's own operations beside the same statements sent through the raw engine,
// in the same run, on SQLite (sqlite3 API, same file) and on PostgreSQL (libpq, on a
// private server started for the run and stopped at the end): DatosTabla by key on a
// table of technicians, and GActualizarDatoScript of a two-statement save. Prints the time
// per operation and the ratio.
//
//   build/bench/bench_data_layer [rows] [sqlite|postgresql] [layer|raw|parts [lookups]]
//
// With a third argument only the lookups by key of that side run (`lookups` of them, 200 000
// unless given, untimed): what a profiler or `perf stat` should see of one side alone.
// `parts` times the pieces of a lookup through the layer one by one, beside the raw call.

#include "BenchTiming.h"

#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "data/LookupStatements.h"
#include "data/ScriptRunner.h"

#include "PrivateServer.h"
#include "RawEngines.h"
#include "ServerEnv.h"
#include "platform/ado/EngineRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/odbc/OdbcSettings.h"
#include "platform/ado/sqlite/SqliteFunctions.h"
#include "platform/sqldialect/SqlDialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vta;
using namespace vta::bench;

namespace {

using bench::timePerOperation;

QTextStream out(stdout);

void report(const QString &what, double layer, double raw) {
    bench::printRatio(out, QStringLiteral("  ") + what, layer, raw);
}

const char kTable[] =
    "CREATE TABLE dbo.V_TA_TECNICOS (IdTecnico varchar(6) NOT NULL, Nombre varchar(50) NOT NULL, "
    "Cargo varchar(40) NULL, Domicilio varchar(60) NULL, Localidad varchar(40) NULL, IdProvincia varchar(4) "
    "NULL, Telefono varchar(30) NULL, CostoHora money NULL DEFAULT 0, Fotografia varchar(255) NULL, "
    "UsuarioAsociado varchar(30) NULL, SistemaAsociado varchar(10) NULL, OcultarCliente bit NULL DEFAULT 0, "
    "Baja bit NULL DEFAULT 0, CONSTRAINT PK_V_TA_TECNICOS PRIMARY KEY (IdTecnico))";
const char kSettings[] = "CREATE TABLE dbo.TA_CONFIGURACION (Clave varchar(30) NOT NULL PRIMARY KEY, "
                         "Valor varchar(255) NULL)";
const char kFill[] =
    "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, Telefono, "
    "IdProvincia, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) "
    "VALUES ('%1', 'Técnico número %2', 'Técnico de campo', 'Calle Mayor 12', 'Valladolid', "
    "'983 000 000', '47', 25.5, '', 'USUARIO', 'KD000PR', 0, 0)";

QString code(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Opens the main session on the database, creates and fills the tables through the raw
// side (the load is not what is measured), and measures.
// The pieces of DatosTabla by key, each timed alone, beside the raw call: this thread's
// processor time (a busy machine moves the wall clock), best of 7 rounds.
void timeParts(data::DB_Dll &db, RawEngine &raw, int rows) {
    const int iterations = 5000;
    const auto processorPerOperation = [](int count, const std::function<void()> &operation) {
        return alternateRounds(count, 7, {{{}, operation}}).front().processor.best;
    };
    int probe = 0;
    const auto key = [&] { return code((probe += 7919) % rows); };
    const auto statement = [&](const QString &value) {
        return data::datosTablaSql(QStringLiteral("V_TA_TECNICOS"), value, QStringLiteral("IdTecnico"),
                                   Variant(8), {}, false);
    };
    const auto line = [](const char *what, double microseconds) {
        out << QStringLiteral("  %1 %2 us\n")
                   .arg(QString::fromLatin1(what), -52)
                   .arg(microseconds, 8, 'f', 2);
        out.flush();
    };
    line("the key's text (code())", processorPerOperation(iterations, [&] { key(); }));
    line("building the statement (datosTablaSql)",
         processorPerOperation(iterations, [&] { statement(key()); }));
    line("+ synonyms (SS_TSinonimos)",
         processorPerOperation(iterations, [&] { db.SS_TSinonimos(statement(key())); }));
    line("processing the events once", processorPerOperation(iterations, [] {
             QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
         }));
    line("+ Recordset::Open and Close (SS_TSinonimos'd text)", processorPerOperation(iterations, [&] {
             ado::Recordset rs;
             rs.Open(db.SS_TSinonimos(statement(key())), db.gCnn, ado::cursortype::ForwardOnly,
                     ado::locktype::ReadOnly, -1);
             rs.Close();
         }));
    line("+ reading the field", processorPerOperation(iterations, [&] {
             ado::Recordset rs;
             rs.Open(db.SS_TSinonimos(statement(key())), db.gCnn, ado::cursortype::ForwardOnly,
                     ado::locktype::ReadOnly, -1);
             if (rs.Fields()[QStringLiteral("Nombre")].Value().toString().isEmpty())
                 qFatal("no name");
             rs.Close();
         }));
    line("+ AbrirRecordset and CierraRecordset", processorPerOperation(iterations, [&] {
             ado::Recordset rs;
             QString sql = statement(key());
             db.AbrirRecordset(sql, rs, nullptr, ado::cursortype::ForwardOnly, ado::locktype::ReadOnly, -1,
                               true);
             if (rs.Fields()[QStringLiteral("Nombre")].Value().toString().isEmpty())
                 qFatal("no name");
             db.CierraRecordset(rs);
         }));
    line("DatosTabla", processorPerOperation(iterations, [&] {
             db.DatosTabla(QStringLiteral("V_TA_TECNICOS"), key(), QStringLiteral("Nombre"),
                           QStringLiteral("IdTecnico"), Variant(8), {}, false);
         }));
    const QString sql = raw.adapted(statement(QStringLiteral("%1")));
    line("raw: prepare, step, read the field, finalize",
         processorPerOperation(iterations, [&] { raw.firstText(sql.arg(key()), 1); }));
}

// Which lookups by key run alone, when asked for on the command line.
struct LoneSide {
    QString side; // empty: every measure, timed
    int lookups = 200000;
};

void measure(const QString &engine, const QString &server, const QString &user, const QString &password,
             const std::function<std::unique_ptr<RawEngine>()> &openRaw, int rows, const LoneSide &lone) {
    data::DB_Dll db;
    data::installMainDb(&db);
    const auto uninstall = qScopeGuard([] { data::installMainDb(nullptr); });
    db.gServidor = server;
    db.gDBName = QStringLiteral("BenchDatos");
    db.gUsuario = user;
    db.gUserPassWord = password;
    db.OpenServerADODB(false, 3, {}, false, false);
    if (!db.gOpenFlag)
        qFatal("no session on %s", qPrintable(server));
    db.gCnn.Execute(QString::fromLatin1(kTable));
    db.gCnn.Execute(QString::fromLatin1(kSettings));
    db.gCnn.Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('ULTIMOTECNICO', '0')"));

    const std::unique_ptr<RawEngine> raw = openRaw();
    raw->command(QStringLiteral("BEGIN"));
    const QString fill = raw->adapted(QString::fromUtf8(kFill));
    for (int n = 0; n < rows; ++n)
        raw->command(fill.arg(code(n)).arg(n));
    raw->command(QStringLiteral("COMMIT"));
    if (raw->dialect() == sql::Dialect::Postgres)
        raw->command(QStringLiteral("ANALYZE v_ta_tecnicos"));
    out << QStringLiteral("%1: V_TA_TECNICOS with %2 rows\n").arg(engine).arg(rows);

    // 1. DatosTabla by key: the name of a technician.
    int probe = 0;
    if (lone.side == QLatin1String("parts")) {
        timeParts(db, *raw, rows);
        db.gCnn.Close();
        return;
    }
    // One lookup by key on each side: the layer's DatosTabla, and the raw engine running
    // the statement it adapts to.
    const auto rawStatement = [&](bool usaTrim) {
        return raw->adapted(data::datosTablaSql(QStringLiteral("V_TA_TECNICOS"), QStringLiteral("%1"),
                                                QStringLiteral("IdTecnico"), Variant(8), {}, usaTrim));
    };
    const auto layerLookup = [&](bool usaTrim) {
        const QString key = code((probe += 7919) % rows);
        if (db.DatosTabla(QStringLiteral("V_TA_TECNICOS"), key, QStringLiteral("Nombre"),
                          QStringLiteral("IdTecnico"), Variant(8), {}, usaTrim)
                .toString()
                .isEmpty())
            qFatal("key %s not found", qPrintable(key));
    };
    const auto rawLookup = [&](const QString &sql) {
        const QString key = code((probe += 7919) % rows);
        if (raw->firstText(sql.arg(key), 1).isEmpty())
            qFatal("key %s not found", qPrintable(key));
    };
    if (!lone.side.isEmpty()) {
        const QString sql = rawStatement(false);
        const bool layer = lone.side == QLatin1String("layer");
        for (int i = 0; i < lone.lookups; ++i)
            layer ? layerLookup(false) : rawLookup(sql);
        out << QStringLiteral("%1 lookups by key, %2 side only\n").arg(lone.lookups).arg(lone.side);
        db.gCnn.Close();
        return;
    }
    // The two sides in alternate rounds (a drift of the machine falls on both), wall clock
    // and this thread's processor time, best and median round.
    const auto datosTablaBeside = [&](const QString &what, bool usaTrim, int iterations) {
        const QString sql = rawStatement(usaTrim);
        const std::vector<SideTimes> times = alternateRounds(
            iterations, 9, {{{}, [&] { layerLookup(usaTrim); }}, {{}, [&] { rawLookup(sql); }}});
        bench::printSpreads(out, QStringLiteral("  ") + what, times[0].wall, times[1].wall);
        bench::printSpreads(out, QStringLiteral("  ") + what + QStringLiteral(", processor"),
                            times[0].processor, times[1].processor);
        // The layer compiles a lookup's shape once and binds the key; beside a raw program
        // that does the same, the ratio is the layer's own share of the lookup.
        auto *rawSqlite = dynamic_cast<RawSqlite *>(raw.get());
        if (!rawSqlite)
            return;
        const QString bound = QString(sql).replace(QStringLiteral("'%1'"), QStringLiteral("?1"));
        if (bound == sql)
            qFatal("the key is not between quotes in %s", qPrintable(sql));
        const auto boundLookup = [&] {
            const QString key = code((probe += 7919) % rows);
            if (rawSqlite->firstTextBound(bound, key, 1).isEmpty())
                qFatal("key %s not found", qPrintable(key));
        };
        const std::vector<SideTimes> againstBound =
            alternateRounds(iterations, 9, {{{}, [&] { layerLookup(usaTrim); }}, {{}, boundLookup}});
        bench::printSpreads(out,
                            QStringLiteral("  ") + what + QStringLiteral(", raw compiled once, processor"),
                            againstBound[0].processor, againstBound[1].processor);
    };
    datosTablaBeside(QStringLiteral("DatosTabla by key"), false, 2000);
    datosTablaBeside(QStringLiteral("DatosTabla by trimmed key (its default)"), true, 10);

    // 2. A save: the technician's row and the last code given, in one transaction.
    int serial = 0;
    const QString technician = QStringLiteral(
        "UPDATE V_TA_TECNICOS SET Nombre = 'Nombre %1', Telefono = '341 %1' WHERE IdTecnico = '%2'");
    const QString lastCode =
        QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '%1' WHERE Clave = 'ULTIMOTECNICO'");
    const auto save = [&](const QString &first, const QString &second, int n) {
        return QStringList{first.arg(n).arg(code((n * 977) % rows)), second.arg(n)};
    };
    const double scriptLayer = timePerOperation(200, [&] {
        if (data::GActualizarDatoScript(save(technician, lastCode, ++serial)).failed)
            qFatal("the save failed");
    });
    const QString rawTechnician = raw->adapted(technician);
    const QString rawLastCode = raw->adapted(lastCode);
    const double scriptRaw = timePerOperation(200, [&] {
        raw->command(QStringLiteral("BEGIN"));
        for (const QString &statement : save(rawTechnician, rawLastCode, ++serial))
            raw->command(statement);
        raw->command(QStringLiteral("COMMIT"));
    });
    report(QStringLiteral("GActualizarDatoScript, two statements"), scriptLayer, scriptRaw);
    out << "\n";
    db.gCnn.Close();
}

void onSqlite(int rows, const LoneSide &lone) {
    QTemporaryDir folder;
    const QString alias = QStringLiteral("sqlite:") + folder.path();
    ado::setServerAliasLookup([alias](const QString &) { return alias; });
    ado::createDatabase(QStringLiteral("BENCH"), QStringLiteral("BenchDatos"));
    const QString file = folder.filePath(QStringLiteral("BenchDatos.sqlite"));
    measure(
        QStringLiteral("SQLite"), QStringLiteral("BENCH"), QStringLiteral("u"), QStringLiteral("p"),
        [&file] { return std::make_unique<RawSqlite>(file, QStringLiteral("BenchDatos")); }, rows, lone);
}

bool onPostgres(int rows, const LoneSide &lone) {
    const PrivateServer env(QStringLiteral("datos"));
    if (!env.started()) {
        out << "No se pudo iniciar el servidor PostgreSQL de pruebas.\n";
        return false;
    }
    ado::OdbcSettings settings;
    settings.adminUser = env.value(QStringLiteral("superuser"));
    settings.adminPassword = env.value(QStringLiteral("password"));
    ado::setOdbcSettingsOverride(&settings);
    const auto restore = qScopeGuard([] { ado::setOdbcSettingsOverride(nullptr); });
    const QString host = env.value(QStringLiteral("host"));
    const QString port = env.value(QStringLiteral("port"));
    const QString alias = QStringLiteral("postgresql:%1:%2").arg(host, port);
    ado::setServerAliasLookup([alias](const QString &) { return alias; });
    {
        RawPostgres admin(QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=postgres")
                              .arg(host, port, settings.adminUser, settings.adminPassword)
                              .toUtf8(),
                          QStringLiteral("postgres"));
        admin.command(QStringLiteral("CREATE ROLE sa LOGIN SUPERUSER PASSWORD 'clave'"));
    }
    ado::createDatabase(QStringLiteral("BENCH"), QStringLiteral("BenchDatos"));
    const QByteArray conninfo =
        QStringLiteral("host=%1 port=%2 user=sa password=clave dbname=benchdatos").arg(host, port).toUtf8();
    measure(
        QStringLiteral("PostgreSQL ") + alias, QStringLiteral("BENCH"), QStringLiteral("sa"),
        QStringLiteral("clave"),
        [&conninfo] { return std::make_unique<RawPostgres>(conninfo, QStringLiteral("benchdatos")); }, rows,
        lone);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    LoneSide lone;
    if (argc > 3)
        lone.side = QString::fromLocal8Bit(argv[3]);
    if (argc > 4)
        lone.lookups = QString::fromLocal8Bit(argv[4]).toInt();
    if (!lone.side.isEmpty() && lone.side != QLatin1String("layer") && lone.side != QLatin1String("raw") &&
        lone.side != QLatin1String("parts"))
        qFatal("the third argument is layer, raw or parts");
    data::dataContext().usuarioSistema = QStringLiteral("BENCH");
    if (only.isEmpty() || only == QLatin1String("sqlite"))
        onSqlite(rows, lone);
    if (only.isEmpty() || only == QLatin1String("postgresql"))
        return onPostgres(rows, lone) ? 0 : 1;
    return 0;
}
