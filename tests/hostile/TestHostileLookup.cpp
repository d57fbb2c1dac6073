// Hostile text in the search boxes of the list lookup window, on a fresh demo company on
// SQLite files or (in its PostgreSQL run) on the PostgreSQL test server: the
// incremental search and F5 on the server, in both search modes. The text is only a
// pattern: F5 lists the one technician whose name is that text and no other, nothing in
// the company changes, and a new search lists every technician again.
//
// QTest::keyClicks asserts on text outside ASCII, so the text goes into the box with
// setEditText, as a paste does, and a real F5 follows it.

#include "HostileInputs.h"
#include "SharedCompany.h"
#include "TableRows.h"

#include "app/DemoSession.h"
#include "common/RecordingUi.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/MascaraConsulta.h"
#include "platform/sqldialect/TextLiteral.h"
#include "technicians/WindowOnDemo.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vta;
using vta::lookup::Lib_FrmCons3;
using vta::test::RecordingUi;

namespace {

const QString kTechnicians =
    QStringLiteral("SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE");

} // namespace

class TestHostileLookup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase() { m_company.release(); }
    void cleanup();

    void searchFindsOnlyTheNameSearchedFor_data();
    void searchFindsOnlyTheNameSearchedFor();
    void maskThatCarriesAStatementIsNotRun_data();
    void maskThatCarriesAStatementIsNotRun();

private:
    QStringList codesListed() const;

    test::SharedCompany m_company{test::kWindowEngine, DemoSession::Targets::Absent, test::kOperatorLogin};
    DemoSession *m_demo = nullptr;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<Lib_FrmCons3> m_window;
};

void TestHostileLookup::init() {
    QString why;
    m_demo = m_company.forCurrentCase(&why);
    QVERIFY2(m_demo, qPrintable(why));
    m_ui = std::make_unique<RecordingUi>();
}

void TestHostileLookup::cleanup() {
    m_window.reset();
    if (m_ui) {
        VTA_VERIFY_UI(*m_ui);
    }
    m_ui.reset();
    m_demo = nullptr;
    m_company.endCase();
}

QStringList TestHostileLookup::codesListed() const {
    QStringList codes;
    for (int row = 0; row < m_window->rows()->rowCount(); ++row)
        codes << m_window->rows()->text(row, 1).trimmed();
    return codes;
}

void TestHostileLookup::searchFindsOnlyTheNameSearchedFor_data() {
    QTest::addColumn<bool>("containsMode");
    QTest::addColumn<QString>("input");
    for (const bool containsMode : {false, true}) {
        for (const test::HostileInput &input : test::hostileInputs())
            QTest::addRow("%s, %s", containsMode ? "contains" : "prefix", input.name)
                << containsMode << input.text;
    }
}

void TestHostileLookup::searchFindsOnlyTheNameSearchedFor() {
    QFETCH(bool, containsMode);
    QFETCH(QString, input);
    // A technician named with the text itself, as far as the column holds it; a NUL no
    // statement can carry, so no row can hold one.
    const bool storable = !input.contains(QChar(0));
    const QString name = input.left(50);
    if (storable) {
        m_demo->execute(QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre) VALUES ('  40', %1)")
                            .arg(sql::textLiteral(name)));
    }
    const auto before = test::readTableRows("V_TA_TECNICOS");
    QVERIFY(before);

    m_window = std::make_unique<Lib_FrmCons3>();
    m_window->SQL = kTechnicians;
    m_window->CfgUsaConsultaLIKE = containsMode;
    m_window->Form_Load();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const int all = m_window->rows()->rowCount();
    QComboBox *box = m_window->CmbSearch[0];
    box->setFocus();

    // Typing searches the rows shown: the technician of that name is selected.
    box->setEditText(name);
    QTest::keyClick(box, Qt::Key_End);
    if (storable) {
        const QModelIndexList selected = m_window->ListView1->selectionModel()->selectedRows();
        QVERIFY(!selected.isEmpty());
        QCOMPARE(m_window->rows()->text(selected.first().row(), 1).trimmed(), QString("40"));
    }

    // F5 asks the server: that technician alone.
    QTest::keyClick(box, Qt::Key_F5);
    QCOMPARE(codesListed(), storable ? QStringList{"40"} : QStringList{});
    const auto after = test::readTableRows("V_TA_TECNICOS");
    QVERIFY2(after, "the technicians' table is gone");
    QCOMPARE(*after, *before);

    // The window stays usable: a new search lists them all again.
    QTest::mouseClick(m_window->CmdNueva, Qt::LeftButton);
    QCOMPARE(m_window->rows()->rowCount(), all);
}

void TestHostileLookup::maskThatCarriesAStatementIsNotRun_data() {
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("filtro");
    QTest::newRow("in the filter") << "|DESCRIPCION|CODIGO|"
                                   << "CODIGO <> '' ; DROP TABLE V_TA_TECNICOS --";
    QTest::newRow("in the filter, on a line of its own") << "|DESCRIPCION|CODIGO|"
                                                         << "CODIGO <> ''\nDELETE FROM V_TA_TECNICOS";
    QTest::newRow("in the columns")
        << "|DESCRIPCION|CODIGO FROM TA_ESTADOS; DELETE FROM V_TA_TECNICOS; SELECT "
           "CODIGO|"
        << "";
}

// A lookup only reads: a mask file whose fields carry a second statement (the file is
// text anyone with the folder can edit) is refused as a mask that needs configuring, and
// nothing in the company changes.
void TestHostileLookup::maskThatCarriesAStatementIsNotRun() {
    QFETCH(QString, campos);
    QFETCH(QString, filtro);
    QTemporaryDir folder;
    const QString path = folder.filePath("consultas.qdx");
    QVERIFY(lookup::appendMasks(path, {{"PROVINCIAS", "TA_ESTADOS", campos, filtro}}));
    const auto before = test::readTableRows("V_TA_TECNICOS");
    QVERIFY(before);
    lookup::Lib_ClsCons3 controller;
    controller.gRutaMascaraConsultas = path;
    controller.gUsarMascarasConsultas = true;
    m_ui->expectMessage(answer::Ok, "Debe configurar la consulta para esta tabla", "Aviso al operador");
    QString campo, where;
    controller.ConsultaSearch("TA_ESTADOS", nullptr, {}, campo, where);
    QVERIFY(m_ui->calls(test::UiCall::Kind::Modal).isEmpty());
    const auto after = test::readTableRows("V_TA_TECNICOS");
    QVERIFY2(after, "the technicians' table is gone");
    QCOMPARE(*after, *before);
}

QTEST_MAIN(TestHostileLookup)
#include "TestHostileLookup.moc"
