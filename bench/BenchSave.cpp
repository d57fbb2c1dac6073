// One save of a technician in the real window (offscreen): the fields checked as GRABAR
// checks them, the record's UPDATE run as one transaction, the row read back, the supplier
// setting written; beside the raw engine sending the same reads and writes, in the same
// run, on SQLite (sqlite3 API, same file) and on PostgreSQL (libpq, on a private server
// started for the run and stopped at the end). The save is timed first with no replication
// target (no terminal active, the group not taking the table), then with the demo's two
// terminals and group database, and the replication's share is printed apart.
//
// A save always ends with its replication call. With no target, the raw side makes the
// very same call after its statements, so that both sides carry the same work in the
// same place; the call alone is printed too. (Subtracting the call timed alone in a
// tight loop left part of it in the save's figure: inside a save it runs colder.)
//
//   build/bench/bench_save [sqlite|postgresql]
//
// The layer, the raw side, and the raw side again after the same typing as the layer's
// saves are timed round by round in turn; each prints its best and its median round, on the
// wall clock and on the thread's processor time.
//
// VTA_BENCH_SAVE_WITHOUT_TARGETS_ONLY=1 stops after the saves with no target (for callgrind).
// VTA_BENCH_SAVE_SIDE=layer (or raw) runs that side's saves alone and times nothing: a
// whole-process profile (strace -c, perf stat) of one side, the typing before each save
// included on both; VTA_BENCH_SAVE_SAVES=n makes it n saves (the difference of two counts
// of a profile is then per save, without the start-up).

#include "BenchTiming.h"

#include "app/DemoSession.h"

#include "DemoEngines.h"
#include "RawEngines.h"
#include "ServerEnv.h"
#include "data/DataContext.h"
#include "data/LookupStatements.h"
#include "platform/sqldialect/SqlDialect.h"
#include "platform/sqldialect/TextLiteral.h"
#include "replication/GroupReplication.h"
#include "technicians/ControlArray.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include <libpq-fe.h>
#include <sqlite3.h>

using namespace vta;
using namespace vta::bench;

