// The technicians' report on the demo company: the rows of each choice of order and rows,
// read back from the laid-out document, its page header, the pages of a long list, and
// the PDF it writes. Run twice: on SQLite files and on the test run's PostgreSQL server.
#include "app/DemoSession.h"

#include "common/RecordingUi.h"
#include "platform/ui/MessageFlags.h"
#include "report/ReportWindow.h"
#include "report/TechnicianListing.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include "common/EngineOfRun.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vta;
using namespace vta::report;
using vta::test::RecordingUi;

namespace {

const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();

const QString kCompany = QStringLiteral("Servicios Técnicos del Litoral S.A.");

// A small list whose orders tell a numeric order from a text one ("7" unpadded against
// "  10") and a Spanish one from a code-point one (an accent, "Ñ"), with a deleted one,
// one whose Baja is Null (active), suppliers with and without an account and no province.
void replaceTechnicians(DemoSession &demo) {
    demo.execute("DELETE FROM V_TA_TECNICOS");
    demo.execute(
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Localidad, IdProvincia, Telefono, "
        "CostoHora, Baja) VALUES ('   2', 'Zárate, Ana', 'Técnica', 'Rosario', '  21', '341-1', 1500.5, 0)");
    demo.execute(
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Localidad, IdProvincia, Telefono, "
        "CostoHora, Baja) VALUES ('  10', 'álvarez, Bruno', 'Ayudante', 'Funes', NULL, NULL, NULL, 0)");
    demo.execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Localidad, IdProvincia, Telefono, "
                 "CostoHora, Baja) VALUES ('7', 'Benítez, Laura', 'Supervisora', 'Rosario', '  21', '341-2', "
                 "2400, 1)");
    demo.execute(
        "INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Localidad, IdProvincia, Telefono, "
        "CostoHora, Baja) VALUES ('AB', 'Ñuñez, Carla', 'Electricista', 'Paraná', '   8', '343-3', 1900, 0)");
    demo.execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Localidad, IdProvincia, Telefono, "
                 "CostoHora, Baja) VALUES ('   3', 'Nieto, Pablo', 'Gasista', 'Rosario', '  21', '341-4', "
                 "2100, NULL)");
    demo.execute("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'TECNICO_PROVEEDOR%'");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                 "VALUES ('DATOS', 'TECNICO_PROVEEDOR_10', 'P0003', 0)");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                 "VALUES ('DATOS', 'TECNICO_PROVEEDOR_AB', 'P9999', 0)");
}

QStringList column(const print::PrintDocument &document, int index) {
    QStringList values;
    for (const QStringList &row : document.table().rows)
        values << row.value(index);
    return values;
}

} // namespace

class TestTechnicianReport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsOfEachChoice_data();
    void rowsOfEachChoice();
    void choicesFollowOneAnotherInTheWindow();
    void pageHeaderAndCells();
    void longListIsSplitOverPages();
    void pdfIsWrittenWhereTheOperatorSays();
    void pdfThatCannotBeWrittenIsTold();

private:
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
};

void TestTechnicianReport::init() {
    m_demo = std::make_unique<DemoSession>(kEngine);
    QVERIFY2(m_demo->isValid(), qPrintable(m_demo->why()));
    m_ui = std::make_unique<RecordingUi>();
    m_demo->start("@Server=DEMO; @DbName=DEMO; @Usuario=supervisor; @Password=super2026;");
    replaceTechnicians(*m_demo);
}

void TestTechnicianReport::cleanup() {
    if (m_ui)
        VTA_VERIFY_UI(*m_ui);
    m_ui.reset();
    m_demo.reset();
}

void TestTechnicianReport::rowsOfEachChoice_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("codes");
    const int code = int(ListingOrder::Code), name = int(ListingOrder::Name);
    const int active = int(ListingRows::Active), deleted = int(ListingRows::Deleted),
              all = int(ListingRows::All);
    // by code: numbers by their value, whatever pads them; codes with letters after them
    QTest::newRow("code, active") << code << active << QStringList{"2", "3", "10", "AB"};
    QTest::newRow("code, deleted") << code << deleted << QStringList{"7"};
    QTest::newRow("code, all") << code << all << QStringList{"2", "3", "7", "10", "AB"};
    // by name as a Spanish reader orders it: "álvarez" with the A's, "Ñuñez" after "Nieto"
    QTest::newRow("name, active") << name << active << QStringList{"10", "3", "AB", "2"};
    QTest::newRow("name, deleted") << name << deleted << QStringList{"7"};
    QTest::newRow("name, all") << name << all << QStringList{"10", "7", "3", "AB", "2"};
}

