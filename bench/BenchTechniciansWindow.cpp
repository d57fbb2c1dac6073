// The technicians window on a demo company grown to many technicians: Enter on a code in
// the real window (offscreen) until the record is fully shown (fields, descriptions,
// supplier, photo) and painted, beside the raw engine sending the same statements the window
// sends for it (the technician by key, the supplier setting, the supplier's description,
// the province's description), in the same run, on SQLite (sqlite3 API, same file) and on
// PostgreSQL (libpq, on a private server started for the run and stopped at the end).
// Typing the code (and its paint) comes before each Enter and is not timed.
//
// Three kinds of technician: with the demo's photo (a 480 × 600 BMP found through its
// thumbnail), without a photo, and with a 4 000 × 3 000 JPEG named by the record's photo
// column. With a photo, a second anchor adds to the statements a bare decode of the same
// file at the size the window shows it (QImageReader, nothing of ours). Prints the time per
// Enter and the ratios.
//
//   build/bench/bench_technicians_window [rows] [sqlite|postgresql] [bmp|none|jpeg] [rounds]
//
// The third argument times one kind of technician only, the fourth sets the rounds (7), for a
// profile of one kind under callgrind.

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
#include "technicians/PictureBox.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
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

enum class Photo { DemoBitmap, None, LargeJpeg };

// Codes spread over the table, a different set for each kind of technician.
QStringList probeCodes(int rows, Photo kind) {
    QStringList codes;
    for (int i = 0; i < kProbes; ++i)
        codes << code(int((qint64(rows) * (3 * i + int(kind) + 1)) / (3 * kProbes + 1)));
    return codes;
}

// A camera's photo: 4 000 × 3 000 pixels of gradients, as a JPEG.
void writeLargeJpeg(const QString &path) {
    QImage picture(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, (x / 40 + y / 40) % 2 ? 180 : 60);
    }
    if (!picture.save(path, "jpg", 90))
        qFatal("could not write %s", qPrintable(path));
}

// The probes of one kind, each with the supplier setting the demo's technicians have, and
// their photo files: the demo's first picture copied under each code, or a large JPEG named
// by the record. Returns the file each probe's photo is shown from (empty: none).
QStringList prepareProbes(RawEngine &raw, const QString &photoFolder, const QStringList &probes, Photo kind) {
    QStringList shown;
    for (const QString &probe : probes) {
        if (kind == Photo::DemoBitmap) {
            for (const QString &file : {QStringLiteral("%1.bmp"), QStringLiteral("thumbs4/%1.bmp")})
                QFile::copy(photoFolder + file.arg(QStringLiteral("1")), photoFolder + file.arg(probe));
            shown << photoFolder + probe + QStringLiteral(".bmp");
        } else if (kind == Photo::LargeJpeg) {
            const QString file = photoFolder + QStringLiteral("camara/") + probe + QStringLiteral(".jpg");
            if (!QFile::copy(photoFolder + QStringLiteral("camara/modelo.jpg"), file))
                qFatal("could not copy the JPEG to %s", qPrintable(file));
            raw.command(
                raw.adapted(QStringLiteral("UPDATE V_TA_TECNICOS SET Fotografia = %1 WHERE IdTecnico = %2")
                                .arg(sql::textLiteral(file), sql::textLiteral(probe))));
            shown << file;
        } else {
            shown << QString();
        }
        raw.command(raw.adapted(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                           "('DATOS', %1, %2, 0)")
                .arg(sql::textLiteral(QStringLiteral("TECNICO_PROVEEDOR_") + probe),
                     sql::textLiteral(kSupplier))));
    }
    return shown;
}

// The statements the window sends on Enter on `probe`, as the data layer builds them: the
// code check, the supplier setting and its description, and the description of the
// province (every technician of the table lives in province 21).
QStringList windowStatements(const QString &probe) {
    return {data::existeEnTablaSql(QStringLiteral("V_TA_TECNICOS"), probe, QStringLiteral("IdTecnico"),
                                   Variant(8), {}),
            QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = ") +
                sql::textLiteral(QStringLiteral("TECNICO_PROVEEDOR_") + probe),
            data::datosTablaSql(QStringLiteral("MA_CUENTAS"), kSupplier, QStringLiteral("CODIGO"), Variant(8),
                                {}, true),
            data::datosTablaSql(QStringLiteral("TA_ESTADOS"), QStringLiteral("21"), QStringLiteral("CODIGO"),
                                Variant(8), {}, true)};
}

// Counts the paints of the window, to wait for the one that shows the record.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *window)
        : m_window(window) {
        window->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget *m_window;
};

// The timed steps, each a function of its own (never inlined) so that a profile can tell
// them apart.
// Enter, and the events run until the window is painted after the Enter was handled: the
// paint that shows the record (and any the handling did on its way are counted in).
Q_NEVER_INLINE void pressEnterUntilPainted(QLineEdit *codeField, const PaintCount &paints) {
    QTest::keyClick(codeField, Qt::Key_Return);
    const int before = paints.count;
    QElapsedTimer waited;
    waited.start();
    while (paints.count == before) {
        QCoreApplication::processEvents();
        if (waited.elapsed() > 10000)
            qFatal("the window was not painted after Enter");
    }
}