namespace {

QTextStream out(stdout);

const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
constexpr int kSaves = 20;
// Rounds of each side, taken in turn (a layer round, a raw round, ...).
constexpr int kRounds = 31;

QString cargo(int n) {
    return QStringLiteral("Cargo %1").arg(n);
}

// What the save sends for technician 1 with `cargoText`, as the raw side writes it: the
// checks of the fields as the window makes them (the code; the province's description,
// read once for the checks of the code, the province and the user; the user), in its
// transaction the row locked and read again (another workstation's change is not
// overwritten) and the UPDATE, the row counted, the supplier setting read and written,
// and the stored row read for the next save's check.
QStringList rawStatements(const QString &cargoLiteral) {
    const QString storedRow = QStringLiteral(
        "SELECT IdTecnico,Nombre,Cargo,Domicilio,Localidad,IdProvincia,Telefono,CostoHora,Fotografia,"
        "UsuarioAsociado,SistemaAsociado,OcultarCliente,Baja FROM V_TA_Tecnicos WHERE IDTECNICO = '   1'");
    const QString province = data::datosTablaSql(QStringLiteral("TA_ESTADOS"), QStringLiteral("21"),
                                                 QStringLiteral("CODIGO"), Variant(8), {}, true);
    return {
        data::existeEnTablaSql(QStringLiteral("V_TA_Tecnicos"), QStringLiteral("1"),
                               QStringLiteral("IdTecnico"), Variant(8), {}),
        province,
        data::existeEnTablaSql(QStringLiteral("TA_USUARIOS"), QStringLiteral("mgarcia"),
                               QStringLiteral("NOMBRE"), Variant(8),
                               QStringLiteral(" NOMBRE = 'mgarcia' AND SISTEMA = 'KD000PR'")),
        QStringLiteral("BEGIN"),
        QStringLiteral("UPDATE V_TA_Tecnicos SET Baja = Baja WHERE IDTECNICO = '   1'"),
        storedRow,
        QStringLiteral(
            "UPDATE V_TA_Tecnicos SET IdTecnico = '   1',Nombre = 'García, Martín',Cargo = %1,"
            "Domicilio = 'Mitre 1245',Localidad = 'Rosario',IdProvincia = '  21',Telefono = '(0341) "
            "15-512-3344',CostoHora = 18500,Fotografia = Null,UsuarioAsociado = 'mgarcia',"
            "SistemaAsociado = 'KD000PR',OcultarCliente = 0,Baja = 0  WHERE IDTECNICO = '   1'")
            .arg(cargoLiteral),
        QStringLiteral("COMMIT"),
        QStringLiteral("SELECT COUNT(*) FROM V_TA_Tecnicos WHERE IDTECNICO = '   1'"),
        QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE = 'TECNICO_PROVEEDOR_1'"),
        QStringLiteral(
            "UPDATE TA_CONFIGURACION SET Grupo = 'DATOS', Valor = 'P0001', PoliticaNegocio = 0 WHERE "
            "CLAVE = 'TECNICO_PROVEEDOR_1'"),
        storedRow,
    };
}

// The statements as the engine runs them, adapted once: only the position's text changes
// from one save to the next.
const QString kCargoMark = QStringLiteral("'@CARGO@'");

QStringList adaptedRawStatements(const RawEngine &raw) {
    QStringList adapted;
    for (const QString &statement : rawStatements(kCargoMark)) {
        adapted << raw.adapted(statement);
        if (statement.contains(kCargoMark) && !adapted.last().contains(kCargoMark))
            qFatal("the adapted UPDATE lost the position's mark");
    }
    return adapted;
}

// Not inlined, so that a profile (callgrind's --toggle-collect) can take the raw side apart.
[[gnu::noinline]] void runRaw(RawEngine &raw, const QStringList &adapted, const QString &cargoText) {
    for (const QString &statement : adapted) {
        if (statement.startsWith(QLatin1String("SELECT")))
            raw.readAll(statement);
        else
            raw.command(QString(statement).replace(kCargoMark, sql::textLiteral(cargoText)));
    }
}

// The replication call the save ends with. Not inlined, so that a profile can take it apart.
[[gnu::noinline]] void replicateTechnicianOne() {
    QString tabla = QStringLiteral("V_TA_TECNICOS");
    qint32 operacion = 1;
    QString clave1 = QStringLiteral("'   1'");
    QString empty2, empty3, empty4, empty5, empty6, condicion, reservado;
    bool flag = false;
    replication::replicateRow(tabla, operacion, clave1, empty2, empty3, empty4, empty5, empty6, condicion,
                              reservado, flag);
}

void measure(const QString &engine, DemoSession &demo, RawEngine &raw) {
    demo.start(kLogin);
    if (!demo.exits.isEmpty())
        qFatal("the program ended at start-up");
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    raw.command(
        raw.adapted(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                                   "VALUES ('DATOS', 'TECNICO_PROVEEDOR_1', 'P0001', 0)")));

    technicians::frmTa_Tecnicos window;
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    auto *codeField =
        qobject_cast<QLineEdit *>(technicians::findArrayElement(&window, QStringLiteral("txtfields"), 0));
    codeField->setFocus();
    codeField->setText(QStringLiteral("1"));
    QTest::keyClick(codeField, Qt::Key_Return);
    if (!window.bModifica)
        qFatal("technician 1 was not loaded");

    // The operator types a new position and the window shows it (with what the previous
    // save changed in the status bar); then the save is timed, up to where it hands the
    // window back to the event loop.
    int n = 0;
    const auto type = [&] {
        window.txtfields[2]->setText(cargo(++n));
        QCoreApplication::processEvents();
    };
    // The position the row holds: what the window loaded, then what it last stored.
    QString storedCargo = window.txtfields[2]->text();
    const auto save = [&] {
        window.bGrabando = true;
        if (!window.Datosvalidos())
            qFatal("the fields were refused");
        window.ActualizarRegistro();
        window.bGrabando = false;
        if (window.bError)
            qFatal("the save failed");
        storedCargo = window.txtfields[2]->text();
    };