void TestTechnicianReport::rowsOfEachChoice() {
    QFETCH(int, order);
    QFETCH(int, rows);
    QFETCH(QStringList, codes);
    const auto lines = readTechnicianLines(data::mainDb(), ListingOrder(order), ListingRows(rows), QString());
    QVERIFY(lines.has_value());
    print::PrintDocument document(technicianTable(*lines, ListingOrder(order), ListingRows(rows), kCompany));
    document.layout(document.pageLayout().paintRect(QPageLayout::Point).size());
    QCOMPARE(column(document, 0), codes);
    QCOMPARE(document.pageCount(), 1);
    // every row on the page, in that order
    const QStringList text = document.pageText(0);
    QCOMPARE(text.size(), 6 + codes.size());
    for (int i = 0; i < codes.size(); ++i)
        QVERIFY2(text[6 + i].startsWith(codes[i] + '\t'), qPrintable(text[6 + i]));
    QCOMPARE(text[4], listingSubtitle(ListingOrder(order), ListingRows(rows)));
}

// The operator changes the order, then which rows, on the window's boxes: each change reads
// the list again.
void TestTechnicianReport::choicesFollowOneAnotherInTheWindow() {
    ReportWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(column(window.document(), 0), (QStringList{"2", "3", "10", "AB"}));
    QCOMPARE(window.statusText(), QString("4 filas en 1 página"));

    window.orderBox()->setFocus();
    QTest::keyClick(window.orderBox(), Qt::Key_Down);
    QCOMPARE(window.orderBox()->currentText(), QString("Nombre"));
    QCOMPARE(column(window.document(), 0), (QStringList{"10", "3", "AB", "2"}));

    window.rowsBox()->setFocus();
    QTest::keyClick(window.rowsBox(), Qt::Key_Down);
    QCOMPARE(column(window.document(), 0), (QStringList{"7"}));
    QTest::keyClick(window.rowsBox(), Qt::Key_Down);
    QCOMPARE(window.rowsBox()->currentText(), QString("Todos"));
    QCOMPARE(column(window.document(), 0), (QStringList{"10", "7", "3", "AB", "2"}));
    // among all, the deleted one says so
    QCOMPARE(column(window.document(), 1).value(1), QString("Benítez, Laura (baja)"));

    // A technician deleted meanwhile leaves the list of the active ones at the next read.
    m_demo->execute("UPDATE V_TA_TECNICOS SET Baja = 1 WHERE IdTecnico = 'AB'");
    QTest::keyClick(window.rowsBox(), Qt::Key_Up);
    QTest::keyClick(window.rowsBox(), Qt::Key_Up);
    QCOMPARE(window.rowsBox()->currentText(), QString("Activos"));
    QCOMPARE(column(window.document(), 0), (QStringList{"10", "3", "2"}));

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void TestTechnicianReport::pageHeaderAndCells() {
    // A thumbnail in the photo folder gives technician 2 its small photo.
    const QString thumbs = m_demo->folder() + "/Imagenes/ImagenesWeb/DEMO/TECNICOS/thumbs4";
    QVERIFY(QDir().mkpath(thumbs));
    QImage photo(40, 60, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(thumbs + "/2.jpg"));

    ReportWindow window;
    const print::PrintDocument &document = window.document();
    const QStringList header = document.pageHeader(0);
    QCOMPARE(header.value(0), kCompany);
    QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(header.value(1)).hasMatch(),
             qPrintable(header.value(1)));
    QCOMPARE(header.value(2), QString("Listado de Técnicos"));
    QCOMPARE(header.value(3), QString("Página 1 de 1"));
    QCOMPARE(header.value(4), QString("Ordenados por código · Activos"));
    QCOMPARE(document.pageText(0).value(5), QString("Código\tNombre\tCargo\tLocalidad\tProvincia\tTeléfono\t"
                                                    "Costo hora\tProveedor\tFoto"));

    const QList<QStringList> rows = document.table().rows;
    const QLocale locale;
    QCOMPARE(rows[0], (QStringList{"2", "Zárate, Ana", "Técnica", "Rosario", "Santa Fe", "341-1",
                                   locale.toString(1500.5, 'f', 2), "", ""}));
    // no province, no telephone, no cost; the supplier's account name
    QCOMPARE(rows[2], (QStringList{"10", "álvarez, Bruno", "Ayudante", "Funes", "", "", "",
                                   "D'Angelo Hnos. S.R.L.", ""}));
    // a supplier without an account shows its code
    QCOMPARE(rows[3].value(4), QString("Entre Ríos"));
    QCOMPARE(rows[3].value(7), QString("P9999"));
    QVERIFY(!document.table().pictures[0].isNull());
    for (int row = 1; row < rows.size(); ++row)
        QVERIFY(document.table().pictures[row].isNull());
}