Q_NEVER_INLINE void runStatements(RawEngine &raw, const QStringList &statements) {
    for (const QString &statement : statements)
        if (raw.readAll(statement) != 1)
            qFatal("no row for %s", qPrintable(statement));
}

Q_NEVER_INLINE void decodeAtSize(const QString &file, const QSize &size) {
    QImageReader reader(file);
    reader.setScaledSize(size);
    if (reader.read().isNull())
        qFatal("could not decode %s", qPrintable(file));
}

void measure(const QString &engine, DemoSession &demo, RawEngine &raw, int rows, const QString &onlyKind,
             int rounds) {
    demo.start(kLogin);
    if (!demo.exits.isEmpty())
        qFatal("the program ended at start-up");
    fillTechnicians(raw, rows);

    technicians::frmTa_Tecnicos window;
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    const QString photoFolder = demo.folder() + QLatin1Char('/') + window.sRutaImagenes + '/';
    QString why;
    if (!technicians::writeDemoPhotos(photoFolder, &why))
        qFatal("demo photos: %s", qPrintable(why));
    QDir(photoFolder).mkpath(QStringLiteral("camara"));
    writeLargeJpeg(photoFolder + QStringLiteral("camara/modelo.jpg"));
    const QList<Photo> kinds = {Photo::DemoBitmap, Photo::None, Photo::LargeJpeg};
    QList<QStringList> probes;
    QList<QStringList> shownFiles;
    for (const Photo kind : kinds) {
        probes << probeCodes(rows, kind);
        shownFiles << prepareProbes(raw, photoFolder, probes.last(), kind);
    }
    if (raw.dialect() == sql::Dialect::Postgres)
        raw.command(QStringLiteral("ANALYZE"));
    out << QStringLiteral(
               "%1: V_TA_TECNICOS with %2 more rows, %3 probes of each kind, all with a supplier\n")
               .arg(engine)
               .arg(rows)
               .arg(kProbes);

    auto *codeField =
        qobject_cast<QLineEdit *>(technicians::findArrayElement(&window, QStringLiteral("txtfields"), 0));
    auto *box = window.findChild<technicians::PictureBox *>(QStringLiteral("PicLogo"));
    const PaintCount paints(&window);
    const QStringList names = {QStringLiteral("the demo's photo, 480 x 600 BMP"), QStringLiteral("no photo"),
                               QStringLiteral("4000 x 3000 JPEG of the record")};
    const QStringList kindNames = {QStringLiteral("bmp"), QStringLiteral("none"), QStringLiteral("jpeg")};
    for (int k = 0; k < kinds.size(); ++k) {
        if (!onlyKind.isEmpty() && onlyKind != kindNames[k])
            continue;
        const QStringList &codes = probes[k];
        const bool withPhoto = kinds[k] != Photo::None;
        // The operator types one code after another: in the editing state the code field
        // still takes a code, and Enter shows that technician in place of the one before.
        int next = 0;
        QString probe;
        const double windowTime = bench::timePerOperation(
            kProbes,
            [&] {
                probe = codes[next++ % codes.size()];
                codeField->setFocus();
                codeField->setText(probe);
                QCoreApplication::processEvents(); // the typed code painted
            },
            [&] {
                pressEnterUntilPainted(codeField, paints);
                if (!window.bModifica || window.txtfields[1]->text().isEmpty() ||
                    window.lblDescPROVEEDOR->text().isEmpty() || window.lblDesc[0]->text().isEmpty() ||
                    window.FrmFoto->hasPicture() != withPhoto)
                    qFatal("%s was not fully shown", qPrintable(probe));
            },
            rounds);
        const QSize shownSize = box->pictureRect().size();

        QList<QStringList> statements;
        for (const QString &code : codes) {
            QStringList adapted;
            for (const QString &statement : windowStatements(code))
                adapted << raw.adapted(statement);
            statements << adapted;
        }
        int nextRaw = 0;
        const double rawTime = bench::timePerOperation(
            kProbes, [&] { runStatements(raw, statements[nextRaw++ % statements.size()]); }, rounds);
        bench::printRatio(out, QStringLiteral("  Enter, %1").arg(names[k]), windowTime, rawTime);
        if (!withPhoto)
            continue;
        int nextDecoded = 0;
        const double decodedTime = bench::timePerOperation(
            kProbes,
            [&] {
                const int n = nextDecoded++ % codes.size();
                runStatements(raw, statements[n]);
                decodeAtSize(shownFiles[k][n], shownSize);
            },
            rounds);
        bench::printRatio(out,
                          QStringLiteral("    the same beside a bare decode at %1 x %2")
                              .arg(shownSize.width())
                              .arg(shownSize.height()),
                          windowTime, decodedTime, QStringLiteral("raw+decode"));
    }
    out << "\n";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString onlyKind = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const int rounds = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 7;
    return measureOnDemoEngines(
        QStringLiteral("window"), only,
        [rows, onlyKind, rounds](const QString &engine, DemoSession &demo, RawEngine &raw) {
            measure(engine, demo, raw, rows, onlyKind, rounds);
        });
}