    // No target: the terminals inactive and the group not taking the table.
    raw.command(raw.adapted(QStringLiteral("UPDATE V_TA_TPV SET BAJA = 1")));
    raw.command(
        raw.adapted(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '|' WHERE Clave = 'GRP_TABLAS'")));
    const QStringList adapted = adaptedRawStatements(raw);
    const TimedSide layerSide{type, save};
    // The raw side writes a position of its own at each save, as the layer does (an
    // UPDATE that changes nothing writes no page on SQLite). The rounds take turns on the
    // same row: after each raw round the row gets back, untimed, the position the window
    // last stored (or loaded), or the window's next save would take the raw side's writes
    // for another workstation's and store nothing.
    int m = 0;
    const auto rawSave = [&] {
        runRaw(raw, adapted, QStringLiteral("Cargo r%1").arg(++m));
        replicateTechnicianOne();
    };
    const auto giveTheRowBack = [&] {
        raw.command(raw.adapted(QStringLiteral("UPDATE V_TA_Tecnicos SET Cargo = %1 WHERE IDTECNICO = '   1'")
                                    .arg(sql::textLiteral(storedCargo))));
    };
    const TimedSide rawSide{{}, rawSave, giveTheRowBack};
    // The same raw statements, each after the operator's typing that comes before each of
    // the layer's saves (untimed on both): the raw side as it costs when it does not run
    // warm, back to back, but with the window's paint between two saves.
    const TimedSide rawAfterTyping{type, rawSave, giveTheRowBack};

    // For a profile of one side (strace, perf): that side alone, nothing printed but a
    // count. Both sides get the typing here, so that a whole-process profile of either
    // carries it alike and the difference of the two is the save's.
    const QByteArray only = qgetenv("VTA_BENCH_SAVE_SIDE");
    if (!only.isEmpty()) {
        const TimedSide &side = only == "raw" ? rawSide : layerSide;
        const int saves = qEnvironmentVariableIntValue("VTA_BENCH_SAVE_SAVES");
        for (int i = 0; i < (saves > 0 ? saves : kSaves * kRounds); ++i) {
            type();
            side.operation();
        }
        if (side.afterRound)
            side.afterRound();
        out << engine
            << QStringLiteral(": %1 saves of the %2 side alone\n")
                   .arg(saves > 0 ? saves : kSaves * kRounds)
                   .arg(only == "raw" ? QStringLiteral("raw") : QStringLiteral("layer"));
        return;
    }

    out << engine
        << QStringLiteral(": one save of a technician (%1 rounds of %2 saves a side, the sides in turn)\n")
               .arg(kRounds)
               .arg(kSaves);
    const std::vector<SideTimes> times =
        alternateRounds(kSaves, kRounds, {layerSide, rawSide, rawAfterTyping});
    const SideTimes &layerTimes = times[0];
    const SideTimes &rawTimes = times[1];
    const double idleReplication = timePerOperation(kSaves, replicateTechnicianOne);
    // Both sides end with the replication call. On PostgreSQL the server's work is not in
    // this thread: the processor time there is the client's share.
    printSpreads(out, QStringLiteral("  wall clock"), layerTimes.wall, rawTimes.wall);
    printSpreads(out, QStringLiteral("  thread processor time"), layerTimes.processor, rawTimes.processor);
    printSpreads(out, QStringLiteral("  wall, raw side after typing"), layerTimes.wall, times[2].wall);
    printSpreads(out, QStringLiteral("  processor, raw side after typing"), layerTimes.processor,
                 times[2].processor);
    out << QStringLiteral("  the replication call with no target, alone   %1 us\n")
               .arg(idleReplication, 9, 'f', 1);
    // For a profile of the save alone: the replicated saves below take minutes under callgrind.
    if (qEnvironmentVariableIsSet("VTA_BENCH_SAVE_WITHOUT_TARGETS_ONLY"))
        return;

    raw.command(raw.adapted(QStringLiteral("UPDATE V_TA_TPV SET BAJA = 0")));
    raw.command(raw.adapted(QStringLiteral(
        "UPDATE TA_CONFIGURACION SET Valor = '|V_TA_TECNICOS|V_TA_TAREAS|' WHERE Clave = 'GRP_TABLAS'")));
    const double replicatedSave = timePerOperation(kSaves, type, save, 3);
    const double share = replicatedSave - (layerTimes.wall.best - idleReplication);
    out << QStringLiteral("  save with 2 terminals and the group         %1 us   replication's share %2 us "
                          "(%3 % of the save)\n")
               .arg(replicatedSave, 9, 'f', 1)
               .arg(share, 9, 'f', 1)
               .arg(100.0 * share / replicatedSave, 4, 'f', 0);
    out << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return measureOnDemoEngines(QStringLiteral("save"), only, &measure, DemoSession::Targets::Created);
}