void TestTechnicianReport::longListIsSplitOverPages() {
    for (int i = 100; i < 190; ++i)
        m_demo->execute(
            QString("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Baja) VALUES ('%1', 'Técnico %1', 0)")
                .arg(i, 4));
    ReportWindow window;
    const print::PrintDocument &document = window.document();
    QVERIFY2(document.pageCount() >= 3, qPrintable(QString::number(document.pageCount())));
    QList<int> seen;
    for (int page = 0; page < document.pageCount(); ++page) {
        QCOMPARE(document.pageHeader(page).value(3),
                 QString("Página %1 de %2").arg(page + 1).arg(document.pageCount()));
        QVERIFY(!document.pageRows(page).isEmpty());
        seen << document.pageRows(page);
    }
    // every row once, in the list's order
    QCOMPARE(seen.size(), 94);
    for (int i = 0; i < seen.size(); ++i)
        QCOMPARE(seen[i], i);
    const QList<QStringList> &rows = document.table().rows;
    QCOMPARE(rows[rows.size() - 2].value(0), QString("189"));
    QCOMPARE(rows.last().value(0), QString("AB")); // the code with letters after every number
    QCOMPARE(window.statusText(), QString("94 filas en %1 páginas").arg(document.pageCount()));
}

void TestTechnicianReport::pdfIsWrittenWhereTheOperatorSays() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    ReportWindow window;
    // no ".pdf" typed: it is added
    m_ui->expectOpenFile(out.filePath("lista de técnicos"), "Guardar PDF");
    QTest::mouseClick(window.findChild<QPushButton *>("cmdGuardarPdf"), Qt::LeftButton);
    const QString path = out.filePath("lista de técnicos.pdf");
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    QVERIFY(content.startsWith("%PDF-"));
    QVERIFY(content.trimmed().endsWith("%%EOF"));
    // one page object per page of the document
    const qsizetype pages = content.count("/Type /Page\n") + content.count("/Type /Page\r") +
                            content.count("/Type /Page ") + content.count("/Type /Page/") +
                            content.count("/Type /Page>");
    QCOMPARE(int(pages), window.document().pageCount());
    QCOMPARE(window.statusText(), QString("Guardado en %1").arg(path));
    const auto asked = m_ui->calls(test::UiCall::Kind::OpenFile);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].arguments.contains("save"));
}

void TestTechnicianReport::pdfThatCannotBeWrittenIsTold() {
    ReportWindow window;
    m_ui->expectOpenFile(m_demo->folder() + "/no/existe/lista.pdf", "Guardar PDF");
    m_ui->expectMessage(answer::Ok,
                        "No se pudo guardar el PDF en " + m_demo->folder() + "/no/existe/lista.pdf");
    QCOMPARE(window.savePdf(), QString());
    QVERIFY(!QFile::exists(m_demo->folder() + "/no/existe/lista.pdf"));
}

QTEST_MAIN(TestTechnicianReport)
#include "TestTechnicianReport.moc"
