// The list lookup window on a demo company grown to many technicians, beside the raw
// engine running the same statement in the same run, on SQLite (sqlite3 API, same file)
// and on PostgreSQL (libpq, on a private server started for the run and stopped at the
// end):
//   - opening the window on the controller's statement (TOP 1000) until it is shown;
//   - one keystroke of incremental search over those rows (a text no row begins with, so
//     every row is looked at);
//   - F5 in the name box over all the technicians, to the narrowed rows shown;
//   - the memory an open window of 1000 rows takes (resident size before and after).
//
//   build/bench/bench_lookup_list [rows] [sqlite|postgresql]

#include "BenchTiming.h"

#include "app/DemoSession.h"

#include "DemoEngines.h"
#include "RawEngines.h"
#include "ServerEnv.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/ServerSearch.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include <unistd.h>

#include <memory>

using namespace vta;
using namespace vta::bench;

namespace {

QTextStream out(stdout);

const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
// The statement the controller builds for the technicians from the default mask file.
const QString kTechnicians =
    QStringLiteral("SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE");
// Words of the generated names: many rows match, so the server scans, sorts and sends a
// full page of 1000.
const QString kSearched = QStringLiteral("nico 9");

QString code(int n) {
    return QString::number(n + 36 * 36 * 36, 36).toUpper().rightJustified(4, QLatin1Char('0'));
}

void fillTechnicians(RawEngine &raw, int rows) {
    raw.command(QStringLiteral("BEGIN"));
    const QString head =
        QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Localidad) VALUES ");
    for (int first = 0; first < rows; first += 1000) {
        QStringList values;
        for (int n = first; n < std::min(rows, first + 1000); ++n)
            values << QStringLiteral("(%1, %2, 'Técnico de campo', 'Rosario')")
                          .arg(sql::textLiteral(code(n)),
                               sql::textLiteral(QStringLiteral("Técnico %1").arg(n)));
        raw.command(raw.adapted(head + values.join(QStringLiteral(", "))));
    }
    raw.command(QStringLiteral("COMMIT"));
}

qint64 residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

std::unique_ptr<lookup::Lib_FrmCons3> openWindow(const QString &sql) {
    auto window = std::make_unique<lookup::Lib_FrmCons3>();
    window->SQL = sql;
    window->CfgUsaConsultaLIKE = true;
    window->Form_Load();
    window->show();
    QCoreApplication::processEvents(); // laid out and painted
    return window;
}

void measure(const QString &engine, DemoSession &demo, RawEngine &raw, int rows) {
    demo.start(kLogin);
    if (!demo.exits.isEmpty())
        qFatal("the program ended at start-up");
    fillTechnicians(raw, rows);
    if (raw.dialect() == sql::Dialect::Postgres)
        raw.command(QStringLiteral("ANALYZE"));
    out << QStringLiteral("%1: V_TA_TECNICOS with %2 more rows\n").arg(engine).arg(rows);

    const QString rawList = raw.adapted(kTechnicians);
    if (raw.readAll(rawList) != 1000)
        qFatal("the statement does not return 1000 rows");

    // Memory of one open window of 1000 rows, measured before any other window was made
    // (a first window of the run, so it includes the widgets' first-use costs).
    const qint64 before = residentKb();
    auto window = openWindow(kTechnicians);
    const qint64 after = residentKb();
    out << QStringLiteral("  resident memory of an open window of 1000 rows: %1 KB\n").arg(after - before);

    // Opening: a new window each time, as the controller makes one per lookup.
    const double openTime = timePerOperation(10, [&] {
        auto window = openWindow(kTechnicians);
        if (window->rows()->rowCount() != 1000)
            qFatal("the window shows %d rows", window->rows()->rowCount());
    });
    const double rawOpen = timePerOperation(10, [&] { raw.readAll(rawList); });
    printRatio(out, QStringLiteral("  open the list on 1000 rows"), openTime, rawOpen);

    // One keystroke of incremental search: "q" (no row begins with it) and back.
    QComboBox *box = window->CmbSearch[0];
    box->setFocus();
    const double keyTime = timePerOperation(200,
                                            [&] {
                                                QTest::keyClick(box, Qt::Key_Q);
                                                QTest::keyClick(box, Qt::Key_Backspace);
                                            }) /
                           2;
    out << QStringLiteral("  one keystroke of incremental search on 1000 rows %1 us\n")
               .arg(keyTime, 9, 'f', 1);

    // F5 over every technician, from the first statement each time.
    const QString f5Statement =
        raw.adapted(lookup::serverSearchStatement(kTechnicians + QLatin1Char(' '), QStringLiteral("NOMBRE"),
                                                  kSearched, true)
                        .statement);
    const int expected = raw.readAll(f5Statement);
    const double f5Time = timePerOperation(5, [&] {
        window->SQL = kTechnicians;
        box->setEditText(kSearched);
        QTest::keyClick(box, Qt::Key_F5);
        QCoreApplication::processEvents();
        if (window->rows()->rowCount() != expected)
            qFatal("F5 shows %d rows, the engine returns %d", window->rows()->rowCount(), expected);
    });
    const double rawF5 = timePerOperation(5, [&] { raw.readAll(f5Statement); });
    printRatio(out, QStringLiteral("  F5 over all technicians (%1 rows shown)").arg(expected), f5Time, rawF5);
    out << "\n";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return measureOnDemoEngines(QStringLiteral("list"), only,
                                [rows](const QString &engine, DemoSession &demo, RawEngine &raw) {
                                    measure(engine, demo, raw, rows);
                                });
}
