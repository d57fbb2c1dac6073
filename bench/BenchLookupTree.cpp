// The tree lookup window on a demo company grown to many article families (and as many
// cost centres): Form_Load of the real window (offscreen) until the whole tree is built and
// laid out, beside the raw engine reading the same rows with the same statement, in the
// same run, on SQLite (sqlite3 API, same file) and on PostgreSQL (libpq, on a private
// server started for the run and stopped at the end). Also the search as typed for the
// last family, deep in a collapsed branch. Prints the times and the ratios.
//
//   build/bench/bench_lookup_tree [rows] [sqlite|postgresql]

#include "BenchTiming.h"

#include "app/DemoSession.h"

#include "DemoEngines.h"
#include "RawEngines.h"
#include "ServerEnv.h"
#include "data/Synonyms.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/TreeStatements.h"
#include "platform/sqldialect/TextLiteral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

using namespace vta;
using namespace vta::bench;

namespace {

QTextStream out(stdout);

const QString kLogin = QStringLiteral("@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;");
const QString kCostCentres = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO");
constexpr int kRounds = 5;

// Codes of a hierarchy two characters a level, breadth first: 20 families, 20 under each,
// then the third level until `rows` codes ("A0".."ZZ" beside the demo's digits).
QStringList hierarchyCodes(int rows) {
    auto part = [](int n) { return QString::number(n + 36 * 10, 36).toUpper().right(2); };
    QStringList codes;
    QStringList level = {QString()};
    while (codes.size() < rows) {
        QStringList next;
        for (const QString &parent : std::as_const(level)) {
            for (int i = 0; i < 20 && codes.size() + next.size() < rows; ++i)
                next << parent + part(i);
        }
        if (next.isEmpty())
            break;
        codes << next;
        level = next;
    }
    return codes;
}

void fill(RawEngine &raw, const QString &table, const QString &columns, const QStringList &codes) {
    raw.command(QStringLiteral("BEGIN"));
    for (qsizetype first = 0; first < codes.size(); first += 1000) {
        QStringList values;
        for (qsizetype n = first; n < std::min(codes.size(), first + 1000); ++n)
            values << QStringLiteral("(%1, %2)")
                          .arg(sql::textLiteral(codes[n]),
                               sql::textLiteral(QStringLiteral("Rubro %1").arg(n)));
        raw.command(raw.adapted(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns) +
                                values.join(QStringLiteral(", "))));
    }
    raw.command(QStringLiteral("COMMIT"));
}

// Form_Load of a fresh window on `sql` until the tree is shown, beside the raw read.
void measureLoad(const QString &what, RawEngine &raw, const QString &sql, const QString &rawSql, int rows) {
    const double window = timePerOperation(
        1,
        [&] {
            lookup::Lib_FrmCons3Tree tree;
            tree.SQL = sql;
            tree.Form_Load();
            tree.show();
            QCoreApplication::processEvents(); // laid out and painted
            if (tree.TreeV->topLevelItem(0)->childCount() == 0)
                qFatal("%s: the tree is empty", qPrintable(what));
        },
        kRounds);
    const QString adapted = raw.adapted(rawSql);
    const double rawTime = timePerOperation(
        1,
        [&] {
            if (raw.readAll(adapted) < rows)
                qFatal("%s: rows missing", qPrintable(what));
        },
        kRounds);
    printRatio(out, what, window, rawTime);
}

void measure(const QString &engine, DemoSession &demo, RawEngine &raw, int rows) {
    demo.start(kLogin);
    if (!demo.exits.isEmpty())
        qFatal("the program ended at start-up");
    const QStringList codes = hierarchyCodes(rows);
    fill(raw, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("IdFamilia, Descripcion"), codes);
    fill(raw, QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO, DESCRIPCION"), codes);
    if (raw.dialect() == sql::Dialect::Postgres)
        raw.command(QStringLiteral("ANALYZE"));
    out << QStringLiteral("%1: %2 more families and cost centres, %3 levels deep\n")
               .arg(engine)
               .arg(codes.size())
               .arg(codes.last().size() / 2);

    const QString families = data::removeAdminMarkers(lookup::familiesTreeStatement());
    measureLoad(QStringLiteral("  families tree, Form_Load to shown"), raw,
                QStringLiteral("SELECT IdFamilia, Descripcion FROM V_TA_FAMILIAS"), families, rows);
    measureLoad(QStringLiteral("  automatic tree, Form_Load to shown"), raw, kCostCentres, kCostCentres,
                rows);

    lookup::Lib_FrmCons3Tree tree;
    tree.SQL = kCostCentres;
    tree.Form_Load();
    tree.show();
    QCoreApplication::processEvents();
    QLineEdit *box = tree.CmbSearch.first()->lineEdit();
    const QString last = QStringLiteral("Rubro %1").arg(codes.size() - 1);
    const double search = timePerOperation(
        1,
        [&] {
            box->clear();
            QTest::keyClicks(box, last);
            QCoreApplication::processEvents();
            if (!tree.TreeV->currentItem() || !tree.TreeV->currentItem()->text(0).endsWith(last))
                qFatal("the search did not find %s", qPrintable(last));
        },
        kRounds);
    out << QStringLiteral("  typing \"%1\" (%2 keys) to the node shown %3 us\n\n")
               .arg(last)
               .arg(last.size())
               .arg(search, 0, 'f', 1);
    out.flush();
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("V_TA_Tecnicos"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return measureOnDemoEngines(QStringLiteral("tree"), only,
                                [rows](const QString &engine, DemoSession &demo, RawEngine &raw) {
                                    measure(engine, demo, raw, rows);
                                });
}
