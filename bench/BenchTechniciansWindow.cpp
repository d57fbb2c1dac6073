// The technicians window on a demo company grown to many technicians: Enter on a code in
// the real window (offscreen) until the record is fully shown (fields, supplier and its
// description, photo), beside the raw engine sending the same statements the window sends
// for it (the technician by key, the supplier setting, the supplier's description), in the
// same run, on SQLite (sqlite3 API, same file) and on PostgreSQL (libpq, on a private
// server started for the run and stopped at the end). Prints the time per Enter and the
// ratio.
//
//   build/bench/bench_technicians_window [rows] [sqlite|postgresql]

#include "BenchTiming.h"

#include "app/DemoSession.h"

#include "DemoEngines.h"
#include "RawEngines.h"
#include "ServerEnv.h"
#include "data/LookupStatements.h"
#include "platform/ado/sqlite/SqliteFunctions.h"
#include "platform/sqldialect/SqlDialect.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/ControlArray.h"
#include "technicians/DemoPhotos.h"
#include "technicians/PhotoArea.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

using namespace vta;
using namespace vta::bench;

namespace {

QTextStream out(stdout);

const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
const QString kSupplier = QStringLiteral("P0001");
constexpr int kProbes = 25;

// The code column holds four characters: the many technicians get codes in base 36,
// "1000" upwards, which no demo technician (right-aligned digits) can meet.
QString code(int n) {
    return QString::number(n + 36 * 36 * 36, 36).toUpper().rightJustified(4, QLatin1Char('0'));
}

// The technicians, in statements of a thousand rows in one transaction, through the raw
// side: the load is not what is measured.
void fillTechnicians(RawEngine &raw, int rows) {
    raw.command(QStringLiteral("BEGIN"));
    const QString head = QStringLiteral(
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, "
        "CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ");
    for (int first = 0; first < rows; first += 1000) {
        QStringList values;
        for (int n = first; n < std::min(rows, first + 1000); ++n)
            values << QStringLiteral("(%1, %2, 'Técnico de campo', 'Calle Mayor 12', 'Rosario', '  21', "
                                     "'(0341) 15-000-0000', 19500.00, NULL, NULL, 'KD000PR', 0, 0)")
                          .arg(sql::textLiteral(code(n)),
                               sql::textLiteral(QStringLiteral("Técnico %1").arg(n)));
        raw.command(raw.adapted(head + values.join(QStringLiteral(", "))));
    }
    raw.command(QStringLiteral("COMMIT"));
}

// Technicians spread over the table that have a supplier and a photo, as the demo's first
// technician has: its picture files copied under each probe's code.
QStringList prepareProbes(RawEngine &raw, const QString &photoFolder, int rows) {
    QString why;
    if (!technicians::writeDemoPhotos(photoFolder, &why))
        qFatal("demo photos: %s", qPrintable(why));
    QStringList probes;
    for (int i = 0; i < kProbes; ++i) {
        const QString probe = code(int((qint64(rows) * (2 * i + 1)) / (2 * kProbes)));
        probes << probe;
        for (const QString &file : {QStringLiteral("%1.bmp"), QStringLiteral("thumbs4/%1.bmp")})
            QFile::copy(photoFolder + file.arg(QStringLiteral("1")), photoFolder + file.arg(probe));
        raw.command(raw.adapted(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                           "('DATOS', %1, %2, 0)")
                .arg(sql::textLiteral(QStringLiteral("TECNICO_PROVEEDOR_") + probe),
                     sql::textLiteral(kSupplier))));
    }
    return probes;
}

// The statements the window sends on Enter on `probe`, as the data layer builds them.
QStringList windowStatements(const QString &probe) {
    return {data::existeEnTablaSql(QStringLiteral("V_TA_TECNICOS"), probe, QStringLiteral("IdTecnico"),
                                   Variant(8), {}),
            QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = ") +
                sql::textLiteral(QStringLiteral("TECNICO_PROVEEDOR_") + probe),
            data::datosTablaSql(QStringLiteral("MA_CUENTAS"), kSupplier, QStringLiteral("CODIGO"), Variant(8),
                                {}, true)};
}

void measure(const QString &engine, DemoSession &demo, RawEngine &raw, int rows) {
    demo.start(kLogin);
    if (!demo.exits.isEmpty())
        qFatal("the program ended at start-up");
    fillTechnicians(raw, rows);
    if (raw.dialect() == sql::Dialect::Postgres)
        raw.command(QStringLiteral("ANALYZE"));

    technicians::frmTa_Tecnicos window;
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    const QStringList probes =
        prepareProbes(raw, demo.folder() + QLatin1Char('/') + window.sRutaImagenes + '/', rows);
    out << QStringLiteral("%1: V_TA_TECNICOS with %2 more rows, %3 probes with supplier and photo\n")
               .arg(engine)
               .arg(rows)
               .arg(kProbes);

    auto *codeField =
        qobject_cast<QLineEdit *>(technicians::findArrayElement(&window, QStringLiteral("txtfields"), 0));
    // The operator types one code after another: in the editing state the code field still
    // takes a code, and Enter shows that technician in place of the one before.
    int next = 0;
    const double windowTime = bench::timePerOperation(kProbes, [&] {
        const QString probe = probes[next++ % probes.size()];
        codeField->setFocus();
        codeField->setText(probe);
        QTest::keyClick(codeField, Qt::Key_Return);
        QCoreApplication::processEvents(); // the window laid out and painted again
        if (!window.bModifica || window.txtfields[1]->text().isEmpty() ||
            window.lblDescPROVEEDOR->text().isEmpty() || !window.FrmFoto->hasPicture())
            qFatal("%s was not fully shown", qPrintable(probe));
    });

    QList<QStringList> statements;
    for (const QString &probe : probes) {
        QStringList adapted;
        for (const QString &statement : windowStatements(probe))
            adapted << raw.adapted(statement);
        statements << adapted;
    }
    int nextRaw = 0;
    const double rawTime = bench::timePerOperation(kProbes, [&] {
        for (const QString &statement : statements[nextRaw++ % statements.size()])
            if (raw.readAll(statement) != 1)
                qFatal("no row for %s", qPrintable(statement));
    });
    bench::printRatio(out, QStringLiteral("  Enter on a code to the record shown"), windowTime, rawTime);
    out << "\n";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return measureOnDemoEngines(QStringLiteral("window"), only,
                                [rows](const QString &engine, DemoSession &demo, RawEngine &raw) {
                                    measure(engine, demo, raw, rows);
                                });
}
